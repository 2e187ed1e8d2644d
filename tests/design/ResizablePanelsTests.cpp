/*
 * Tests resizable side panels at three levels. At the bottom is the QuendaPanelWidth arithmetic (a
 * minimum 200, standard 260 and maximum 400 policy). Above it is a bare QuendaResizeHandle, driven
 * by hand-built mouse events, keys and accessibility actions and checked through its width, pixels
 * and override-cursor stack. At the top is QuendaPersistentPanel, laid out beside a body in
 * PanelWindow and backed by a QSettings file, which is checked for storing, normalising and
 * sharing its width and for where its handle sits. Each settings test uses its own file in the
 * temporary directory, so stored widths do not carry from one test to the next.
 */
#include "QtTestRegistry.h"
#include "TestHost.h"

#include <QuendaAppDesignSystem/panels/QuendaPersistentPanel.h>
#include <QuendaAppDesignSystem/panels/QuendaResizeFeedback.h>
#include <QuendaAppDesignSystem/panels/QuendaResizeHandle.h>
#include <QuendaAppDesignSystem/panels/QuendaResizeKeyboard.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaDesignPreferenceKey.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <stdexcept>

Q_DECLARE_METATYPE(QuendaPanelEdge)

namespace {
// Minimum 200, standard 260, maximum 400, matching the names the constructor check in
// policyInvariant gives the three arguments.
const QuendaPanelWidth policy(200, 260, 400);

// Sends a mouse event to the handle with the pointer `dx` points right of where it started.
void sendMouse(QuendaResizeHandle *handle, QEvent::Type type, qreal dx, Qt::MouseButtons buttons)
{
    // The local position stays fixed at (4, 50) while only the global position moves by dx. The
    // width changes these tests expect therefore follow the global offset from the press.
    const QPointF local(4, 50);
    const QPointF global = QPointF(handle->mapToGlobal(QPoint(4, 50))) + QPointF(dx, 0);
    QMouseEvent event(type, local, global, Qt::LeftButton, buttons, {});
    QApplication::sendEvent(handle, &event);
}

// Pops every override cursor to count them, then pushes the recorded shapes back in reverse. With
// the stack A, B (B on top), it pops B then A and re-pushes A then B. The count is taken without
// changing what the application shows.
int overrideCursorDepth()
{
    int depth = 0;
    QList<Qt::CursorShape> shapes;
    while (QGuiApplication::overrideCursor()) {
        shapes.append(QGuiApplication::overrideCursor()->shape());
        QGuiApplication::restoreOverrideCursor();
        ++depth;
    }
    for (auto it = shapes.crbegin(); it != shapes.crend(); ++it)
        QGuiApplication::setOverrideCursor(*it);
    return depth;
}

// A window with a left-hand panel beside a body, the way an application lays one out.
struct PanelWindow
{
    TestHost host;
    QuendaPersistentPanel *panel;
    QWidget *body;

    PanelWindow(QSettings &store, const QString &key, QuendaPanelEdge edge = QuendaPanelEdge::trailing)
    {
        panel = new QuendaPersistentPanel(key, policy, edge, QStringLiteral("Sidebar"), store,
                                          new QuendaText(QStringLiteral("Files")));
        body = new QWidget;
        auto *layout = new QHBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (edge == QuendaPanelEdge::trailing) {
            layout->addWidget(panel);
            layout->addWidget(body, 1);
        } else {
            layout->addWidget(body, 1);
            layout->addWidget(panel);
        }
        host.resize(700, 300);
        host.show();
    }
};
} // namespace

class ResizablePanelsTests : public QObject
{
    Q_OBJECT

private slots:
    void clampingAndResizing_data();
    void clampingAndResizing();
    void policyInvariant();
    void accentRule();
    void draggingMeasuresFromTheStart_data();
    void draggingMeasuresFromTheStart();
    void doubleClickResets();
    void keyboardAndAccessibility();
    void accentLine();
    void cursorPushedAndPoppedOnce();
    void panelStoresItsWidth();
    void storedWidthIsNormalized_data();
    void storedWidthIsNormalized();
    void panelsSharingAKey();
    void handleSitsOnTheEdge();

private:
    QTemporaryDir m_dir;
};

