/*
 * Widget tests for the icon glyph table and icon font, the icon widget, status tags and choice
 * rows. Each test places widgets in a TestHost and checks their geometry, fonts and accessibility,
 * then grabs the host's image to compare pixels with theme tokens. The colour tests are
 * data-driven over light and dark schemes, and a SchemeScope holds each scheme for the length of
 * one test run. Panel paints the popover's panel colour behind choice rows, so their hover and
 * check-mark colours have a known backdrop. darkPixels counts the drawn pixels in a grabbed icon
 * frame.
 */
#include "QtTestRegistry.h"
#include "TestHost.h"

#include <ActivitySpinner.h>
#include <PagrexChoiceRow.h>
#include <PagrexStatusTag.h>
#include <PhosphorIcon.h>

#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaIconFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QRawFont>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
// The quality popover's panel, behind choice rows.
class Panel : public QWidget
{
protected:
    // Fills its whole rectangle with the panel token resolved for this widget; with layout margins
    // of 6, that colour also shows around the rows placed on it.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QuendaTheme::panel().resolved(this)); }
};

// Counts every pixel that sameColor, with a tolerance of 40, does not match to the background,
// whether lighter or darker. An 18 by 18 frame has 324 pixels, so the icon test's check of more
// than 10 needs at least 11 painted ones.
int darkPixels(const QImage &image, const QColor &background)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!sameColor(image.pixelColor(x, y), background, 40))
                ++count;
        }
    }
    return count;
}
} // namespace

class ViewsTests : public QObject
{
    Q_OBJECT

private slots:
    void glyphTable();
    void glyphsExistInTheFont();
    void iconFrameAndDrawing();
    void statusTagLayout();
    void statusTagColours_data();
    void statusTagColours();
    void statusTagLongTitle();
    void choiceRowLayout();
    void choiceRowHoverAndClick_data();
    void choiceRowHoverAndClick();
    void choiceRowWrapsItsDetail();
};

void ViewsTests::glyphTable()
{
    // Pins the table: 23 glyphs, sealCheck at index 3, sun last, and filePDF at code point 0xE702.
    // Inserting or reordering glyphs changes these values.
    QCOMPARE(PhosphorGlyphs::allCases.size(), size_t(23));
    QCOMPARE(PhosphorGlyphs::allCases[3], PhosphorGlyph::sealCheck);
    QCOMPARE(PhosphorGlyphs::allCases.back(), PhosphorGlyph::sun);
    QCOMPARE(PhosphorGlyphs::rawValue(PhosphorGlyph::filePDF), 0xE702u);
    // Each glyph must round-trip through its raw value, and fromRawValue must return nothing for
    // code points outside the table, such as 0xE000, 0 and 0xE13C.
    for (PhosphorGlyph glyph : PhosphorGlyphs::allCases)
        QCOMPARE(PhosphorGlyphs::fromRawValue(PhosphorGlyphs::rawValue(glyph)), std::optional<PhosphorGlyph>(glyph));
    QVERIFY(!PhosphorGlyphs::fromRawValue(0xE000));
    QVERIFY(!PhosphorGlyphs::fromRawValue(0));
    QVERIFY(!PhosphorGlyphs::fromRawValue(0xE13C));
}

void ViewsTests::glyphsExistInTheFont()
{
    // The family is checked twice, once as QFontInfo resolves it and once as the loaded raw font
    // reports it.
    const QFont font = QuendaIconFont::font(18);
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Phosphor"));
    const QRawFont raw = QRawFont::fromFont(font);
    QVERIFY(raw.isValid());
    QCOMPARE(raw.familyName(), QStringLiteral("Phosphor"));
    const QFontMetrics metrics(font);
    // Every code point must be present both in the raw font and by QFontMetrics; QVERIFY2 reports
    // a failing one in hex.
    for (PhosphorGlyph glyph : PhosphorGlyphs::allCases) {
        const char32_t codePoint = PhosphorGlyphs::rawValue(glyph);
        QVERIFY2(raw.supportsCharacter(codePoint), qPrintable(QString::number(codePoint, 16)));
        QVERIFY(metrics.inFontUcs4(codePoint));
    }
}

