/*
 * Checks the button widgets: text buttons of four kinds and two sizes, button labels, icon buttons
 * in pressed, primary, disabled, grouped and tinted states, and the focus ring. Each test places
 * widgets in a TestHost and drives hover, presses, clicks and Tab through QTest. It then compares
 * sizes, fonts, accessible data, clicked counts and grabbed pixel colours with theme tokens. The
 * expected colours are worked out inside each test from the kind or state, and all colour checks
 * run while a SchemeScope for the row's scheme is alive.
 */
#include "QtTestRegistry.h"
#include "TestHost.h"

#include <QuendaAppDesignSystem/buttons/QuendaButton.h>
#include <QuendaAppDesignSystem/buttons/QuendaButtonLabel.h>
#include <QuendaAppDesignSystem/buttons/QuendaIconButton.h>
#include <QuendaAppDesignSystem/painting/QuendaFocusRing.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

// Registers the enum as a meta-type so it can serve as a QTest column read with QFETCH.
Q_DECLARE_METATYPE(QuendaButtonKind)

namespace {
// Inside the fill, left of the label, away from the corners and the outline.
const QPoint fillPoint(5, 15);
// On the straight left edge: the outline's pixel column.
const QPoint borderPoint(0, 15);

// Returns the page background token, which is the expected fill for the kinds that draw none of
// their own.
QColor background()
{
    return token(QuendaTheme::background());
}

// Colours met along the top edge between the corners.
QList<QRgb> topEdge(TestHost &host, QWidget *widget)
{
    // Grabs the whole host once, then reads the widget's top row in host coordinates, 12 pixels in
    // from each end. A dashed outline shows up as both the outline colour and the fill colour in
    // the returned list.
    const QImage image = host.grabImage();
    const QRect r = rectIn(&host, widget);
    QList<QRgb> colors;
    for (int x = r.left() + 12; x < r.right() - 12; ++x)
        colors.append(image.pixel(x, r.top()));
    return colors;
}

QuendaIconButton *iconButton()
{
    // Builds an icon button named Settings that shows an 18-pixel gearshape image. The tests
    // expect it to be 34 by 30.
    return new QuendaIconButton(QStringLiteral("Settings"),
                                new QuendaSymbolImage(QStringLiteral("gearshape"), 18, QSize(18, 18)));
}
} // namespace

class ButtonsTests : public QObject
{
    Q_OBJECT

private slots:
    void textButtonSizes();
    void textButtonLooks_data();
    void textButtonLooks();
    void hoverAndPressFeedback_data();
    void hoverAndPressFeedback();
    void disabledButtonIsDashed();
    void disabledAncestorDisables();
    void clickRunsTheAction();
    void labelWithAndWithoutIcon();
    void iconButtonLooks_data();
    void iconButtonLooks();
    void iconButtonGroupCorners();
    void iconButtonTintAndDescriptions();
    void focusRing();
};

void ButtonsTests::textButtonSizes()
{
    TestHost host;
    auto *regular = new QuendaButton(QStringLiteral("Add PDFs"));
    auto *small = new QuendaButton(QStringLiteral("Add PDFs"));
    small->setSmall(true);
    host.place(regular, {10, 10});
    host.place(small, {10, 60});
    // Both sizes are 30 high. setSmall changes the side padding from 12 to 10 and the font from 13
    // to 12 pixels.
    QCOMPARE(regular->height(), 30);
    QCOMPARE(small->height(), 30);
    QCOMPARE(regular->label()->x(), 12);
    QCOMPARE(small->label()->x(), 10);
    // The width is the label plus padding on both sides: 2 × 12 for a regular button and 2 × 10
    // for a small one.
    QCOMPARE(regular->width(), regular->label()->width() + 24);
    QCOMPARE(small->width(), small->label()->width() + 20);
    QCOMPARE(regular->font().pixelSize(), 13);
    QCOMPARE(small->font().pixelSize(), 12);
    QCOMPARE(small->label()->font().pixelSize(), 12);
}