void ResizablePanelsTests::clampingAndResizing_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("translation");
    QTest::addColumn<QuendaPanelEdge>("edge");
    QTest::addColumn<double>("width");
    // Trailing edge: the width is start plus translation, clamped. So 260 + 100 = 360 and 260 +
    // 300 = 560, which becomes 400.
    QTest::newRow("trailing right") << 260.0 << 100.0 << QuendaPanelEdge::trailing << 360.0;
    QTest::newRow("trailing past maximum") << 260.0 << 300.0 << QuendaPanelEdge::trailing << 400.0;
    QTest::newRow("trailing back") << 260.0 << 50.0 << QuendaPanelEdge::trailing << 310.0;
    // Leading edge: the sign flips, so moving right narrows. 260 - 100 = 160 is clamped up to 200,
    // and 260 + 100 = 360.
    QTest::newRow("leading right narrows") << 260.0 << 100.0 << QuendaPanelEdge::leading << 200.0;
    QTest::newRow("leading left widens") << 260.0 << -100.0 << QuendaPanelEdge::leading << 360.0;
    // Here the start itself is not clamped first: 900 - 30 = 870, clamped to 400. Compare the
    // handle's row in draggingMeasuresFromTheStart_data.
    QTest::newRow("start outside bounds") << 900.0 << -30.0 << QuendaPanelEdge::trailing << 400.0;
    // A start that is not a number comes out at the minimum.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0 << QuendaPanelEdge::trailing
                                  << 200.0;
}

void ResizablePanelsTests::clampingAndResizing()
{
    QFETCH(double, start);
    QFETCH(double, translation);
    QFETCH(QuendaPanelEdge, edge);
    QFETCH(double, width);
    QCOMPARE(policy.resized(start, translation, edge), width);
    QCOMPARE(policy.adjusted(start, translation, edge), width);
    // Each expected width is already within 200..400, so clamping leaves it as is.
    QCOMPARE(policy.clamped(width), width);
}

void ResizablePanelsTests::policyInvariant()
{
    QCOMPARE(policy.clamped(150), 200.0);
    QCOMPARE(policy.clamped(450), 400.0);
    QCOMPARE(policy.clamped(300), 300.0);
    // Equality compares all three values, so changing only the maximum makes two policies unequal.
    QVERIFY(QuendaPanelWidth(10, 10, 10) == QuendaPanelWidth(10, 10, 10));
    QVERIFY(!(policy == QuendaPanelWidth(200, 260, 401)));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Rejected triples: a zero minimum, a standard below the minimum, a standard above the
    // maximum, and a NaN minimum or maximum. Each must throw std::invalid_argument.
    for (const auto &[minimum, standard, maximum] :
         {std::tuple{0.0, 10.0, 20.0}, std::tuple{30.0, 20.0, 40.0}, std::tuple{10.0, 50.0, 40.0},
          std::tuple{nan, 10.0, 20.0}, std::tuple{10.0, 10.0, nan}}) {
        bool rejected = false;
        try {
            QuendaPanelWidth(minimum, standard, maximum);
        } catch (const std::invalid_argument &) {
            rejected = true;
        }
        QVERIFY(rejected);
    }
}

void ResizablePanelsTests::accentRule()
{
    // In all four combinations the result follows the second argument alone.
    QVERIFY(!QuendaResizeFeedback::showsAccent(false, false));
    QVERIFY(!QuendaResizeFeedback::showsAccent(true, false));
    QVERIFY(QuendaResizeFeedback::showsAccent(false, true));
    QVERIFY(QuendaResizeFeedback::showsAccent(true, true));
}

void ResizablePanelsTests::draggingMeasuresFromTheStart_data()
{
    QTest::addColumn<QuendaPanelEdge>("edge");
    QTest::addColumn<double>("start");
    QTest::addColumn<QList<double>>("moves");
    QTest::addColumn<QList<double>>("widths");
    // Each width is measured from the start, not from the previous move. The third move of 50
    // gives 260 + 50 = 310, not 400 + 50.
    QTest::newRow("trailing") << QuendaPanelEdge::trailing << 260.0 << QList<double>{100, 300, 50}
                              << QList<double>{360, 400, 310};
    QTest::newRow("leading") << QuendaPanelEdge::leading << 260.0 << QList<double>{100, -100}
                             << QList<double>{200, 360};
    // The handle clamps its start to 400 before measuring, so -30 gives 370, whereas the policy
    // functions give 400 for the same numbers.
    QTest::newRow("start clamped first") << QuendaPanelEdge::trailing << 900.0 << QList<double>{-30}
                                         << QList<double>{370};
}