void ViewsTests::iconFrameAndDrawing()
{
    TestHost host;
    // Once placed, the icon built at 18 must have both a size and a size hint of 18 by 18.
    auto *icon = new PhosphorIcon(PhosphorGlyph::x, 18);
    icon->setColor(QuendaTheme::information());
    host.place(icon);
    QCOMPARE(icon->size(), QSize(18, 18));
    QCOMPARE(icon->sizeHint(), QSize(18, 18));
    // Only the icon's rectangle is cut from the host image, so the pixel checks see nothing but
    // the icon.
    const QImage image = host.grabImage().copy(rectIn(&host, icon));
    // A drawn pictogram, in its colour; a missing glyph would leave an empty frame or a box.
    QVERIFY(darkPixels(image, token(QuendaTheme::background())) > 10);
    QVERIFY(showsColor(image, image.rect(), token(QuendaTheme::information()), token(QuendaTheme::background()), 0.8));
    // The icon exposes an empty accessible name.
    QCOMPARE(QAccessible::queryAccessibleInterface(icon)->text(QAccessible::Name), QString());

    icon->setGlyph(PhosphorGlyph::plus);
    QCOMPARE(icon->glyph(), PhosphorGlyph::plus);
}

void ViewsTests::statusTagLayout()
{
    TestHost host;
    // The last argument is false, so the tag starts with its icon shown and its spinner hidden.
    auto *tag = new PagrexStatusTag(QStringLiteral("Ready"), PhosphorGlyph::clock, QuendaTone::information, false);
    host.place(tag);
    auto *icon = tag->findChild<PhosphorIcon *>(QStringLiteral("statusTagIcon"));
    auto *spinner = tag->findChild<ActivitySpinner *>(QStringLiteral("statusTagSpinner"));
    auto *title = tag->findChild<QuendaText *>(QStringLiteral("statusTagTitle"));
    QCOMPARE(tag->height(), 20);
    QVERIFY(icon->isVisible());
    QVERIFY(!spinner->isVisible());
    QCOMPARE(icon->size(), QSize(12, 12));
    QCOMPARE(icon->x(), 7);
    QCOMPARE(title->x(), 7 + 12 + 4);
    // Widths follow 7 of padding, the 12-point icon, a gap of 4, the title and 7 more of padding;
    // a title 30 wide gives a tag 60 wide.
    QCOMPARE(tag->width(), 7 + 12 + 4 + title->width() + 7);
    QCOMPARE(title->font().pixelSize(), 11);
    QCOMPARE(title->font().weight(), int(QFont::Medium));
    QCOMPARE(tag->accessibleName(), QStringLiteral("Ready"));

    // With progress shown, the spinner takes the icon's place at the same x and size, and the
    // height stays 20.
    tag->setShowsProgress(true);
    QVERIFY(spinner->isVisible());
    QVERIFY(!icon->isVisible());
    QCOMPARE(spinner->size(), QSize(12, 12));
    QCOMPARE(spinner->x(), 7);
    QCOMPARE(tag->height(), 20);
}

void ViewsTests::statusTagColours_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::addColumn<QuendaTone>("tone");
    QTest::addColumn<bool>("progress");
    // Gives eight rows, four tones for each scheme, named like "dark information spinner"; only
    // the information tone shows progress.
    for (auto scheme : {QuendaColorScheme::light, QuendaColorScheme::dark}) {
        const char *name = scheme == QuendaColorScheme::light ? "light" : "dark";
        QTest::addRow("%s success", name) << scheme << QuendaTone::success << false;
        QTest::addRow("%s warning", name) << scheme << QuendaTone::warning << false;
        QTest::addRow("%s information spinner", name) << scheme << QuendaTone::information << true;
        QTest::addRow("%s plain", name) << scheme << QuendaTone::plain << false;
    }
}

