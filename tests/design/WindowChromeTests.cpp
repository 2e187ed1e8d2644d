/*
 * Tests the window chrome that the app draws itself. It covers mapping the desktop's title-bar
 * double-click setting to an action, the appearance cases and the button that cycles through them,
 * title bar layout and colours, title bar icon button states, the standard close, minimise and
 * zoom buttons, the window edge outline and the double-click gestures on the title bar.
 * ChromeWindow builds a frameless window from a title bar and a QuendaWindowChromeConfigurator.
 * setDesktopDoubleClick writes the desktop setting through GSettings, and initTestCase requires
 * the in-memory backend for that. Most checks grab an image and compare pixels against tokens
 * resolved for the active scheme.
 */
#include "QtTestRegistry.h"
#include "TestHost.h"

#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/tokens/QuendaAppearance.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaThemeCycleButton.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaTitleBarDoubleClick.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaTitleBarGestureLayer.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaTitleBarIconButton.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaTitleBarToolbar.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaWindowButton.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaWindowChromeConfigurator.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaWindowTitleBar.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

// Registered so that these types can be used as QTest data columns and fetched with QFETCH.
Q_DECLARE_METATYPE(QuendaTitleBarDoubleClick)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// Builds a title bar button drawing the gearshape symbol at 16 in a 19 by 19 box; it is created
// without a parent, so the toolbar or host that receives it takes it over.
QuendaTitleBarIconButton *toolbarButton(const QString &label)
{
    return new QuendaTitleBarIconButton(label, new QuendaSymbolImage(QStringLiteral("gearshape"), 16, QSize(19, 19)));
}

// A window drawing its own chrome: the title bar above an empty body.
struct ChromeWindow
{
    // The window is held by value; everything below is created as its descendant and goes away
    // with it.
    QWidget window;
    QuendaWindowTitleBar *titleBar;
    QuendaTitleBarIconButton *settings;
    QuendaWindowChromeConfigurator *chrome;

    // settings is built in the initialiser so that the toolbar can take it; the title bar gets no
    // leading view.
    ChromeWindow()
        : settings(toolbarButton(QStringLiteral("Settings")))
    {
        titleBar = new QuendaWindowTitleBar(nullptr, new QuendaTitleBarToolbar({settings}));
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(titleBar);
        // The stretch keeps the title bar at the top with an empty body below it.
        layout->addStretch(1);
        // Attached to the window after the layout is in place; the tests read the frameless flag,
        // the window role, the three standard buttons and the edge widget from the result.
        chrome = new QuendaWindowChromeConfigurator(&window);
        // The window starts at x = 100, which doubleClickThatMovedTheWindow relies on when it
        // expects 140 after a 40-point move.
        window.setGeometry(100, 100, 500, 300);
        window.show();
    }
};

// Writes the desktop's double-click choice into the in-memory settings of this process.
bool setDesktopDoubleClick(const char *value)
{
    // The default source can be null when no schemas are installed; the lookup is recursive, so
    // parent sources are searched too.
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    GSettingsSchema *schema =
        source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.wm.preferences", TRUE) : nullptr;
    // Returning false lets callers skip, because g_settings_new aborts on a schema that is not
    // installed.
    if (!schema)
        return false;
    // The schema is only looked up to prove that it exists and is released at once.
    g_settings_schema_unref(schema);
    GSettings *settings = g_settings_new("org.gnome.desktop.wm.preferences");
    const bool written = g_settings_set_string(settings, "action-double-click-titlebar", value);
    // Flushes the pending write so that a read straight afterwards sees the new value.
    g_settings_sync();
    g_object_unref(settings);
    return written;
}
} // namespace

class WindowChromeTests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void doubleClickMapping_data();
    void doubleClickMapping();
    void appearanceCases();
    void themeCycleButton();
    void titleBarLooks_data();
    void titleBarLooks();
    void titleBarIconButtonStates_data();
    void titleBarIconButtonStates();
    void standardButtonsStayPinned();
    void standardButtonsAct();
    void theEdgeIsOutlinedUnlessMaximised();
    void doubleClickOnEmptySpace_data();
    void doubleClickOnEmptySpace();
    void doubleClickLeftToControlsAndEdges();
    void doubleClickThatMovedTheWindow();
};