void ResizablePanelsTests::draggingMeasuresFromTheStart()
{
    QFETCH(QuendaPanelEdge, edge);
    QFETCH(double, start);
    QFETCH(QList<double>, moves);
    QFETCH(QList<double>, widths);
    TestHost host;
    auto *handle = new QuendaResizeHandle(start, policy, edge, QStringLiteral("Sidebar"), QStringLiteral("Reset"));
    host.place(handle);
    handle->resize(8, 100);
    sendMouse(handle, QEvent::MouseButtonPress, 0, Qt::LeftButton);
    // A press that has not moved is not a drag yet.
    sendMouse(handle, QEvent::MouseMove, 0, Qt::LeftButton);
    // A press with a move of 0 does not start a drag and leaves the width alone.
    QVERIFY(!handle->isDragging());
    QCOMPARE(handle->panelWidth(), start);
    for (int i = 0; i < moves.size(); ++i) {
        sendMouse(handle, QEvent::MouseMove, moves.at(i), Qt::LeftButton);
        QVERIFY(handle->isDragging());
        QCOMPARE(handle->panelWidth(), widths.at(i));
    }
    // The release at the last offset keeps the last width, and ends the drag.
    sendMouse(handle, QEvent::MouseButtonRelease, moves.last(), Qt::NoButton);
    QVERIFY(!handle->isDragging());
    QCOMPARE(handle->panelWidth(), widths.last());
}

void ResizablePanelsTests::doubleClickResets()
{
    TestHost host;
    auto *handle = new QuendaResizeHandle(320, policy, QuendaPanelEdge::trailing, QStringLiteral("Sidebar"),
                                          QStringLiteral("Reset"));
    host.place(handle);
    handle->resize(8, 100);
    QCOMPARE(handle->toolTip(), QStringLiteral("Reset"));
    sendMouse(handle, QEvent::MouseButtonPress, 0, Qt::LeftButton);
    sendMouse(handle, QEvent::MouseMove, 20, Qt::LeftButton);
    QVERIFY(handle->isDragging());
    // Started at 320, a 20-point drag gives 340.
    QCOMPARE(handle->panelWidth(), 340.0);
    // The second press of a double click, while the drag is still under way.
    sendMouse(handle, QEvent::MouseButtonDblClick, 20, Qt::LeftButton);
    // The double click returns the width to the standard 260 and ends the drag in the same step.
    QCOMPARE(handle->panelWidth(), 260.0);
    QVERIFY(!handle->isDragging());
    sendMouse(handle, QEvent::MouseButtonRelease, 20, Qt::NoButton);
    // The release that follows does not bring the dragged width back.
    QCOMPARE(handle->panelWidth(), 260.0);
}

void ResizablePanelsTests::keyboardAndAccessibility()
{
    for (QuendaPanelEdge edge : {QuendaPanelEdge::trailing, QuendaPanelEdge::leading}) {
        TestHost host;
        auto *handle = new QuendaResizeHandle(260, policy, edge, QStringLiteral("Sidebar"), QStringLiteral("Reset"));
        host.place(handle);
        // The handle is reachable by Tab.
        QCOMPARE(handle->focusPolicy(), Qt::TabFocus);
        // The leading edge reverses the arrow keys, so sign turns each key's step of 16 into a
        // widening or a narrowing.
        const double sign = edge == QuendaPanelEdge::trailing ? 1 : -1;
        QTest::keyClick(handle, Qt::Key_Right);
        QCOMPARE(handle->panelWidth(), 260 + sign * 16);
        QTest::keyClick(handle, Qt::Key_Left);
        QTest::keyClick(handle, Qt::Key_Left);
        // One Right and two Lefts leave a net 16 in the Left direction.
        QCOMPARE(handle->panelWidth(), 260 - sign * 16);
        // At a bound the width stays there.
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(handle, edge == QuendaPanelEdge::trailing ? Qt::Key_Left : Qt::Key_Right);
        QCOMPARE(handle->panelWidth(), 200.0);

        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(handle);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Sidebar"));
        QCOMPARE(accessible->childCount(), 0);
        // The value text is the width in whole points.
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("200"));
        // Increment acts like the right arrow key.
        accessible->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        // On the leading edge, increase acts as Right, which narrows the panel, so at the minimum
        // it stays at 200.
        QCOMPARE(handle->panelWidth(), edge == QuendaPanelEdge::trailing ? 216.0 : 200.0);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        // Decrease acts as Left: back to 200 on the trailing edge, and widening to 216 on the
        // leading one.
        QCOMPARE(handle->panelWidth(), edge == QuendaPanelEdge::trailing ? 200.0 : 216.0);
    }
    // Halves round up: 239.5 gives 240 and 240.5 gives 241, while 239.4 gives 239.
    QCOMPARE(QuendaResizeKeyboard::valueText(239.5), QStringLiteral("240"));
    QCOMPARE(QuendaResizeKeyboard::valueText(239.4), QStringLiteral("239"));
    QCOMPARE(QuendaResizeKeyboard::valueText(240.5), QStringLiteral("241"));
}

