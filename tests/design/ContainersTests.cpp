/*
 * Qt Test cases for the container widgets: hairlines, section cards, single setting rows and the
 * row collections that stack them. Each test builds widgets, puts them into a TestHost with
 * place(), then checks geometry, fonts, colours read back from the host's pixels, accessibility
 * state or signal counts. Tests that depend on the colour scheme get a light and a dark row from
 * their _data function and open a SchemeScope before the host is built, so the widgets are created
 * under that scheme.
 */
#include "QtTestRegistry.h"
#include "TestHost.h"

#include <QuendaAppDesignSystem/buttons/QuendaButton.h>
#include <QuendaAppDesignSystem/containers/QuendaSectionCard.h>
#include <QuendaAppDesignSystem/containers/QuendaSettingRow.h>
#include <QuendaAppDesignSystem/containers/QuendaSettingRows.h>
#include <QuendaAppDesignSystem/form-controls/QuendaSwitch.h>
#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QAccessible>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Returns the first QuendaHairline among the row's descendants. findChild gives nullptr when there
// is none, and callers dereference the result directly, so every row passed in must own a
// hairline.
QuendaHairline *hairlineOf(QuendaSettingRow *row)
{
    return row->findChild<QuendaHairline *>();
}
} // namespace

class ContainersTests : public QObject
{
    Q_OBJECT

private slots:
    void hairlines();
    void cardHeader();
    void cardLooks_data();
    void cardLooks();
    void settingRowLayout();
    void selectedRowHighlight_data();
    void selectedRowHighlight();
    void highlightInsideACard();
    void tappingARow();
};

// A vertical hairline should take the full height of its horizontal row and be 1 wide; a
// horizontal one the full width of its column and 1 high. Each should paint in the colour token it
// was built with.
void ContainersTests::hairlines()
{
    TestHost host;
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    // Zero margins make the stretched length equal the container's size exactly, so the expected
    // 40 and 240 need no margin arithmetic.
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto *vertical = new QuendaHairline(true, QuendaTheme::line());
    rowLayout->addWidget(new QuendaText(QStringLiteral("left")));
    rowLayout->addWidget(vertical);
    rowLayout->addWidget(new QuendaText(QStringLiteral("right")));
    host.place(row, {10, 10});
    row->resize(200, 40);
    // QTRY_COMPARE polls because the layout applies the resize after place() has returned, not at
    // once.
    QTRY_COMPARE(vertical->height(), 40);
    QCOMPARE(vertical->width(), 1);

    auto *stack = new QWidget;
    auto *stackLayout = new QVBoxLayout(stack);
    stackLayout->setContentsMargins(0, 0, 0, 0);
    auto *horizontal = new QuendaHairline(false, QuendaTheme::error());
    stackLayout->addWidget(horizontal);
    host.place(stack, {10, 100});
    stack->resize(240, 20);
    QTRY_COMPARE(horizontal->width(), 240);
    QCOMPARE(horizontal->height(), 1);
    // Samples lie inside each hairline: the horizontal one at x 100 of its only row, the vertical
    // one at y 20 of its only column.
    QUENDA_COMPARE_COLOR(host.pixel(horizontal, {100, 0}), token(QuendaTheme::error()));
    QUENDA_COMPARE_COLOR(host.pixel(vertical, {0, 20}), token(QuendaTheme::line()));
}

// Pins the card header's metrics: 43 high, inset 17 on both sides, so a 300-wide card gives a
// 266-wide header. The title is 14 px DemiBold.
void ContainersTests::cardHeader()
{
    TestHost host;
    host.resize(600, 400);
    auto *plain = new QuendaSectionCard(QStringLiteral("General"), std::nullopt, new QuendaText(QStringLiteral("x")));
    plain->setFixedWidth(300);
    host.place(plain, {10, 10});
    QCOMPARE(plain->header()->height(), 43);
    QCOMPARE(plain->header()->x(), 17);
    QCOMPARE(plain->header()->width(), 300 - 34);
    const auto *title = plain->header()->findChild<QuendaText *>();
    QCOMPARE(title->mapTo(plain, QPoint(0, 0)).x(), 17);
    QCOMPARE(title->font().pixelSize(), 14);
    QCOMPARE(title->font().weight(), int(QFont::DemiBold));
    // The hairline stops 17 short of the card's sides, right below the header.
    const auto *line = plain->findChild<QuendaHairline *>();
    // Expected rectangle for a 300-wide card: x 17, y 44 (1 + 43), width 266, height 1.
    QCOMPARE(line->geometry(), QRect(17, 1 + 43, 300 - 34, 1));

    auto *trailing = new QuendaButton(QStringLiteral("Details"));
    auto *withImage = new QuendaSectionCard(QStringLiteral("About"), QStringLiteral("info.circle"),
                                            new QuendaText(QStringLiteral("x")), trailing);
    withImage->setFixedWidth(300);
    host.place(withImage, {10, 150});
    const auto *titleAfterImage = withImage->header()->findChild<QuendaText *>();
    // Giving an image name pushes the title right by 19 + 8, from 17 to 44.
    QCOMPARE(titleAfterImage->mapTo(withImage, QPoint(0, 0)).x(), 17 + 19 + 8);
    // A 30-point accessory is taller than the 23 points the header keeps for it.
    QCOMPARE(withImage->header()->height(), 30 + 20);
    // The point is the trailing accessory's right edge in card coordinates; it ends at 283, 17
    // short of the card's right side, matching the left inset.
    QCOMPARE(trailing->mapTo(withImage, QPoint(trailing->width(), 0)).x(), 300 - 17);
}