void WindowChromeTests::initTestCase()
{
    // The suite runs with GSETTINGS_BACKEND=memory: nothing it writes reaches the user's desktop.
    QCOMPARE(qgetenv("GSETTINGS_BACKEND"), QByteArray("memory"));
}

void WindowChromeTests::doubleClickMapping_data()
{
    QTest::addColumn<std::optional<QString>>("setting");
    QTest::addColumn<QuendaTitleBarDoubleClick>("action");
    // The mapping rows: an unreadable setting and toggle-maximize both zoom, minimize minimises,
    // none does nothing, and any other value, including other toggles, a different case or an
    // empty string, fills the screen.
    QTest::newRow("unreadable") << std::optional<QString>() << QuendaTitleBarDoubleClick::zoom;
    QTest::newRow("toggle-maximize") << std::optional<QString>(QStringLiteral("toggle-maximize"))
                                     << QuendaTitleBarDoubleClick::zoom;
    QTest::newRow("minimize") << std::optional<QString>(QStringLiteral("minimize"))
                              << QuendaTitleBarDoubleClick::minimize;
    QTest::newRow("none") << std::optional<QString>(QStringLiteral("none")) << QuendaTitleBarDoubleClick::nothing;
    QTest::newRow("maximize horizontally")
        << std::optional<QString>(QStringLiteral("toggle-maximize-horizontally")) << QuendaTitleBarDoubleClick::fill;
    QTest::newRow("shade") << std::optional<QString>(QStringLiteral("toggle-shade")) << QuendaTitleBarDoubleClick::fill;
    QTest::newRow("case matters") << std::optional<QString>(QStringLiteral("None")) << QuendaTitleBarDoubleClick::fill;
    QTest::newRow("empty") << std::optional<QString>(QString()) << QuendaTitleBarDoubleClick::fill;
}

void WindowChromeTests::doubleClickMapping()
{
    QFETCH(std::optional<QString>, setting);
    QFETCH(QuendaTitleBarDoubleClick, action);
    QCOMPARE(QuendaTitleBarDoubleClicks::fromSetting(setting), action);
}

void WindowChromeTests::appearanceCases()
{
    // Exactly three appearances, listed in the order system, light, dark.
    QCOMPARE(QuendaAppearances::allCases.size(), 3u);
    QStringList raw;
    for (QuendaAppearance appearance : QuendaAppearances::allCases) {
        raw.append(QuendaAppearances::rawValue(appearance));
        // Each raw value parses back to its appearance, and the id is the same string as the raw
        // value.
        QCOMPARE(QuendaAppearances::fromRawValue(QuendaAppearances::rawValue(appearance)), appearance);
        QCOMPARE(QuendaAppearances::id(appearance), QuendaAppearances::rawValue(appearance));
        // Every symbol is one the icon font draws.
        QVERIFY(QuendaSymbolImage::codePoint(QuendaAppearances::symbolName(appearance)));
    }
    QCOMPARE(raw, QStringList({"system", "light", "dark"}));
    // Parsing is case-sensitive.
    QCOMPARE(QuendaAppearances::fromRawValue(QStringLiteral("Dark")), std::nullopt);
    // system sets no scheme at all, which leaves the window to follow the application scheme.
    QCOMPARE(QuendaAppearances::colorScheme(QuendaAppearance::system), std::nullopt);
    QCOMPARE(QuendaAppearances::colorScheme(QuendaAppearance::light), QuendaColorScheme::light);
    QCOMPARE(QuendaAppearances::colorScheme(QuendaAppearance::dark), QuendaColorScheme::dark);
}