void ResizablePanelsTests::accentLine()
{
    for (auto scheme : {QuendaColorScheme::light, QuendaColorScheme::dark}) {
        SchemeScope scope(scheme);
        TestHost host;
        auto *handle = new QuendaResizeHandle(260, policy, QuendaPanelEdge::trailing, QStringLiteral("Sidebar"),
                                              QStringLiteral("Reset"));
        host.place(handle);
        handle->resize(8, 100);
        // Showing the window gave the handle, its only focusable widget, the focus.
        handle->clearFocus();
        const QColor accent = token(QuendaTheme::accent());
        const QColor background = token(QuendaTheme::background());
        // Hovering shows the cursor only.
        hoverOver(handle, {4, 50});
        QTRY_VERIFY(handle->isHovering());
        // While only hovered, the strip's middle still shows the background.
        QUENDA_COMPARE_COLOR(host.pixel(handle, {3, 50}), background);
        // Dragging shows a 2-point line in the middle of the strip.
        sendMouse(handle, QEvent::MouseButtonPress, 0, Qt::LeftButton);
        sendMouse(handle, QEvent::MouseMove, 5, Qt::LeftButton);
        // In the 8-point handle the accent covers x 3 and 4, and x 2 and 5 stay background, so the
        // line is 2 points wide and centred.
        QUENDA_COMPARE_COLOR(host.pixel(handle, {3, 50}), accent);
        QUENDA_COMPARE_COLOR(host.pixel(handle, {4, 50}), accent);
        QUENDA_COMPARE_COLOR(host.pixel(handle, {2, 50}), background);
        QUENDA_COMPARE_COLOR(host.pixel(handle, {5, 50}), background);
        sendMouse(handle, QEvent::MouseButtonRelease, 5, Qt::NoButton);
        // The release removes the line at once.
        QUENDA_COMPARE_COLOR(host.pixel(handle, {3, 50}), background);
        // So does keyboard focus.
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        handle->setFocus(Qt::TabFocusReason);
        // With focus, the line returns; focus arrives asynchronously, hence the wait.
        QTRY_VERIFY(sameColor(host.pixel(handle, {3, 50}), accent));
    }
}

void ResizablePanelsTests::cursorPushedAndPoppedOnce()
{
    // The stack depth before the test, since other tests may leave cursors on it.
    const int before = overrideCursorDepth();
    TestHost host;
    auto *handle = new QuendaResizeHandle(260, policy, QuendaPanelEdge::trailing, QStringLiteral("Sidebar"),
                                          QStringLiteral("Reset"));
    auto *other = new QuendaResizeHandle(260, policy, QuendaPanelEdge::trailing, QStringLiteral("Other"),
                                         QStringLiteral("Reset"));
    host.place(handle, {20, 20});
    host.place(other, {100, 20});
    handle->resize(8, 100);
    other->resize(8, 100);
    hoverOver(handle, {4, 10});
    // Hovering pushes the horizontal resize cursor exactly once.
    QTRY_VERIFY(handle->cursorPushed());
    QCOMPARE(overrideCursorDepth(), before + 1);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    // Entering again pushes nothing more.
    QEnterEvent enter(QPointF(4, 10), QPointF(4, 10), QPointF(24, 30));
    QApplication::sendEvent(handle, &enter);
    QCOMPARE(overrideCursorDepth(), before + 1);
    // Disappearing while hovered pops exactly once; a handle that never pushed pops nothing.
    handle->hide();
    // Hiding the hovered handle pops its cursor.
    QCOMPARE(overrideCursorDepth(), before);
    other->hide();
    delete other;
    // The other handle was never hovered, so hiding and deleting it leave the stack as it was.
    QCOMPARE(overrideCursorDepth(), before);
}

