/*
 * Qt Test cases for the language picker: the selector button, the menu overlay and its rows, and
 * the pure functions QuendaLanguagePresentation::displayedCode/isSelected and
 * QuendaLanguageMenuPlacement::origin/clampedOrigin. The Picker fixture builds a 440 x 400 window
 * with the selector near the top right and an overlay covering the window. It wires
 * toggleRequested so a request opens the menu when it is closed and closes it when it is open. The
 * widget tests then drive the picker with real mouse clicks and key presses.
 */
#include "QtTestRegistry.h"
#include "TestHost.h"

#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenu.h>
#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenuOverlay.h>
#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenuRow.h>
#include <QuendaAppDesignSystem/language-picker/QuendaLanguageSelector.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

namespace {
// Three choices; "de" is unavailable and carries the reason that unavailableRow expects as the
// row's accessible description.
QList<QuendaLanguageChoice> choices()
{
    return {{QStringLiteral("en"), QStringLiteral("English"), true, std::nullopt},
            {QStringLiteral("it"), QStringLiteral("Italiano"), true, std::nullopt},
            {QStringLiteral("de"), QStringLiteral("Deutsch"), false, QStringLiteral("Not translated yet")}};
}

// A window with a selector at the top right and the overlay over everything, wired as an
// owner would wire them.
struct Picker
{
    TestHost host;
    QuendaLanguageSelector *selector;
    QuendaLanguageMenuOverlay *overlay;

    Picker()
    {
        host.resize(440, 400);
        selector = new QuendaLanguageSelector(QStringLiteral("en"), QStringLiteral("en"), QStringLiteral("English"),
                                              QStringLiteral("Language"));
        // The selector is 34 wide, so x 440 - 12 - 34 = 394 leaves 12 points to the window's right
        // edge. The frame (394, 11, 34, 30) is what menuOpensUnderTheSelector expects in
        // toggleRequested.
        host.place(selector, {440 - 12 - 34, 11});
        overlay = new QuendaLanguageMenuOverlay(&host);
        overlay->setChoices(choices());
        overlay->setPreference(QStringLiteral("en"));
        overlay->setResolvedCode(QStringLiteral("en"));
        // Setting an anchor opens the menu at the reported frame; setting nullopt closes it. So a
        // second request while the menu is open closes it instead of moving it.
        QObject::connect(selector, &QuendaLanguageSelector::toggleRequested, overlay, [this](const QRectF &frame) {
            overlay->setAnchor(overlay->anchor() ? std::nullopt : std::optional<QRectF>(frame));
        });
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
    }

    // Yields nullptr while the menu is closed and has no panel, or when no row has the object name
    // "languageRow_" plus the code.
    QuendaLanguageMenuRow *row(const QString &code) const
    {
        return overlay->menu()
                   ? overlay->menu()->findChild<QuendaLanguageMenuRow *>(QStringLiteral("languageRow_") + code)
                   : nullptr;
    }

    void open() { QTest::mouseClick(selector, Qt::LeftButton, {}, selector->rect().center()); }
};
} // namespace

class LanguagePickerTests : public QObject
{
    Q_OBJECT

private slots:
    void displayedCode_data();
    void displayedCode();
    void selectedIgnoresCase();
    void placement_data();
    void placement();
    void selectorLooksAndReads();
    void menuOpensUnderTheSelector();
    void escapeAndOutsideClickClose();
    void choosingARow();
    void unavailableRow();
    void rowLooks();
};

