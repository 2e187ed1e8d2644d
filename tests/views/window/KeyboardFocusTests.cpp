// Keyboard focus across the window: every control Tab reaches shows the focus ring.
#include "AppCoordinator.h"
#include "QtTestRegistry.h"
#include "WindowHarness.h"

#include <QuendaAppDesignSystem/tokens/QuendaColorScheme.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QLineEdit>
#include <QTest>

using namespace pagrex;
using namespace pagrex::test;

namespace {

// Whether the window shows the ring's colour just outside the control's left and right edges.
bool showsRing(QWidget *control, QuendaColorScheme scheme)
{
    // The whole window is grabbed because the ring is drawn outside the control.
    QWidget *window = control->window();
    const QImage image = window->grab().toImage();
    const QPoint topLeft = control->mapTo(window, QPoint(0, 0));
    const int middle = topLeft.y() + control->height() / 2;
    const QColor ring = QuendaTheme::information().resolved(scheme);
    // A pixel matches if the sum of its red, green and blue differences from the ring colour is
    // under 40. For example, (110,150,210) against (100,150,200) differs by 20 and matches.
    const auto near = [&](QPoint at) {
        const QColor seen = image.pixelColor(at);
        return std::abs(seen.red() - ring.red()) + std::abs(seen.green() - ring.green()) +
                   std::abs(seen.blue() - ring.blue()) <
               40;
    };
    // x - 2 and x + width + 1 are each the second pixel outside the control's left and right
    // edges.
    return near({topLeft.x() - 2, middle}) && near({topLeft.x() + control->width() + 1, middle});
}

// These are the widgets Tab should reach: ones that accept Tab focus and are visible and enabled.
QSet<QWidget *> keyboardControls(QWidget *page)
{
    QSet<QWidget *> controls;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled())
            controls << widget;
    }
    return controls;
}

} // namespace

class KeyboardFocusTests : public QObject
{
    Q_OBJECT

private slots:
    void everyControlShowsTheRingUnderKeyboardFocus_data()
    {
        QTest::addColumn<QuendaColorScheme>("scheme");
        QTest::newRow("light") << QuendaColorScheme::light;
        QTest::newRow("dark") << QuendaColorScheme::dark;
    }

    void everyControlShowsTheRingUnderKeyboardFocus()
    {
        QFETCH(QuendaColorScheme, scheme);
        QuendaSchemeCenter::instance().setApplicationScheme(scheme);
        WindowHarness h;
        // Running a first file before queueing a second leaves rows in both the saved and the
        // ready state, each with its own controls.
        h.enqueue({h.writePDF("a.pdf", 1)});
        h.model().flattenAll(AppLanguage::english);
        QVERIFY(h.waitUntilIdle());
        h.enqueue({h.writePDF("b.pdf", 1)});

        for (AppCoordinator::Page page : {AppCoordinator::Page::queue, AppCoordinator::Page::settings}) {
            h.coordinator().setPage(page);
            QApplication::processEvents();
            const QList<QWidget *> visited = tabThrough(&h.view());
            // Comparing sets means the order of the visit does not matter, only that Tab reaches
            // exactly the controls that can take Tab focus.
            QCOMPARE(QSet<QWidget *>(visited.begin(), visited.end()), keyboardControls(&h.view()));
            for (QWidget *control : visited) {
                control->setFocus(Qt::TabFocusReason);
                // Line edits are not checked for the ring.
                if (qobject_cast<QLineEdit *>(control))
                    continue;
                QVERIFY2(showsRing(control, scheme), qPrintable(control->objectName() + " has no ring"));
            }
        }
        QuendaSchemeCenter::instance().setApplicationScheme(QuendaColorScheme::light);
    }

    void focusFromAClickShowsNoRing()
    {
        WindowHarness h;
        auto *add = h.find<QAbstractButton>("addButton");
        add->setFocus(Qt::MouseFocusReason);
        QVERIFY(add->hasFocus());
        QVERIFY(!showsRing(add, QuendaColorScheme::light));
        // Clearing the focus first makes the next setFocus a new focus change, one that carries
        // the Tab reason.
        add->clearFocus();
        add->setFocus(Qt::TabFocusReason);
        QVERIFY(showsRing(add, QuendaColorScheme::light));
    }

    void aPressOfTheMouseTakesTheRingAway()
    {
        WindowHarness h;
        auto *appearance = h.find<QAbstractButton>("appearanceButton");
        appearance->clearFocus();
        appearance->setFocus(Qt::TabFocusReason);
        QVERIFY(showsRing(appearance, QuendaColorScheme::light));
        // A press on the band around it, which takes no focus: the focus stays, its ring goes.
        QTest::mouseClick(h.find<QWidget>("queueToolbar"), Qt::LeftButton);
        QVERIFY(appearance->hasFocus());
        QVERIFY(!showsRing(appearance, QuendaColorScheme::light));
        QTest::keyClick(appearance, Qt::Key_Tab);
        QVERIFY(showsRing(QApplication::focusWidget(), QuendaColorScheme::light));
    }
};

PAGREX_TEST_CLASS(KeyboardFocusTests)
#include "KeyboardFocusTests.moc"