void ResizablePanelsTests::panelStoresItsWidth()
{
    // A settings file inside the temporary directory, removed with the directory when the test
    // object is destroyed.
    QSettings store(m_dir.filePath(QStringLiteral("stores.ini")), QSettings::IniFormat);
    const QString key = QuendaDesignPreferenceKey::panelWidth(QStringLiteral("Test"), QStringLiteral("sidebar"));
    // The key joins the app name, "design", the panel name and "width" with dots.
    QCOMPARE(key, QStringLiteral("Test.design.sidebar.width"));
    PanelWindow w(store, key);
    QVERIFY(QTest::qWaitForWindowExposed(&w.host));
    // Nothing stored: the standard width, and nothing written.
    QCOMPARE(w.panel->width(), 260);
    // Starting at the standard width does not write anything to the store.
    QVERIFY(!store.contains(key));
    QCOMPARE(w.panel->accessibleName(), QStringLiteral("Sidebar"));

    QuendaResizeHandle *handle = w.panel->handle();
    sendMouse(handle, QEvent::MouseButtonPress, 0, Qt::LeftButton);
    sendMouse(handle, QEvent::MouseMove, 60, Qt::LeftButton);
    sendMouse(handle, QEvent::MouseButtonRelease, 60, Qt::NoButton);
    QTRY_COMPARE(w.panel->width(), 320);
    // The stored value is written when the drag ends: 260 + 60 = 320.
    QCOMPARE(store.value(key).toDouble(), 320.0);
    // With no margins or spacing, the body starts exactly where the 320-point panel ends.
    QTRY_COMPARE(w.body->x(), 320);

    // A new panel under the same key starts where the user left it.
    PanelWindow again(store, key);
    QVERIFY(QTest::qWaitForWindowExposed(&again.host));
    // Read back from the same store, the new panel opens at 320 rather than the standard width.
    QCOMPARE(again.panel->width(), 320);
}

void ResizablePanelsTests::storedWidthIsNormalized_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("shown");
    // Stored values outside 200..400 are clamped.
    QTest::newRow("too wide") << QVariant(1000.0) << 400;
    QTest::newRow("too narrow") << QVariant(50.0) << 200;
    // A stored string that is not a number ends at the minimum, as the NaN start does in the
    // policy.
    QTest::newRow("not a number") << QVariant(QStringLiteral("wide")) << 200;
}

void ResizablePanelsTests::storedWidthIsNormalized()
{
    QFETCH(QVariant, stored);
    QFETCH(int, shown);
    QSettings store(m_dir.filePath(QStringLiteral("normalize.ini")), QSettings::IniFormat);
    const QString key = QStringLiteral("Test.design.inspector.width");
    store.setValue(key, stored);
    PanelWindow w(store, key, QuendaPanelEdge::leading);
    QVERIFY(QTest::qWaitForWindowExposed(&w.host));
    QCOMPARE(w.panel->width(), shown);
    // The normalised width is written back, replacing the bad value in the store.
    QCOMPARE(store.value(key).toDouble(), double(shown));
}

void ResizablePanelsTests::panelsSharingAKey()
{
    QSettings store(m_dir.filePath(QStringLiteral("shared.ini")), QSettings::IniFormat);
    const QString key = QStringLiteral("Test.design.shared.width");
    PanelWindow first(store, key);
    PanelWindow second(store, key);
    QVERIFY(QTest::qWaitForWindowExposed(&second.host));
    QTest::keyClick(first.panel->handle(), Qt::Key_Right);
    // One Right key on the first panel's handle adds 16 to 260, and the result is stored.
    QCOMPARE(store.value(key).toDouble(), 276.0);
    QTRY_COMPARE(second.panel->width(), 276);
    // The second panel follows the store, both in its own width and in its handle's width.
    QCOMPARE(second.panel->handle()->panelWidth(), 276.0);
}

void ResizablePanelsTests::handleSitsOnTheEdge()
{
    QSettings store(m_dir.filePath(QStringLiteral("edge.ini")), QSettings::IniFormat);
    for (QuendaPanelEdge edge : {QuendaPanelEdge::trailing, QuendaPanelEdge::leading}) {
        // Both edges reuse one key and file. Nothing in the loop changes the width, so the second
        // window also opens at the standard width.
        PanelWindow w(store, QStringLiteral("Test.design.edge.width"), edge);
        QVERIFY(QTest::qWaitForWindowExposed(&w.host));
        QuendaResizeHandle *handle = w.panel->handle();
        const QRect panel = w.panel->geometry();
        // The trailing edge is the panel's right side, and the leading edge its left.
        const int edgeX = edge == QuendaPanelEdge::trailing ? panel.x() + panel.width() : panel.x();
        // Half over the panel, half over its neighbour, over the panel's full height.
        QCOMPARE(handle->parentWidget(), &w.host);
        // The handle belongs to the host, not the panel, and is 8 wide, centred on the edge across
        // the panel's full height.
        QCOMPARE(handle->geometry(), QRect(edgeX - 4, panel.y(), 8, panel.height()));
        QVERIFY(handle->isVisible());
        // Above the body that was laid out after it, so the pointer reaches it there.
        QCOMPARE(w.host.childAt(QPoint(edgeX + 2, 100)), handle);
        w.panel->hide();
        // Hiding the panel hides its handle too, even though the handle's parent is the host.
        QVERIFY(!handle->isVisible());
    }
}

PAGREX_TEST_CLASS(ResizablePanelsTests)

#include "ResizablePanelsTests.moc"