void ButtonsTests::textButtonLooks_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::addColumn<QuendaButtonKind>("kind");
    // Pairs each scheme with all four kinds, giving rows named like light primary.
    for (auto scheme : {QuendaColorScheme::light, QuendaColorScheme::dark}) {
        const char *name = scheme == QuendaColorScheme::light ? "light" : "dark";
        QTest::addRow("%s normal", name) << scheme << QuendaButtonKind::normal;
        QTest::addRow("%s primary", name) << scheme << QuendaButtonKind::primary;
        QTest::addRow("%s danger", name) << scheme << QuendaButtonKind::danger;
        QTest::addRow("%s ghost", name) << scheme << QuendaButtonKind::ghost;
    }
}

void ButtonsTests::textButtonLooks()
{
    QFETCH(QuendaColorScheme, scheme);
    QFETCH(QuendaButtonKind, kind);
    SchemeScope scope(scheme);
    TestHost host;
    auto *button = new QuendaButton(QStringLiteral("Estimate"), kind);
    host.place(button);

    // Starts from the ghost look, which is the background fill, the control border and the text
    // colour at weight 400. Each case changes only what its kind overrides.
    QColor fill = background();
    QColor border = token(QuendaTheme::controlBorder());
    QColor text = token(QuendaTheme::text());
    int weight = 400;
    switch (kind) {
    case QuendaButtonKind::normal: fill = token(QuendaTheme::controlSurface()); break;
    case QuendaButtonKind::primary:
        // Primary fills and outlines in the accent colour, with white text at weight 600. Danger
        // keeps the background fill but uses the error colour for both outline and text.
        fill = border = token(QuendaTheme::fillAccent());
        text = Qt::white;
        weight = 600;
        break;
    case QuendaButtonKind::danger: border = text = token(QuendaTheme::error()); break;
    case QuendaButtonKind::ghost: break;
    }
    QUENDA_COMPARE_COLOR(host.pixel(button, fillPoint), fill);
    QUENDA_COMPARE_COLOR(host.pixel(button, borderPoint), border);
    // The label area must contain the text colour within a tolerance of 12.
    QVERIFY(containsColor(host.grabImage(), rectIn(&host, button->label()), text, 12));
    QCOMPARE(button->font().weight(), weight);
}

void ButtonsTests::hoverAndPressFeedback_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::addColumn<QuendaButtonKind>("kind");
    QTest::newRow("light normal") << QuendaColorScheme::light << QuendaButtonKind::normal;
    QTest::newRow("dark normal") << QuendaColorScheme::dark << QuendaButtonKind::normal;
    QTest::newRow("light danger") << QuendaColorScheme::light << QuendaButtonKind::danger;
    QTest::newRow("dark danger") << QuendaColorScheme::dark << QuendaButtonKind::danger;
    QTest::newRow("dark ghost") << QuendaColorScheme::dark << QuendaButtonKind::ghost;
}

void ButtonsTests::hoverAndPressFeedback()
{
    QFETCH(QuendaColorScheme, scheme);
    QFETCH(QuendaButtonKind, kind);
    SchemeScope scope(scheme);
    TestHost host;
    auto *button = new QuendaButton(QStringLiteral("Remove"), kind);
    host.place(button);
    // The rest fill is the control surface for normal buttons and the background for danger and
    // ghost. The press overlay is the error colour at 10% for danger and the hover token for the
    // others.
    const bool danger = kind == QuendaButtonKind::danger;
    const QColor rest = kind == QuendaButtonKind::normal ? token(QuendaTheme::controlSurface()) : background();
    const QColor overlay = danger ? token(QuendaTheme::error().withOpacity(0.1)) : token(QuendaTheme::hover());

    // QTRY_VERIFY waits until the button reports the pointer over it before any pixel is read.
    hoverOver(button, {20, 15});
    QTRY_VERIFY(button->underMouse());
    // Only a danger button answers the pointer with a fill; the others change their outline.
    QUENDA_COMPARE_COLOR(host.pixel(button, fillPoint), danger ? composite(overlay, rest) : rest);
    QUENDA_COMPARE_COLOR(host.pixel(button, borderPoint),
                         danger ? token(QuendaTheme::error()) : token(QuendaTheme::muted()));

    // While held down, every kind shows its overlay laid over its rest fill.
    QTest::mousePress(button, Qt::LeftButton, {}, {20, 15});
    QVERIFY(button->isDown());
    QUENDA_COMPARE_COLOR(host.pixel(button, fillPoint), composite(overlay, rest));
    QTest::mouseRelease(button, Qt::LeftButton, {}, {20, 15});
    // Moving to 400,300 in the host takes the pointer off the button, and the fill must then
    // return to rest.
    QTest::mouseMove(&host, {400, 300});
    QTRY_VERIFY(!button->underMouse());
    QUENDA_COMPARE_COLOR(host.pixel(button, fillPoint), rest);
}