// The rows cover the fallback order. A non-blank resolved code wins, trimmed and uppercased ("
// it\n" gives IT). A blank resolved code falls back to the trimmed preference (" fr " gives FR). A
// preference of "System" in either case, or a blank one, falls back to the locale's language, DE
// for German. The C locale gives EN.
void LanguagePickerTests::displayedCode_data()
{
    QTest::addColumn<QString>("preference");
    QTest::addColumn<QString>("resolved");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("resolved wins") << QStringLiteral("en") << QStringLiteral("it") << german << QStringLiteral("IT");
    QTest::newRow("resolved trimmed") << QString() << QStringLiteral(" it\n") << german << QStringLiteral("IT");
    QTest::newRow("preference") << QStringLiteral(" fr ") << QStringLiteral("  ") << german << QStringLiteral("FR");
    QTest::newRow("system preference") << QStringLiteral("System") << QString() << german << QStringLiteral("DE");
    QTest::newRow("blank preference") << QStringLiteral("\t") << QString() << german << QStringLiteral("DE");
    QTest::newRow("no locale language") << QStringLiteral("system") << QString() << QLocale::c()
                                        << QStringLiteral("EN");
}

void LanguagePickerTests::displayedCode()
{
    QFETCH(QString, preference);
    QFETCH(QString, resolved);
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(QuendaLanguagePresentation::displayedCode(preference, resolved, locale), expected);
}

void LanguagePickerTests::selectedIgnoresCase()
{
    QVERIFY(QuendaLanguagePresentation::isSelected(QStringLiteral("EN"), QStringLiteral("en")));
    QVERIFY(!QuendaLanguagePresentation::isSelected(QStringLiteral("it"), QStringLiteral("en")));
}

// origin() is 80 left of the control and 6 below its bottom, so y is 11 + 30 + 6 = 47. The clamp
// then keeps a 210-wide panel 10 inside the window's right edge and not left of the window's left
// edge. Far right: 314 would overflow, so 430 - 210 = 220. Room on both sides: 200 - 80 = 120
// fits. Near the left edge: -50 becomes 0. Narrow window: 20 overflows, 190 - 210 = -20, and the
// left clamp wins with 0. Offset window: 40 becomes the window's left, 100, and y is 60 + 30 + 6 =
// 96.
void LanguagePickerTests::placement_data()
{
    QTest::addColumn<QRectF>("control");
    QTest::addColumn<QRectF>("window");
    QTest::addColumn<QPointF>("expected");
    // Right edge of the panel 10 inside a 440-wide window.
    QTest::newRow("far right") << QRectF(394, 11, 34, 30) << QRectF(0, 0, 440, 680) << QPointF(440 - 220, 47);
    QTest::newRow("room on both sides") << QRectF(200, 11, 34, 30) << QRectF(0, 0, 600, 680) << QPointF(120, 47);
    QTest::newRow("near the left edge") << QRectF(30, 11, 34, 30) << QRectF(0, 0, 440, 680) << QPointF(0, 47);
    QTest::newRow("narrow window") << QRectF(100, 11, 34, 30) << QRectF(0, 0, 200, 680) << QPointF(0, 47);
    QTest::newRow("offset window") << QRectF(120, 60, 34, 30) << QRectF(100, 50, 440, 680) << QPointF(100, 96);
}

void LanguagePickerTests::placement()
{
    QFETCH(QRectF, control);
    QFETCH(QRectF, window);
    QFETCH(QPointF, expected);
    QCOMPARE(QuendaLanguageMenuPlacement::clampedOrigin(control, window), expected);
    QCOMPARE(QuendaLanguageMenuPlacement::origin(control), QPointF(control.left() - 80, control.bottom() + 6));
}

