#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QGraphicsDropShadowEffect;

// One entry of the language menu.
struct QuendaLanguageChoice
{
    QString code;
    QString title;
    bool isAvailable = true;
    // Accessibility hint of the row, meant to say why the language is unavailable.
    std::optional<QString> unavailableHint;

    QString id() const { return code; }

    friend bool operator==(const QuendaLanguageChoice &, const QuendaLanguageChoice &) = default;
};

size_t qHash(const QuendaLanguageChoice &choice, size_t seed = 0);

// The rules for the code the language selector shows and for the selected menu row.
class QuendaLanguagePresentation
{
public:
    QuendaLanguagePresentation() = delete;

    // The trimmed resolved code in capitals; else the trimmed preference in capitals unless it is
    // blank or "system" (any case); else the system locale's language code, or "EN".
    static QString displayedCode(const QString &preference, const QString &resolvedCode,
                                 const QLocale &systemLocale = QLocale::system());
    // Equal ignoring letter case.
    static bool isSelected(const QString &choiceCode, const QString &resolvedCode);
};

// Width and placement of the language menu panel, in points.
class QuendaLanguageMenuPlacement
{
public:
    QuendaLanguageMenuPlacement() = delete;

    static constexpr qreal width = 210;
    static constexpr qreal horizontalOffset = -80;
    static constexpr qreal verticalGap = 6;
    static constexpr qreal trailingInset = 10;

    // Below the control and 80 to its left, unclamped.
    static QPointF origin(const QRectF &control);
    // As origin(), moved so the panel's right edge stays 10 inside the window, but never left
    // of the window's left edge. The vertical position is not clamped.
    static QPointF clampedOrigin(const QRectF &control, const QRectF &window);
};

// The floating panel of the language menu: one row per choice, 210 points wide.
class QuendaLanguageMenu : public QWidget
{
    Q_OBJECT

public:
    QuendaLanguageMenu(const QString &resolvedCode, const QList<QuendaLanguageChoice> &choices,
                       std::function<void(const QuendaLanguageChoice &)> select, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void syncShadow();

    QGraphicsDropShadowEffect *m_shadow;
};