void WindowChromeTests::themeCycleButton()
{
    TestHost host;
    // Starts on light; the button measures 34 by 30.
    auto *button = new QuendaThemeCycleButton(QuendaAppearance::light);
    host.place(button);
    QCOMPARE(button->size(), QSize(34, 30));
    QSignalSpy changed(button, &QuendaThemeCycleButton::appearanceChanged);
    const auto *symbol = button->findChild<QuendaSymbolImage *>();
    // Each click moves one step: light, then dark, then system, then back to light.
    const QList<QuendaAppearance> expected = {QuendaAppearance::dark, QuendaAppearance::system,
                                              QuendaAppearance::light};
    for (QuendaAppearance next : expected) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(button->appearance(), next);
        QCOMPARE(symbol->name(), QuendaAppearances::symbolName(next));
        // Tooltip and label always name the appearance now in effect.
        QCOMPARE(button->toolTip(), QuendaThemeCycleButton::defaultLabel(next));
        QCOMPARE(button->accessibleName(), button->toolTip());
    }
    // Three clicks come back to the start.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(QuendaThemeCycleButton::defaultLabel(QuendaAppearance::system),
             QStringLiteral("Theme: same as the system. Click to change"));

    // The second argument replaces defaultLabel for the tooltip, here with a string built from the
    // raw value.
    auto *labelled = new QuendaThemeCycleButton(QuendaAppearance::dark, [](QuendaAppearance appearance) {
        return QStringLiteral("Tema: ") + QuendaAppearances::rawValue(appearance);
    });
    // Placed at an offset so it does not cover the first button in the same host.
    host.place(labelled, {80, 20});
    QCOMPARE(labelled->toolTip(), QStringLiteral("Tema: dark"));
    // A programmatic click advances it the same way, from dark to system.
    labelled->click();
    QCOMPARE(labelled->toolTip(), QStringLiteral("Tema: system"));
}

void WindowChromeTests::titleBarLooks_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::newRow("light") << QuendaColorScheme::light;
    QTest::newRow("dark") << QuendaColorScheme::dark;
}

void WindowChromeTests::titleBarLooks()
{
    QFETCH(QuendaColorScheme, scheme);
    // The row's scheme applies for the whole test, so the tokens below resolve in that scheme.
    SchemeScope scope(scheme);
    TestHost host;
    auto *settings = toolbarButton(QStringLiteral("Settings"));
    auto *leading = toolbarButton(QStringLiteral("Sidebar"));
    // A leading view, no middle view and a toolbar holding the settings button.
    auto *bar = new QuendaWindowTitleBar(leading, nullptr, new QuendaTitleBarToolbar({settings}));
    // The fixed width of 440 lets the button position be worked out: 440 - 10 - 34 = 396.
    bar->setFixedWidth(440);
    host.place(bar, {0, 20});
    QCOMPARE(bar->height(), 40);

    const QImage image = host.grabImage();
    const QPoint origin = bar->mapTo(&host, QPoint(0, 0));
    // Turns bar-local coordinates into coordinates in the host's grabbed image.
    const auto at = [&](int x, int y) { return image.pixelColor(origin + QPoint(x, y)); };
    // Rows 2 and 38 are bar surface, row 39 is the one-pixel line and row 40, just below the
    // 40-point bar, is the host background.
    QUENDA_COMPARE_COLOR(at(200, 2), token(QuendaTheme::controlSurface()));
    QUENDA_COMPARE_COLOR(at(200, 38), token(QuendaTheme::controlSurface()));
    QUENDA_COMPARE_COLOR(at(200, 39), token(QuendaTheme::line()));
    QUENDA_COMPARE_COLOR(at(200, 40), token(QuendaTheme::background()));

    // Controls sit 5 points down, centred on the bar; the toolbar ends 10 in, the leading
    // area starts after the standard buttons' 66 points and 8 of spacing.
    const QRect settingsRect = rectIn(bar, settings);
    QCOMPARE(settingsRect, QRect(440 - 10 - 34, 5, 34, 30));
    // 12 + 66 + 8 puts the leading button's left edge at 86.
    QCOMPARE(rectIn(bar, leading).topLeft(), QPoint(12 + 66 + 8, 5));
    // The button's leftmost column is its border, and 3 points in is the surface fill.
    QUENDA_COMPARE_COLOR(at(settingsRect.left(), 20), token(QuendaTheme::controlBorder()));
    QUENDA_COMPARE_COLOR(at(settingsRect.left() + 3, 20), token(QuendaTheme::controlSurface()));
}

void WindowChromeTests::titleBarIconButtonStates_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("enabled");
    // Each scheme gets a plain, a pressed and a disabled-but-pressed row.
    for (auto scheme : {QuendaColorScheme::light, QuendaColorScheme::dark}) {
        const char *name = scheme == QuendaColorScheme::light ? "light" : "dark";
        QTest::addRow("%s plain", name) << scheme << false << true;
        QTest::addRow("%s pressed", name) << scheme << true << true;
        QTest::addRow("%s disabled pressed", name) << scheme << true << false;
    }
}