// The selector shows the uppercased code in 11 px bold with 0.33 letter spacing; the 1/64
// tolerance absorbs the font's fixed-point rounding of the spacing. The tooltip is the last
// constructor argument, and the accessible name joins it with the resolved title. Both update when
// setResolvedCode and setResolvedTitle are called. No SchemeScope is open, so the light variant of
// controlSurface is expected.
void LanguagePickerTests::selectorLooksAndReads()
{
    Picker picker;
    QuendaLanguageSelector *selector = picker.selector;
    QCOMPARE(selector->size(), QSize(34, 30));
    QCOMPARE(selector->displayedCode(), QStringLiteral("EN"));
    const auto *code = selector->findChild<QuendaText *>();
    QCOMPARE(code->text(), QStringLiteral("EN"));
    QCOMPARE(code->font().pixelSize(), 11);
    QCOMPARE(code->font().weight(), int(QFont::Bold));
    QVERIFY(qAbs(code->font().letterSpacing() - 0.33) < 1.0 / 64);
    QCOMPARE(selector->toolTip(), QStringLiteral("Language"));
    QCOMPARE(selector->accessibleName(), QStringLiteral("Language, English"));

    selector->setResolvedCode(QStringLiteral("it"));
    selector->setResolvedTitle(QStringLiteral("Italiano"));
    QCOMPARE(code->text(), QStringLiteral("IT"));
    QCOMPARE(selector->accessibleName(), QStringLiteral("Language, Italiano"));
    QUENDA_COMPARE_COLOR(picker.host.pixel(selector, {3, 15}), QuendaTheme::controlSurface().light());
}

// The menu lands where clampedOrigin puts it for the far-right case: (440 - 210 - 10, 47), 210
// wide. The overlay spans the whole host.
void LanguagePickerTests::menuOpensUnderTheSelector()
{
    Picker picker;
    QSignalSpy toggled(picker.selector, &QuendaLanguageSelector::toggleRequested);
    QVERIFY(!picker.overlay->isVisible());
    picker.open();
    QCOMPARE(toggled.count(), 1);
    QCOMPARE(toggled.at(0).at(0).toRectF(), QRectF(440 - 12 - 34, 11, 34, 30));
    QVERIFY(picker.overlay->isVisible());
    QCOMPARE(picker.overlay->geometry(), picker.host.rect());
    QWidget *menu = picker.overlay->menu();
    QVERIFY(menu);
    QCOMPARE(menu->pos(), QPoint(440 - 210 - 10, 11 + 30 + 6));
    QCOMPARE(menu->width(), 210);

    // Over the menu's panel: `panel` fill and `line` outline.
    QUENDA_COMPARE_COLOR(picker.host.pixel(menu, {3, menu->height() / 2}), QuendaTheme::panel().light());
    QUENDA_COMPARE_COLOR(picker.host.pixel(menu, {0, menu->height() / 2}), QuendaTheme::line().light());

    // The selector sits under the overlay now: clicking it closes the menu.
    QTest::mouseClick(picker.host.windowHandle(), Qt::LeftButton, {}, picker.selector->geometry().center());
    QVERIFY(!picker.overlay->anchor());
    QVERIFY(!picker.overlay->isVisible());
}

// Escape closes the menu, and so does a click on an empty part of the window at (20, 300). A click
// on the panel's own padding keeps it open. None of these selects a language or changes the
// preference.
void LanguagePickerTests::escapeAndOutsideClickClose()
{
    Picker picker;
    QSignalSpy selected(picker.overlay, &QuendaLanguageMenuOverlay::languageSelected);
    picker.open();
    QVERIFY(picker.overlay->anchor());
    QTest::keyClick(&picker.host, Qt::Key_Escape);
    QVERIFY(!picker.overlay->anchor());
    QVERIFY(!picker.overlay->isVisible());

    picker.open();
    QVERIFY(picker.overlay->anchor());
    QTest::mouseClick(picker.host.windowHandle(), Qt::LeftButton, {}, {20, 300});
    QVERIFY(!picker.overlay->anchor());
    // A click on the panel's padding keeps it open.
    picker.open();
    QWidget *menu = picker.overlay->menu();
    QTest::mouseClick(picker.host.windowHandle(), Qt::LeftButton, {}, menu->mapTo(&picker.host, QPoint(2, 2)));
    QVERIFY(picker.overlay->anchor());
    QCOMPARE(selected.count(), 0);
    QCOMPARE(picker.overlay->preference(), QStringLiteral("en"));
}