void ContainersTests::cardLooks_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::newRow("light") << QuendaColorScheme::light;
    QTest::newRow("dark") << QuendaColorScheme::dark;
}

// The card's inside at (8, 30) shows the card fill, column 0 shows the line colour as an outline,
// and (150, 44) hits the hairline under the header, the same y as in cardHeader. The title text
// colour must appear somewhere in the header, within a tolerance of 12.
void ContainersTests::cardLooks()
{
    QFETCH(QuendaColorScheme, scheme);
    // The scope is declared before the host, so it covers every widget in the test and lasts to
    // the end of the function.
    SchemeScope scope(scheme);
    TestHost host;
    auto *card = new QuendaSectionCard(QStringLiteral("General"), std::nullopt, new QuendaText(QStringLiteral("x")));
    card->setFixedWidth(300);
    host.place(card);
    QUENDA_COMPARE_COLOR(host.pixel(card, {8, 30}), token(QuendaTheme::card()));
    QUENDA_COMPARE_COLOR(host.pixel(card, {0, 30}), token(QuendaTheme::line()));
    QUENDA_COMPARE_COLOR(host.pixel(card, {150, 44}), token(QuendaTheme::line()));
    QVERIFY(containsColor(host.grabImage(), rectIn(&host, card->header()), token(QuendaTheme::text()), 12));
}

// Within a row collection, the first row hides its hairline and later rows show one across the
// full width. A label-only body is 46 high. A body with a value line is at least 46 high and
// starts at y 1, one point down.
void ContainersTests::settingRowLayout()
{
    TestHost host;
    // A null control is accepted; such a row has only texts in its body.
    auto *first = new QuendaSettingRow(QStringLiteral("Appearance"), std::nullopt, nullptr);
    auto *second = new QuendaSettingRow(QStringLiteral("Keep on top"), QStringLiteral("Float above other windows"),
                                        new QuendaSwitch(QStringLiteral("Keep on top")));
    auto *body = new QuendaSettingRows({first, second});
    body->setFixedWidth(320);
    host.place(body);
    QTRY_VERIFY(second->isVisible());

    QVERIFY(!hairlineOf(first)->isVisible());
    QVERIFY(hairlineOf(second)->isVisible());
    QCOMPARE(hairlineOf(second)->width(), 320);
    QCOMPARE(first->body()->height(), 46);
    QVERIFY(second->body()->height() >= 46);
    QCOMPARE(second->body()->y(), 1);

    // The test takes child 0 as the label and child 1 as the value; the expected count of 2 makes
    // sure both exist.
    const auto texts = second->body()->findChildren<QuendaText *>();
    QCOMPARE(texts.size(), 2);
    // Label and value stacked with no gap, the label at least 18 high and the value 15.
    QVERIFY(texts.at(0)->height() >= 18);
    QVERIFY(texts.at(1)->height() >= 15);
    // QRect::bottom() is top + height - 1, so adding 1 gives the first row below the label: no gap
    // and no overlap.
    QCOMPARE(texts.at(1)->y(), texts.at(0)->geometry().bottom() + 1);
    QCOMPARE(texts.at(0)->x(), 0);
    QCOMPARE(texts.at(0)->font().pixelSize(), 13);
    QCOMPARE(texts.at(1)->font().pixelSize(), 11);
    // The control sits at the trailing edge.
    QCOMPARE(second->control()->geometry().right(), 320 - 1);
    // With room to spare the value keeps to one line.
    QVERIFY(texts.at(1)->height() < 2 * QFontMetrics(texts.at(1)->font()).height());
    QCOMPARE(texts.at(1)->width(), texts.at(1)->sizeHint().width());

    // The same inside a card given its width after it was built.
    auto *selected =
        new QuendaSettingRow(QStringLiteral("Selected row"), QStringLiteral("Tap to toggle the highlight"), nullptr);
    auto *card = new QuendaSectionCard(QStringLiteral("General"), std::nullopt, new QuendaSettingRows({selected}));
    card->setFixedWidth(350);
    host.place(card, {10, 150});
    const auto cardTexts = selected->body()->findChildren<QuendaText *>();
    QTRY_COMPARE(cardTexts.at(1)->width(), cardTexts.at(1)->sizeHint().width());
    QVERIFY(cardTexts.at(1)->height() < 2 * QFontMetrics(cardTexts.at(1)->font()).height());
}

void ContainersTests::selectedRowHighlight_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::newRow("light") << QuendaColorScheme::light;
    QTest::newRow("dark") << QuendaColorScheme::dark;
}