void ButtonsTests::disabledButtonIsDashed()
{
    for (auto scheme : {QuendaColorScheme::light, QuendaColorScheme::dark}) {
        SchemeScope scope(scheme);
        TestHost host;
        auto *button = new QuendaButton(QStringLiteral("Flatten"), QuendaButtonKind::primary);
        // The button is disabled before it is placed. Even a primary button then draws the control
        // surface fill and muted text, but its weight stays at 600.
        button->setEnabled(false);
        host.place(button);
        QUENDA_COMPARE_COLOR(host.pixel(button, fillPoint), token(QuendaTheme::controlSurface()));
        QVERIFY(containsColor(host.grabImage(), rectIn(&host, button->label()), token(QuendaTheme::muted()), 12));
        QCOMPARE(button->font().weight(), 600);
        // Finding both the outline and the fill colour along the top edge shows that the outline
        // is dashed.
        const QList<QRgb> edge = topEdge(host, button);
        QVERIFY(edge.contains(token(QuendaTheme::controlBorder()).rgb()));
        QVERIFY(edge.contains(token(QuendaTheme::controlSurface()).rgb()));

        // The pointer changes nothing on a disabled button.
        hoverOver(button, {20, 15});
        QTest::mousePress(button, Qt::LeftButton, {}, {20, 15});
        // A press must not put a disabled button down, and the fill must stay as it was.
        QVERIFY(!button->isDown());
        QUENDA_COMPARE_COLOR(host.pixel(button, fillPoint), token(QuendaTheme::controlSurface()));
        QTest::mouseRelease(button, Qt::LeftButton, {}, {20, 15});
    }
}

void ButtonsTests::disabledAncestorDisables()
{
    TestHost host;
    auto *group = new QWidget;
    auto *button = new QuendaButton(QStringLiteral("Clear"), QuendaButtonKind::danger);
    button->setParent(group);
    host.place(group);
    group->resize(200, 60);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    // Disabling only the parent must disable the button and suppress clicked. After the parent is
    // enabled again, the next click counts.
    group->setEnabled(false);
    QVERIFY(!button->isEnabled());
    QUENDA_COMPARE_COLOR(host.pixel(button, fillPoint), token(QuendaTheme::controlSurface()));
    QTest::mouseClick(button, Qt::LeftButton, {}, {20, 15});
    QCOMPARE(clicked.count(), 0);
    group->setEnabled(true);
    QTest::mouseClick(button, Qt::LeftButton, {}, {20, 15});
    QCOMPARE(clicked.count(), 1);
}

void ButtonsTests::clickRunsTheAction()
{
    TestHost host;
    auto *button = new QuendaButton(QStringLiteral("Add"));
    host.place(button);
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    // A click 4 pixels in from the right edge, at mid height, emits clicked once.
    QTest::mouseClick(button, Qt::LeftButton, {}, {button->width() - 4, 15});
    QCOMPARE(clicked.count(), 1);
    // The rounded corner's outside is not part of the button.
    QTest::mouseClick(button, Qt::LeftButton, {}, {1, 1});
    QCOMPARE(clicked.count(), 1);
}

void ButtonsTests::labelWithAndWithoutIcon()
{
    TestHost host;
    auto *withIcon = new QuendaButtonLabel(QStringLiteral("Add PDFs"),
                                           new QuendaSymbolImage(QStringLiteral("plus"), 16, QSize(16, 16)));
    auto *titleOnly = new QuendaButtonLabel(QStringLiteral("Add PDFs"));
    host.place(withIcon, {10, 10});
    host.place(titleOnly, {10, 60});
    // The icon adds its 16-pixel width plus a 6-pixel gap to the width of the title-only label.
    QCOMPARE(withIcon->width(), titleOnly->width() + 16 + 6);
    QCOMPARE(withIcon->title(), QStringLiteral("Add PDFs"));
}