void ViewsTests::statusTagColours()
{
    QFETCH(QuendaColorScheme, scheme);
    QFETCH(QuendaTone, tone);
    QFETCH(bool, progress);
    SchemeScope scope(scheme);
    TestHost host;
    auto *tag = new PagrexStatusTag(QStringLiteral("Saved"), PhosphorGlyph::check, tone, progress);
    host.place(tag);
    // The expected colour is the tone resolved for the fetched scheme, the same scheme that the
    // SchemeScope applies.
    const QColor color = QuendaTones::color(tone).resolved(scheme);
    // Outline inside the tag's edges, no fill.
    QUENDA_COMPARE_COLOR(host.pixel(tag, {tag->width() / 2, 0}), color);
    QUENDA_COMPARE_COLOR(host.pixel(tag, {tag->width() / 2, 19}), color);
    QUENDA_COMPARE_COLOR(host.pixel(tag, {0, 10}), color);
    // Row 19 is the bottom edge of the 20-high tag, and x 0 is its left edge at mid height. At x 3
    // the pixel sits inside the outline yet still shows the background.
    QUENDA_COMPARE_COLOR(host.pixel(tag, {3, 10}), token(QuendaTheme::background()));
    const QImage image = host.grabImage();
    QVERIFY(containsColor(image, rectIn(&host, tag->findChild<QuendaText *>()), color, 30));
    // The static_cast gives both branches of the conditional the common type QWidget*.
    QWidget *pictogram =
        progress ? static_cast<QWidget *>(tag->findChild<ActivitySpinner *>()) : tag->findChild<PhosphorIcon *>();
    QVERIFY(showsColor(image, rectIn(&host, pictogram), color, token(QuendaTheme::background())));
}

void ViewsTests::statusTagLongTitle()
{
    TestHost host;
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString longTitle = QStringLiteral("Waiting for the previous file to finish");
    auto *tag = new PagrexStatusTag(longTitle, PhosphorGlyph::clock, QuendaTone::information, false);
    layout->addWidget(tag);
    layout->addStretch(1);
    host.place(row);
    // Squeezed by its row, the tag keeps its full width rather than cutting the title.
    row->resize(60, 40);
    // The row is squeezed to 60 wide, yet the tag must keep at least the title's advance at 11
    // pixels and weight 500, plus 30 for padding, icon and gap. QTRY waits for the layout to
    // settle after the resize.
    QTRY_VERIFY(tag->width() >=
                QFontMetrics(QuendaFont::system(11, 500)).horizontalAdvance(longTitle) + 7 + 12 + 4 + 7);
    QCOMPARE(tag->height(), 20);
}

void ViewsTests::choiceRowLayout()
{
    TestHost host;
    auto *panel = new Panel;
    auto *list = new QVBoxLayout(panel);
    list->setContentsMargins(6, 6, 6, 6);
    list->setSpacing(2);
    auto *selected = new PagrexChoiceRow(QStringLiteral("High"), QStringLiteral("300 dpi"), true);
    auto *plain = new PagrexChoiceRow(QStringLiteral("Compact"), QStringLiteral("150 dpi"), false);
    list->addWidget(selected);
    list->addWidget(plain);
    panel->setFixedWidth(300);
    host.place(panel);
    // The 300-wide panel minus margins of 6 on each side leaves 288 for each row.
    QTRY_COMPARE(selected->width(), 300 - 12);

    const auto title = [](PagrexChoiceRow *row) {
        return row->findChild<QuendaText *>(QStringLiteral("choiceRowTitle"));
    };
    const auto detail = [](PagrexChoiceRow *row) {
        return row->findChild<QuendaText *>(QStringLiteral("choiceRowDetail"));
    };
    // The invisible check mark keeps its 16 points and the 10 of spacing.
    QCOMPARE(title(selected)->x(), 12 + 16 + 10);
    QCOMPARE(title(plain)->x(), title(selected)->x());
    QCOMPARE(title(selected)->y(), 8);
    // geometry().bottom() is the title's last pixel row, so adding 1 gives the row just below it,
    // and the detail starts 2 further down.
    QCOMPARE(detail(selected)->y(), title(selected)->geometry().bottom() + 1 + 2);
    QCOMPARE(title(selected)->font().weight(), int(QFont::DemiBold));
    QCOMPARE(title(plain)->font().weight(), int(QFont::Normal));
    QCOMPARE(detail(plain)->font().pixelSize(), 12);
    auto *check = selected->findChild<PhosphorIcon *>(QStringLiteral("choiceRowCheck"));
    QVERIFY(check->isVisible());
    // The check mark sits in the row's padding of 12 across and 8 down, so the title starts at 12
    // + 16 + 10 = 38.
    QCOMPARE(check->geometry(), QRect(12, 8, 16, 16));
    QVERIFY(!plain->findChild<PhosphorIcon *>(QStringLiteral("choiceRowCheck"))->isVisible());
    QVERIFY(showsColor(host.grabImage(), rectIn(&host, check), token(QuendaTheme::information()),
                       token(QuendaTheme::panel())));

    // The accessible selected state follows the row's selection, including a later
    // setSelected(true). The accessible name joins the title and the detail with ", ".
    QVERIFY(QAccessible::queryAccessibleInterface(selected)->state().selected);
    QVERIFY(!QAccessible::queryAccessibleInterface(plain)->state().selected);
    QCOMPARE(selected->accessibleName(), QStringLiteral("High, 300 dpi"));
    plain->setSelected(true);
    QVERIFY(QAccessible::queryAccessibleInterface(plain)->state().selected);
}

