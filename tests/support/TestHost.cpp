/*
 * Hosts widgets in a themed window and reads back their pixels, with colour helpers for tests.
 * place shows a widget inside the host, and pixel and grabImage render the whole host. The colour
 * helpers (token, composite, sameColor, containsColor, showsColor) predict and match what
 * antialiased painting produces. SchemeScope and hoverOver set the application scheme and pointer
 * state that painting depends on.
 */
#include "TestHost.h"

#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

TestHost::TestHost()
{
    resize(480, 320);
    move(0, 0);
    // The pointer stays where an earlier test left it, which may be over this new window;
    // park it far from it before the window shows.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight() - QPoint(2, 2));
    // This delivers the pending resize, move and pointer events before a test starts.
    QCoreApplication::processEvents();
}

void TestHost::place(QWidget *widget, QPoint pos)
{
    widget->setParent(this);
    widget->move(pos);
    // The widget takes the larger of its size hint and minimum size hint in each dimension.
    widget->resize(widget->sizeHint().expandedTo(widget->minimumSizeHint()));
    widget->show();
    show();
    // On timeout, QVERIFY records the failure and returns from place.
    QVERIFY(QTest::qWaitForWindowExposed(this));
}

QImage TestHost::grabImage()
{
    // Converting to ARGB32 gives pixelColor a single known format whatever the grab produced.
    return grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QColor TestHost::pixel(const QWidget *widget, QPoint point)
{
    const QPoint inHost = widget->mapTo(this, point);
    // Each call grabs the whole host again, so the colour reflects the latest painting.
    return grabImage().pixelColor(inHost);
}

void TestHost::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), QuendaTheme::background().resolved(this));
}

QColor token(const QuendaColor &color)
{
    return color.resolved(QuendaSchemeCenter::instance().applicationScheme());
}

QColor composite(const QColor &over, const QColor &under)
{
    const qreal a = over.alphaF();
    const auto mix = [a](int top, int bottom) { return qRound(top * a + bottom * (1 - a)); };
    // Example: red (255,0,0) at alpha 0.5 over white gives qRound(127.5) = 128 for green and blue,
    // so the result is (255,128,128). The result is always opaque.
    return QColor(mix(over.red(), under.red()), mix(over.green(), under.green()), mix(over.blue(), under.blue()));
}

bool sameColor(const QColor &a, const QColor &b, int tolerance)
{
    // Alpha is compared too, so a translucent colour never matches its opaque twin.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

QString describe(const QColor &color)
{
    // rgb() & 0xFFFFFF drops alpha, and the rest is six zero-padded hex digits, for example
    // "#00ff00 alpha 255".
    return QStringLiteral("#%1 alpha %2").arg(color.rgb() & 0xFFFFFF, 6, 16, QLatin1Char('0')).arg(color.alpha());
}

bool containsColor(const QImage &image, const QRect &area, const QColor &color, int tolerance)
{
    // The area is clipped to the image, so an area outside it finds nothing and returns false.
    const QRect bounded = area.intersected(image.rect());
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        for (int x = bounded.left(); x <= bounded.right(); ++x) {
            if (sameColor(image.pixelColor(x, y), color, tolerance))
                return true;
        }
    }
    return false;
}

bool showsColor(const QImage &image, const QRect &area, const QColor &color, const QColor &background, qreal coverage)
{
    // Estimate the blend factor from the channel that differs most, then check all channels.
    const int dr = color.red() - background.red();
    const int dg = color.green() - background.green();
    const int db = color.blue() - background.blue();
    const int widest = qMax(qAbs(dr), qMax(qAbs(dg), qAbs(db)));
    // A colour equal to the background in every channel cannot be told apart from it, so nothing
    // counts as showing it.
    if (widest == 0)
        return false;
    const QRect bounded = area.intersected(image.rect());
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        for (int x = bounded.left(); x <= bounded.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            // Example: for blue (0,0,255) over white, red and green both differ by 255 and red is
            // used. A pixel (64,64,255) gives a = (64-255)/-255 ≈ 0.75.
            const qreal a = widest == qAbs(dr)   ? qreal(p.red() - background.red()) / dr
                            : widest == qAbs(dg) ? qreal(p.green() - background.green()) / dg
                                                 : qreal(p.blue() - background.blue()) / db;
            // The 1.05 bound lets rounding overshoot full coverage slightly. Pixels below coverage
            // are not counted.
            if (a < coverage || a > 1.05)
                continue;
            QColor over = color;
            over.setAlphaF(float(qMin(a, 1.0)));
            // Tracing the example: blue at 0.75 over white gives qRound(255 × 0.25) ≈ 64 in red
            // and green, which matches the pixel within the tolerance of 8.
            if (sameColor(composite(over, background), p, 8))
                return true;
        }
    }
    return false;
}

QRect rectIn(const QWidget *host, const QWidget *widget)
{
    // Only the top-left corner is mapped, so the widget is assumed unrotated and unscaled, as
    // QWidget geometry always is.
    return QRect(widget->mapTo(host, QPoint(0, 0)), widget->size());
}

SchemeScope::SchemeScope(QuendaColorScheme scheme)
{
    QuendaSchemeCenter::instance().setApplicationScheme(scheme);
}

SchemeScope::~SchemeScope()
{
    // Light is restored whatever scheme was in use before the scope.
    QuendaSchemeCenter::instance().setApplicationScheme(QuendaColorScheme::light);
}

void hoverOver(QWidget *widget, QPoint point)
{
    // The default (-1,-1) stands for the widget's centre.
    const QPoint target = point == QPoint(-1, -1) ? widget->rect().center() : point;
    // Start outside so that the move is an entry.
    QTest::mouseMove(widget->window(), QPoint(1, 1));
    QTest::mouseMove(widget, target);
    // This delivers the enter and move events before the caller inspects the widget.
    QCoreApplication::processEvents();
}