void ButtonsTests::iconButtonLooks_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("primary");
    QTest::addColumn<bool>("enabled");
    // There are five rows per scheme. The disabled row is also pressed, so it shows that the
    // disabled look wins over the pressed one.
    for (auto scheme : {QuendaColorScheme::light, QuendaColorScheme::dark}) {
        const char *name = scheme == QuendaColorScheme::light ? "light" : "dark";
        QTest::addRow("%s plain", name) << scheme << false << false << true;
        QTest::addRow("%s pressed", name) << scheme << true << false << true;
        QTest::addRow("%s primary", name) << scheme << false << true << true;
        QTest::addRow("%s pressed primary", name) << scheme << true << true << true;
        QTest::addRow("%s disabled pressed", name) << scheme << true << false << false;
    }
}

void ButtonsTests::iconButtonLooks()
{
    QFETCH(QuendaColorScheme, scheme);
    QFETCH(bool, pressed);
    QFETCH(bool, primary);
    QFETCH(bool, enabled);
    SchemeScope scope(scheme);
    TestHost host;
    auto *button = iconButton();
    button->setPressed(pressed);
    button->setPrimary(primary);
    button->setEnabled(enabled);
    host.place(button);
    QCOMPARE(button->size(), QSize(34, 30));

    // The fill follows a precedence: disabled gives the control surface, then pressed gives the
    // selection fill, then primary gives the accent, and anything else gives the control surface.
    // A pressed primary button therefore shows the selection fill.
    const QColor fill = !enabled  ? token(QuendaTheme::controlSurface())
                        : pressed ? token(QuendaTheme::fillSelection())
                        : primary ? token(QuendaTheme::fillAccent())
                                  : token(QuendaTheme::controlSurface());
    // Only an enabled primary button is outlined in the accent colour.
    const QColor border = enabled && primary ? token(QuendaTheme::fillAccent()) : token(QuendaTheme::controlBorder());
    QUENDA_COMPARE_COLOR(host.pixel(button, {3, 15}), fill);
    if (enabled) {
        QUENDA_COMPARE_COLOR(host.pixel(button, borderPoint), border);
    } else {
        const QList<QRgb> edge = topEdge(host, button);
        QVERIFY(edge.contains(border.rgb()));
        QVERIFY(edge.contains(fill.rgb()));
    }
    const QColor foreground = !enabled             ? token(QuendaTheme::muted())
                              : pressed || primary ? QColor(Qt::white)
                                                   : token(QuendaTheme::text());
    // The foreground is resolved for the scheme: muted when disabled, white when pressed or
    // primary, and the text colour otherwise.
    QCOMPARE(button->foregroundColor().resolved(scheme), foreground);

    if (!enabled)
        return;
    // Hover leaves the fill alone and changes the outline, to the text colour for primary buttons
    // and to muted for the others. A press then lays the hover token over the fill.
    hoverOver(button);
    QTRY_VERIFY(button->underMouse());
    QUENDA_COMPARE_COLOR(host.pixel(button, {3, 15}), fill);
    QUENDA_COMPARE_COLOR(host.pixel(button, borderPoint),
                         primary ? token(QuendaTheme::text()) : token(QuendaTheme::muted()));
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    QUENDA_COMPARE_COLOR(host.pixel(button, {3, 15}), composite(token(QuendaTheme::hover()), fill));
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
}