// The highlight is the translucent selectionFill composited over the page background. It must
// extend 8 points past each side of the body at mid-height: -7 and 306 (299 + 7) are inside it, -9
// is outside. It must not change the body's size, and it must be reported as the accessible
// selected state.
void ContainersTests::selectedRowHighlight()
{
    QFETCH(QuendaColorScheme, scheme);
    SchemeScope scope(scheme);
    TestHost host;
    auto *plain = new QuendaSettingRow(QStringLiteral("Compact"), QStringLiteral("150 dpi"), nullptr);
    auto *selected = new QuendaSettingRow(QStringLiteral("High"), QStringLiteral("300 dpi"), nullptr);
    selected->setSelected(true);
    auto *body = new QuendaSettingRows({plain, selected});
    body->setFixedWidth(300);
    host.place(body, {40, 20});
    QTRY_VERIFY(selected->isVisible());

    const QColor background = token(QuendaTheme::background());
    const QColor highlight = composite(token(QuendaTheme::selectionFill()), background);
    const QPoint middle(0, selected->body()->height() / 2);
    // Reaches 8 points beyond both sides, not further.
    QUENDA_COMPARE_COLOR(host.pixel(selected->body(), middle + QPoint(-7, 0)), highlight);
    QUENDA_COMPARE_COLOR(host.pixel(selected->body(), middle + QPoint(299 + 7, 0)), highlight);
    QUENDA_COMPARE_COLOR(host.pixel(selected->body(), middle + QPoint(-9, 0)), background);
    QUENDA_COMPARE_COLOR(host.pixel(plain->body(), middle + QPoint(-7, 0)), background);
    QCOMPARE(selected->body()->size(), plain->body()->size());
    QVERIFY(QAccessible::queryAccessibleInterface(selected)->state().selected);
    QVERIFY(!QAccessible::queryAccessibleInterface(plain)->state().selected);

    selected->setSelected(false);
    // Polled because clearing the selection only schedules a repaint.
    QTRY_VERIFY(sameColor(host.pixel(selected->body(), middle + QPoint(-7, 0)), background));
}

// Inside a card the rows are 320 - 34 = 286 wide because of the card's two 17-point insets. The
// highlight then composites over the card colour. It still reaches 8 points past the row on each
// side and stops before -10.
void ContainersTests::highlightInsideACard()
{
    TestHost host;
    auto *first = new QuendaSettingRow(QStringLiteral("Appearance"), std::nullopt, nullptr);
    auto *selected = new QuendaSettingRow(QStringLiteral("High"), QStringLiteral("300 dpi"), nullptr);
    selected->setSelected(true);
    auto *card =
        new QuendaSectionCard(QStringLiteral("Output"), std::nullopt, new QuendaSettingRows({first, selected}));
    card->setFixedWidth(320);
    host.place(card);
    // Waits for the card's layout to give the rows their inset width before sampling pixels.
    QTRY_VERIFY(selected->body()->width() == 320 - 34);
    const QColor highlight = composite(token(QuendaTheme::selectionFill()), token(QuendaTheme::card()));
    const int middle = selected->body()->height() / 2;
    // Into the card's 17-point inset, 8 points beyond the row on both sides.
    QTRY_VERIFY(sameColor(host.pixel(selected->body(), {-7, middle}), highlight));
    QUENDA_COMPARE_COLOR(host.pixel(selected->body(), {selected->body()->width() + 6, middle}), highlight);
    QUENDA_COMPARE_COLOR(host.pixel(selected->body(), {40, middle}), highlight);
    QUENDA_COMPARE_COLOR(host.pixel(selected->body(), {-10, middle}), token(QuendaTheme::card()));
}

// A row emits tapped only after setTappable(true). Then a click on empty body space and a click
// landing on the label both count. A click on the row's own button emits clicked and leaves tapped
// unchanged.
void ContainersTests::tappingARow()
{
    TestHost host;
    auto *button = new QuendaButton(QStringLiteral("Send"));
    auto *row = new QuendaSettingRow(QStringLiteral("Feedback"), std::nullopt, button);
    row->setFirst(true);
    row->setFixedWidth(320);
    host.place(row);
    QSignalSpy tapped(row, &QuendaSettingRow::tapped);
    const QPoint emptySpace(200, row->body()->height() / 2);

    QTest::mouseClick(row->body(), Qt::LeftButton, {}, emptySpace);
    QCOMPARE(tapped.count(), 0);

    row->setTappable(true);
    QTest::mouseClick(row->body(), Qt::LeftButton, {}, emptySpace);
    QCOMPARE(tapped.count(), 1);
    // On the label text, too: delivered through the window, as a real click is.
    const QPoint onLabel = row->body()->mapTo(&host, QPoint(10, row->body()->height() / 2));
    // Sending the click to the window handle lets Qt route it to whatever child is under the
    // point, here the label text, rather than straight to the body.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, onLabel);
    QCOMPARE(tapped.count(), 2);
    // The control keeps its own clicks.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(tapped.count(), 2);
}

PAGREX_TEST_CLASS(ContainersTests)

#include "ContainersTests.moc"