void WindowChromeTests::titleBarIconButtonStates()
{
    QFETCH(QuendaColorScheme, scheme);
    QFETCH(bool, pressed);
    QFETCH(bool, enabled);
    SchemeScope scope(scheme);
    TestHost host;
    auto *button = toolbarButton(QStringLiteral("Inspector"));
    // Pressed here is a state set directly, not a mouse press.
    button->setPressed(pressed);
    button->setEnabled(enabled);
    host.place(button);
    // The selection fill needs both enabled and pressed; the disabled pressed row keeps the plain
    // surface.
    const QColor fill = enabled && pressed ? token(QuendaTheme::fillSelection()) : token(QuendaTheme::controlSurface());
    QUENDA_COMPARE_COLOR(host.pixel(button, {3, 15}), fill);
    // Disabled wins over pressed: muted, then white when pressed, otherwise the text colour.
    const QColor foreground = !enabled  ? token(QuendaTheme::muted())
                              : pressed ? QColor(Qt::white)
                                        : token(QuendaTheme::text());
    QCOMPARE(button->foregroundColor().resolved(scheme), foreground);
    // The icon's area is checked for the foreground colour against the fill, through the
    // showsColor helper with 0.6.
    QVERIFY(showsColor(host.grabImage(), rectIn(&host, button->icon()), foreground, fill, 0.6));
    // Disabled: a dashed outline, so the top edge alternates outline and fill.
    const QImage image = host.grabImage();
    const QRect r = rectIn(&host, button);
    QSet<QRgb> top;
    // Samples the top edge, skipping 12 pixels at each end, and collects the distinct colours
    // found.
    for (int x = r.left() + 12; x < r.right() - 12; ++x)
        top.insert(image.pixel(x, r.top()));
    // The fill shows between dashes only when the button is disabled, while the border colour
    // shows in every case.
    QCOMPARE(top.contains(fill.rgb()), !enabled);
    QVERIFY(top.contains(token(QuendaTheme::controlBorder()).rgb()));

    // Hover and press are checked only on enabled buttons.
    if (!enabled)
        return;
    hoverOver(button);
    // QTRY waits for the synthetic hover to take effect before the edge pixel is read.
    QTRY_VERIFY(button->underMouse());
    QUENDA_COMPARE_COLOR(host.pixel(button, {0, 15}), token(QuendaTheme::muted()));
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    // A mouse press lays the hover overlay over the state's fill.
    QUENDA_COMPARE_COLOR(host.pixel(button, {3, 15}), composite(token(QuendaTheme::hover()), fill));
    // The release lets the press end cleanly.
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
}

void WindowChromeTests::standardButtonsStayPinned()
{
    ChromeWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // The configurator makes the window frameless and sets its role to the default toolbar
    // identifier.
    QVERIFY(w.window.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w.window.windowRole(), QuendaWindowChromeConfigurator::defaultToolbarIdentifier());
    // Sizes both smaller and larger than the starting one, and the buttons must not move with any
    // of them.
    for (QSize size : {QSize(500, 300), QSize(320, 200), QSize(900, 640)}) {
        w.window.resize(size);
        QTRY_COMPARE(w.window.size(), size);
        const QList<QuendaWindowButton *> buttons = {w.chrome->closeButton(), w.chrome->minimizeButton(),
                                                     w.chrome->zoomButton()};
        // Centres at x 19, 42 and 65 on y 20; for close, for example, that gives QRect(12, 13, 14,
        // 14).
        const int centres[] = {19, 42, 65};
        for (int i = 0; i < 3; ++i) {
            // The buttons are children of the window itself, not of the title bar.
            QCOMPARE(buttons.at(i)->parentWidget(), &w.window);
            // 14 points wide and high, centred on (19|42|65, 20).
            QCOMPARE(buttons.at(i)->geometry(), QRect(centres[i] - 7, 20 - 7, 14, 14));
            QVERIFY(buttons.at(i)->isVisible());
        }
    }
    // Drawn above the title bar, in their tones while the window is active.
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    const QImage image = w.window.grab().toImage();
    QUENDA_COMPARE_COLOR(image.pixelColor(19, 20), token(QuendaTheme::fillError()));
    QUENDA_COMPARE_COLOR(image.pixelColor(42, 20), token(QuendaTheme::fillWarning()));
    QUENDA_COMPARE_COLOR(image.pixelColor(65, 20), token(QuendaTheme::fillSuccess()));
    // x 54 falls in the gap between the minimise button (35 to 48) and the zoom button (58 to 71),
    // where the title bar surface shows.
    QUENDA_COMPARE_COLOR(image.pixelColor(54, 20), token(QuendaTheme::controlSurface()));
}