void ButtonsTests::iconButtonGroupCorners()
{
    TestHost host;
    const QList<QuendaGroupPosition> positions = {QuendaGroupPosition::alone, QuendaGroupPosition::leading,
                                                  QuendaGroupPosition::middle, QuendaGroupPosition::trailing};
    const QColor border = token(QuendaTheme::controlBorder());
    for (int i = 0; i < positions.size(); ++i) {
        auto *button = iconButton();
        button->setPosition(positions.at(i));
        // The buttons are placed 50 pixels apart along one row of the host.
        host.place(button, {10 + 50 * i, 10});
        // Middle and trailing buttons have a square left side, and middle and leading buttons a
        // square right side. 0,0 and 33,29 are the top-left and bottom-right pixels of the 34 by
        // 30 button.
        const bool squareLeft =
            positions.at(i) == QuendaGroupPosition::middle || positions.at(i) == QuendaGroupPosition::trailing;
        const bool squareRight =
            positions.at(i) == QuendaGroupPosition::middle || positions.at(i) == QuendaGroupPosition::leading;
        // A square corner's pixel is the outline; a round one lets the background through.
        QCOMPARE(sameColor(host.pixel(button, {0, 0}), border), squareLeft);
        QCOMPARE(sameColor(host.pixel(button, {33, 29}), border), squareRight);
        // Every button of a group keeps its outline on all four sides.
        QUENDA_COMPARE_COLOR(host.pixel(button, {33, 15}), border);
        QUENDA_COMPARE_COLOR(host.pixel(button, {0, 15}), border);
    }
}

void ButtonsTests::iconButtonTintAndDescriptions()
{
    auto *button = iconButton();
    TestHost host;
    host.place(button);
    // With no hint, the tooltip and the accessible name are both the name and the description is
    // empty. setHint then replaces the tooltip and fills in the description.
    QCOMPARE(button->toolTip(), QStringLiteral("Settings"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Settings"));
    QCOMPARE(button->accessibleDescription(), QString());
    button->setHint(QStringLiteral("Open the settings"));
    QCOMPARE(button->toolTip(), QStringLiteral("Open the settings"));
    QCOMPARE(button->accessibleDescription(), QStringLiteral("Open the settings"));

    // A pressed icon button is reported to accessibility as selected.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible);
    QVERIFY(!accessible->state().selected);
    button->setPressed(true);
    QVERIFY(accessible->state().selected);

    button->setTint(QuendaTheme::error());
    // The tint must set the foreground in both combinations tried: enabled and not primary, then
    // disabled and primary.
    for (bool enabled : {true, false}) {
        button->setEnabled(enabled);
        button->setPrimary(!enabled);
        QCOMPARE(button->foregroundColor(), QuendaTheme::error());
    }
}

void ButtonsTests::focusRing()
{
    for (auto scheme : {QuendaColorScheme::light, QuendaColorScheme::dark}) {
        SchemeScope scope(scheme);
        TestHost host;
        auto *first = new QuendaButton(QStringLiteral("First"));
        auto *ringed = new QuendaButton(QStringLiteral("Ringed"));
        quendaFocusRing(ringed);
        host.place(first, {20, 20});
        host.place(ringed, {20, 80});
        host.activateWindow();
        // Focus is set only after the host window has become active.
        QVERIFY(QTest::qWaitForWindowActive(&host));
        first->setFocus();
        const QColor background = token(QuendaTheme::background());
        // While the first button holds focus, the pixel 2 to the left of the ringed button is
        // background.
        QUENDA_COMPARE_COLOR(host.pixel(ringed, {-2, 15}), background);
        // The keyboard moves the focus onto the button: 2 points of `information`, 3 outside.
        QTest::keyClick(first, Qt::Key_Tab);
        QTRY_VERIFY(ringed->hasFocus());
        QTRY_VERIFY(sameColor(host.pixel(ringed, {-2, 15}), token(QuendaTheme::information())));
        QUENDA_COMPARE_COLOR(host.pixel(ringed, {-3, 15}), token(QuendaTheme::information()));
        QUENDA_COMPARE_COLOR(host.pixel(ringed, {-4, 15}), background);
        QUENDA_COMPARE_COLOR(host.pixel(ringed, {ringed->width() + 1, 15}), token(QuendaTheme::information()));
        // The ring takes no clicks.
        QSignalSpy clicked(ringed, &QAbstractButton::clicked);
        // The click goes to the host's window at the button's point 20,15, mapped into host
        // coordinates.
        QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, ringed->mapTo(&host, QPoint(20, 15)));
        QCOMPARE(clicked.count(), 1);
        first->setFocus();
        // Moving focus back to the first button must clear the ring.
        QTRY_VERIFY(sameColor(host.pixel(ringed, {-2, 15}), background));
    }
}

PAGREX_TEST_CLASS(ButtonsTests)

#include "ButtonsTests.moc"