// Choosing a row updates the overlay's preference and emits preferenceChanged once. It also closes
// the menu and emits languageSelected with the row's code.
void LanguagePickerTests::choosingARow()
{
    Picker picker;
    QSignalSpy selected(picker.overlay, &QuendaLanguageMenuOverlay::languageSelected);
    QSignalSpy preference(picker.overlay, &QuendaLanguageMenuOverlay::preferenceChanged);
    picker.open();
    QuendaLanguageMenuRow *italian = picker.row(QStringLiteral("it"));
    QVERIFY(italian);
    // The whole row is the hit area, even right of its texts.
    QTest::mouseClick(italian, Qt::LeftButton, {}, {italian->width() - 4, italian->height() / 2});
    QCOMPARE(picker.overlay->preference(), QStringLiteral("it"));
    QCOMPARE(preference.count(), 1);
    QVERIFY(!picker.overlay->anchor());
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("it"));
}

// The unavailable row is disabled, carries its reason as accessible description (an available row
// has none) and uses the muted foreground. Hovering paints no hover fill over the panel. A click
// on it neither selects nor closes the menu.
void LanguagePickerTests::unavailableRow()
{
    Picker picker;
    QSignalSpy selected(picker.overlay, &QuendaLanguageMenuOverlay::languageSelected);
    picker.open();
    QuendaLanguageMenuRow *german = picker.row(QStringLiteral("de"));
    QVERIFY(german);
    QVERIFY(!german->isEnabled());
    QCOMPARE(german->accessibleDescription(), QStringLiteral("Not translated yet"));
    QCOMPARE(picker.row(QStringLiteral("en"))->accessibleDescription(), QString());
    QCOMPARE(german->foregroundColor(), QuendaTheme::muted());

    hoverOver(german, {german->width() - 10, german->height() / 2});
    QUENDA_COMPARE_COLOR(picker.host.pixel(german, {german->width() - 10, 17}), QuendaTheme::panel().light());
    QTest::mouseClick(picker.host.windowHandle(), Qt::LeftButton, {}, german->mapTo(&picker.host, QPoint(60, 17)));
    QVERIFY(picker.overlay->anchor());
    QCOMPARE(selected.count(), 0);
    QCOMPARE(picker.overlay->preference(), QStringLiteral("en"));
}

// Setting the resolved code as "EN" still marks the "en" row selected, since matching ignores
// case. Rows are 34 high, so y 17 is their middle. The selected fill and the hover fill are both
// translucent and composited over the scheme's panel colour.
void LanguagePickerTests::rowLooks()
{
    for (auto scheme : {QuendaColorScheme::light, QuendaColorScheme::dark}) {
        SchemeScope scope(scheme);
        Picker picker;
        picker.overlay->setResolvedCode(QStringLiteral("EN"));
        picker.open();
        QuendaLanguageMenuRow *english = picker.row(QStringLiteral("en"));
        QuendaLanguageMenuRow *italian = picker.row(QStringLiteral("it"));
        QVERIFY(english->isSelected());
        QVERIFY(!italian->isSelected());
        QVERIFY(QAccessible::queryAccessibleInterface(english)->state().selected);
        QCOMPARE(english->height(), 34);
        const QColor panel = QuendaTheme::panel().resolved(scheme);
        const QPoint empty(english->width() - 10, 17);
        QUENDA_COMPARE_COLOR(picker.host.pixel(english, empty),
                             composite(QuendaTheme::selectionFill().resolved(scheme), panel));
        QUENDA_COMPARE_COLOR(picker.host.pixel(italian, empty), panel);
        hoverOver(italian, empty);
        // Polls until Qt has registered the hover, so the hover repaint has happened before the
        // pixel is sampled.
        QTRY_VERIFY(italian->underMouse());
        QUENDA_COMPARE_COLOR(picker.host.pixel(italian, empty),
                             composite(QuendaTheme::hover().resolved(scheme), panel));
        QVERIFY(containsColor(picker.host.grabImage(), rectIn(&picker.host, italian),
                              QuendaTheme::text().resolved(scheme), 12));
    }
}

PAGREX_TEST_CLASS(LanguagePickerTests)

#include "LanguagePickerTests.moc"