void WindowChromeTests::theEdgeIsOutlinedUnlessMaximised()
{
    ChromeWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // At 400 by 300, columns 399 and rows 299 are the last pixels on the right and bottom edges.
    w.window.resize(400, 300);
    QTRY_COMPARE(w.window.size(), QSize(400, 300));
    const QColor edge = token(QuendaTheme::controlBorder());
    QImage image = w.window.grab().toImage();
    // Every side, over the title bar and over the content alike.
    for (QPoint at : {QPoint(200, 0), QPoint(0, 150), QPoint(399, 150), QPoint(200, 299), QPoint(120, 0)})
        QUENDA_COMPARE_COLOR(image.pixelColor(at), edge);
    // The middle of the body is not outlined.
    QVERIFY(image.pixelColor(200, 150) != edge);

    w.window.showMaximized();
    QTRY_VERIFY(w.window.isMaximized());
    // The edge is a child named quendaWindowEdge, hidden once the window is maximised.
    QTRY_VERIFY(!w.window.findChild<QWidget *>(QStringLiteral("quendaWindowEdge"))->isVisible());
}

void WindowChromeTests::standardButtonsAct()
{
    ChromeWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // (7, 7) is the centre of the 14-point button.
    QTest::mouseClick(w.chrome->zoomButton(), Qt::LeftButton, {}, QPoint(7, 7));
    QTRY_VERIFY(w.window.isMaximized());
    QTest::mouseClick(w.chrome->zoomButton(), Qt::LeftButton, {}, QPoint(7, 7));
    QTRY_VERIFY(!w.window.isMaximized());
    QTest::mouseClick(w.chrome->minimizeButton(), Qt::LeftButton, {}, QPoint(7, 7));
    QTRY_VERIFY(w.window.isMinimized());
    // Restored directly, since a minimised window cannot be clicked.
    w.window.showNormal();
    QTRY_VERIFY(!w.window.isMinimized());
    // The disc's outside corner is not part of the button.
    QSignalSpy closeClicked(w.chrome->closeButton(), &QAbstractButton::clicked);
    // (1, 1) lies outside the disc, so no clicked signal is emitted.
    QTest::mouseClick(w.chrome->closeButton(), Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(closeClicked.count(), 0);
    QTest::mouseClick(w.chrome->closeButton(), Qt::LeftButton, {}, QPoint(7, 7));
    // Clicking inside the disc closes the window, which leaves it hidden.
    QTRY_VERIFY(!w.window.isVisible());
}

void WindowChromeTests::doubleClickOnEmptySpace_data()
{
    QTest::addColumn<QByteArray>("setting");
    QTest::newRow("toggle-maximize") << QByteArray("toggle-maximize");
    QTest::newRow("minimize") << QByteArray("minimize");
    QTest::newRow("none") << QByteArray("none");
    // Maps to fill, since it is not one of the values with their own action.
    QTest::newRow("toggle-maximize-vertically") << QByteArray("toggle-maximize-vertically");
}

void WindowChromeTests::doubleClickOnEmptySpace()
{
    QFETCH(QByteArray, setting);
    // Skips rather than fails when the desktop schema is absent.
    if (!setDesktopDoubleClick(setting.constData()))
        QSKIP("the desktop's window-manager settings schema is not installed");
    // Read anew on every double click: what was just written is what acts.
    QCOMPARE(QuendaTitleBarDoubleClicks::desktopSetting(), QString::fromLatin1(setting));
    // The window is built only after the setting is written.
    ChromeWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QRect before = w.window.geometry();
    // A point in window coordinates that the layer must treat as empty; the double click goes to
    // the window handle so it travels the same route as real input.
    const QPoint emptySpace(250, 20);
    QVERIFY(w.titleBar->gestureLayer()->isEmptySpot(emptySpace));
    QTest::mouseDClick(w.window.windowHandle(), Qt::LeftButton, {}, emptySpace);

    // The expected outcome comes from the same mapping that doubleClickMapping checks.
    switch (QuendaTitleBarDoubleClicks::fromSetting(QString::fromLatin1(setting))) {
    case QuendaTitleBarDoubleClick::zoom: QTRY_VERIFY(w.window.isMaximized()); break;
    case QuendaTitleBarDoubleClick::minimize: QTRY_VERIFY(w.window.isMinimized()); break;
    case QuendaTitleBarDoubleClick::fill:
        // Fill sizes the window to the screen's available area without setting the maximised
        // state.
        QTRY_COMPARE(w.window.geometry(), w.window.screen()->availableGeometry());
        QVERIFY(!w.window.isMaximized());
        break;
    case QuendaTitleBarDoubleClick::nothing:
        // Nothing: after 50 ms the geometry and the state are unchanged.
        QTest::qWait(50);
        QCOMPARE(w.window.geometry(), before);
        QCOMPARE(w.window.windowState(), Qt::WindowNoState);
        break;
    }
}

void WindowChromeTests::doubleClickLeftToControlsAndEdges()
{
    if (!setDesktopDoubleClick("toggle-maximize"))
        QSKIP("the desktop's window-manager settings schema is not installed");
    ChromeWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QuendaTitleBarGestureLayer *layer = w.titleBar->gestureLayer();
    // The centre of the settings button, in window coordinates.
    const QPoint onControl = w.settings->mapTo(&w.window, w.settings->rect().center());
    QSignalSpy clicked(w.settings, &QAbstractButton::clicked);
    QTest::mouseDClick(w.window.windowHandle(), Qt::LeftButton, {}, onControl);
    QTest::qWait(50);
    QVERIFY(!w.window.isMaximized());
    // The double click reaches the button as at least one click and does not zoom the window.
    QVERIFY(clicked.count() >= 1);
    // A disabled control is still a control.
    w.settings->setEnabled(false);
    // Disabling the control does not turn its area into empty space, and a double click there
    // still does not zoom.
    QVERIFY(!layer->isEmptySpot(onControl));
    QTest::mouseDClick(w.window.windowHandle(), Qt::LeftButton, {}, onControl);
    QTest::qWait(50);
    QVERIFY(!w.window.isMaximized());
    // Within 3 points of the sides or the top, and on the standard buttons.
    QVERIFY(!layer->isEmptySpot(QPoint(2, 20)));
    QVERIFY(!layer->isEmptySpot(QPoint(w.window.width() - 2, 20)));
    QVERIFY(!layer->isEmptySpot(QPoint(250, 3)));
    // Row 3 is still in the top band, while row 4 is the first empty row.
    QVERIFY(layer->isEmptySpot(QPoint(250, 4)));
    // (19, 20) is the centre of the close button.
    QVERIFY(!layer->isEmptySpot(QPoint(19, 20)));
    // A modal window on top takes the gesture away.
    QWidget dialog(&w.window, Qt::Dialog);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
    // While it is up, even a normally empty spot is no longer empty.
    QVERIFY(!layer->isEmptySpot(QPoint(250, 20)));
}

void WindowChromeTests::doubleClickThatMovedTheWindow()
{
    if (!setDesktopDoubleClick("toggle-maximize"))
        QSKIP("the desktop's window-manager settings schema is not installed");
    ChromeWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QuendaTitleBarGestureLayer *layer = w.titleBar->gestureLayer();
    // The events are sent straight to the layer, so the window point is mapped into layer
    // coordinates.
    const QPoint emptySpace = layer->mapFrom(&w.window, QPoint(250, 20));
    // Builds a left-button event with the given buttons state and delivers it at once with
    // sendEvent.
    const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, emptySpace, layer->mapToGlobal(emptySpace), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(layer, &event);
    };
    // Press, release, double click, release: the order Qt uses for a real double click.
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    // The second press began a move: the frame at release differs from the frame at the press.
    w.window.move(w.window.pos() + QPoint(40, 0));
    QTRY_COMPARE(w.window.x(), 140);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    // After 50 ms the window must not have zoomed.
    QTest::qWait(50);
    QVERIFY(!w.window.isMaximized());
    // The same without the move zooms.
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    QTRY_VERIFY(w.window.isMaximized());
}

// Hands the class to the suite's registry; the .moc include provides its meta-object code.
PAGREX_TEST_CLASS(WindowChromeTests)

#include "WindowChromeTests.moc"