void ViewsTests::choiceRowHoverAndClick_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::newRow("light") << QuendaColorScheme::light;
    QTest::newRow("dark") << QuendaColorScheme::dark;
}

void ViewsTests::choiceRowHoverAndClick()
{
    QFETCH(QuendaColorScheme, scheme);
    SchemeScope scope(scheme);
    TestHost host;
    auto *panel = new Panel;
    auto *list = new QVBoxLayout(panel);
    list->setContentsMargins(6, 6, 6, 6);
    auto *row = new PagrexChoiceRow(QStringLiteral("Balanced"), QStringLiteral("200 dpi"), false);
    list->addWidget(row);
    panel->setFixedWidth(300);
    host.place(panel);
    QTRY_COMPARE(row->width(), 288);
    // A point 20 from the right edge at mid height, to the right of both texts, so the only thing
    // painted there is the row's background.
    const QPoint empty(row->width() - 20, row->height() / 2);
    const QColor panelColor = token(QuendaTheme::panel());
    QUENDA_COMPARE_COLOR(host.pixel(row, empty), panelColor);

    hoverOver(row, empty);
    QTRY_VERIFY(row->underMouse());
    // While the row is hovered, the expected colour is the hover token composited onto the panel
    // colour.
    QUENDA_COMPARE_COLOR(host.pixel(row, empty), composite(token(QuendaTheme::hover()), panelColor));

    QSignalSpy clicked(row, &QAbstractButton::clicked);
    // Empty space right of the texts, and a corner of the padding, both count.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, row->mapTo(&host, empty));
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, row->mapTo(&host, QPoint(1, 1)));
    // Both clicks emit clicked, including the one at (1, 1) in the corner of the padding.
    QCOMPARE(clicked.count(), 2);

    // The mouse is moved to a host point that the next check requires to lie outside the row; the
    // pixel must then go back to the panel colour.
    QTest::mouseMove(&host, {470, 310});
    QTRY_VERIFY(!row->underMouse());
    QUENDA_COMPARE_COLOR(host.pixel(row, empty), panelColor);
}

void ViewsTests::choiceRowWrapsItsDetail()
{
    TestHost host;
    auto *panel = new Panel;
    auto *list = new QVBoxLayout(panel);
    list->setContentsMargins(6, 6, 6, 6);
    auto *shortRow = new PagrexChoiceRow(QStringLiteral("High"), QStringLiteral("300 dpi"), true);
    auto *longRow = new PagrexChoiceRow(
        QStringLiteral("Compact"),
        QStringLiteral("150 dpi and JPEG quality 65: the smallest files, for sharing by mail, where text may soften"),
        false);
    list->addWidget(shortRow);
    list->addWidget(longRow);
    panel->setFixedWidth(300);
    host.place(panel);
    // As a popover of fixed width does: the height follows the width.
    panel->resize(300, panel->heightForWidth(300));
    QTRY_COMPARE(longRow->width(), 288);
    // The long row must be at least one detail line taller than the short one, measured at 12
    // pixels and weight 400, which shows that its detail wrapped.
    QVERIFY(longRow->height() >= shortRow->height() + QFontMetrics(QuendaFont::system(12, 400)).height());
    auto *detail = longRow->findChild<QuendaText *>(QStringLiteral("choiceRowDetail"));
    // Since right() is the last pixel column, right() below 277 keeps the detail within 276, which
    // is the row's 288 minus its right padding of 12.
    QVERIFY(detail->geometry().right() < 288 - 12 + 1);
    // The detail's height must match its height for its own width, so no wrapped line is cut off.
    QCOMPARE(detail->height(), detail->heightForWidth(detail->width()));
    // The check mark column stays aligned with the first line.
    QCOMPARE(longRow->findChild<PhosphorIcon *>()->y(), 8);
}

PAGREX_TEST_CLASS(ViewsTests)

#include "ViewsTests.moc"
