#pragma once

#include <QuendaAppDesignSystem/tokens/QuendaColor.h>

#include <QImage>
#include <QMetaType>
#include <QWidget>

// Test data rows name the scheme they run in.
Q_DECLARE_METATYPE(QuendaColorScheme)

// A window painted with the `background` token that hosts the widgets under test, so grabbed
// pixels show what a person would see.
class TestHost : public QWidget
{
public:
    TestHost();

    // Places `widget` at `pos` in the host, sized to its size hint, and shows the host.
    void place(QWidget *widget, QPoint pos = QPoint(20, 20));
    // The host's pixel at a point given in `widget`'s coordinates.
    QColor pixel(const QWidget *widget, QPoint point);
    QImage grabImage();

protected:
    void paintEvent(QPaintEvent *event) override;
};

// `color`'s value in the application's scheme.
QColor token(const QuendaColor &color);
// `over` composited onto the opaque `under`, as a painter would.
QColor composite(const QColor &over, const QColor &under);
// Channels within `tolerance` of each other (antialiasing and 8-bit rounding).
bool sameColor(const QColor &a, const QColor &b, int tolerance = 2);
QString describe(const QColor &color);

// Fails the test with both colours named when they differ.
#define QUENDA_COMPARE_COLOR(actual, expected)                                                                         \
    do {                                                                                                               \
        const QColor quendaActual = (actual);                                                                          \
        const QColor quendaExpected = (expected);                                                                      \
        if (!sameColor(quendaActual, quendaExpected))                                                                  \
            QFAIL(qPrintable(                                                                                          \
                QStringLiteral("colour %1, expected %2").arg(describe(quendaActual), describe(quendaExpected))));      \
    } while (false)

// Whether any pixel of `area` is within `tolerance` of `color` (text strokes, outlines).
bool containsColor(const QImage &image, const QRect &area, const QColor &color, int tolerance = 3);
// Whether `area` shows `color` blended over `background` with at least `coverage` (thin
// antialiased strokes such as pictograms rarely reach full coverage).
bool showsColor(const QImage &image, const QRect &area, const QColor &color, const QColor &background,
                qreal coverage = 0.5);
// The host-coordinate rectangle of a widget.
QRect rectIn(const QWidget *host, const QWidget *widget);

// Sets the application's scheme for one test and returns it to light afterwards.
class SchemeScope
{
public:
    explicit SchemeScope(QuendaColorScheme scheme);
    ~SchemeScope();
};

// Moves the pointer onto a widget so that it receives its enter event.
void hoverOver(QWidget *widget, QPoint point = QPoint(-1, -1));
