/*
 * Checks the pipeline tab strip at two levels. The pure helpers that pick a keyboard target, share
 * out tab widths and size a tab's parts are driven by data rows. The widgets are then placed in a
 * TestHost and probed through geometry, sampled pixels, signals and the accessibility tree. Every
 * widget test builds its strip from sampleTabs(), so the ids, the order and which tab can close
 * are the same in each test. When the strip emits a close or move request, the test plays the
 * owner: it rebuilds the list and hands it back through setTabs().
 */
#include "QtTestRegistry.h"
#include "TestHost.h"

#include <QuendaAppDesignSystem/pipeline-tab/QuendaPipelineBadgeView.h>
#include <QuendaAppDesignSystem/pipeline-tab/QuendaPipelineCloseButton.h>
#include <QuendaAppDesignSystem/pipeline-tab/QuendaPipelineTabItem.h>
#include <QuendaAppDesignSystem/pipeline-tab/QuendaTabContents.h>
#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineNavigation.h>
#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineTabWidths.h>
#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineTabs.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QAccessible>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

// QTest::addColumn needs each column type known to the meta-type system, so these types can serve
// as data-row columns.
Q_DECLARE_METATYPE(QuendaPipelineNavigation)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<qreal>)

namespace {
// Three tabs in the order import, review, export. Only import carries false in the last field, and
// the tests treat it as the one tab that cannot close. Review has no symbol, and the last two
// carry badges.
QList<QuendaPipelineTab> sampleTabs()
{
    return {
        {QStringLiteral("import"), QStringLiteral("Import"), QStringLiteral("folder"), std::nullopt, false},
        {QStringLiteral("review"), QStringLiteral("Review"), std::nullopt, QuendaPipelineBadge::count(3, true), true},
        {QStringLiteral("export"), QStringLiteral("Export"), QStringLiteral("doc"), QuendaPipelineBadge::locked(),
         true},
    };
}

// Keeps the tabs' order, so that a move can be checked as a whole list of ids.
QStringList ids(const QList<QuendaPipelineTab> &tabs)
{
    QStringList result;
    for (const QuendaPipelineTab &tab : tabs)
        result.append(tab.id);
    return result;
}

// What an owner does with a move request: the dragged tab takes the target's place.
QList<QuendaPipelineTab> moved(QList<QuendaPipelineTab> tabs, const QString &dragged, const QString &target)
{
    // Both ids must be in the list, since their indexes are used directly. For example, on import,
    // review, export, moving "import" onto "review" is move(0, 1), which gives review, import,
    // export. That is the order reorderByDragging expects after the first drag enter.
    const QStringList order = ids(tabs);
    tabs.move(order.indexOf(dragged), order.indexOf(target));
    return tabs;
}

bool near(const QList<qreal> &actual, const QList<qreal> &expected)
{
    if (actual.size() != expected.size())
        return false;
    for (int i = 0; i < actual.size(); ++i) {
        if (qAbs(actual.at(i) - expected.at(i)) > 0.05)
            return false;
    }
    return true;
}
} // namespace

class PipelineTabsTests : public QObject
{
    Q_OBJECT

private slots:
    void navigationTargets_data();
    void navigationTargets();
    void widthAllocation_data();
    void widthAllocation();
    void contentsWidths_data();
    void contentsWidths();
    void stripLayoutAndLooks_data();
    void stripLayoutAndLooks();
    void narrowStripShrinksTabs();
    void clickingSelects();
    void keyboardMoves();
    void deleteClosesOnlyClosableTabs();
    void closeButton();
    void reorderByDragging();
    void badges();
    void accessibility();
};

// With a positive count, left and right wrap at the ends, and home and end go to 0 and count - 1.
// A single tab's only target is itself. With no tabs, or a negative count, there is no target at
// all (an empty optional).
void PipelineTabsTests::navigationTargets_data()
{
    QTest::addColumn<QuendaPipelineNavigation>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("count");
    QTest::addColumn<std::optional<int>>("target");
    QTest::newRow("left from first wraps") << QuendaPipelineNavigation::left << 0 << 3 << std::optional<int>(2);
    QTest::newRow("left") << QuendaPipelineNavigation::left << 2 << 3 << std::optional<int>(1);
    QTest::newRow("right from last wraps") << QuendaPipelineNavigation::right << 2 << 3 << std::optional<int>(0);
    QTest::newRow("right") << QuendaPipelineNavigation::right << 0 << 3 << std::optional<int>(1);
    QTest::newRow("home") << QuendaPipelineNavigation::home << 2 << 3 << std::optional<int>(0);
    QTest::newRow("end") << QuendaPipelineNavigation::end << 0 << 3 << std::optional<int>(2);
    QTest::newRow("single tab") << QuendaPipelineNavigation::right << 0 << 1 << std::optional<int>(0);
    QTest::newRow("no tabs") << QuendaPipelineNavigation::home << 0 << 0 << std::optional<int>();
    QTest::newRow("negative count") << QuendaPipelineNavigation::left << 0 << -1 << std::optional<int>();
}

void PipelineTabsTests::navigationTargets()
{
    QFETCH(QuendaPipelineNavigation, key);
    QFETCH(int, from);
    QFETCH(int, count);
    QFETCH(std::optional<int>, target);
    // Compares the optionals whole, so a row that expects no target fails if any index comes back.
    QCOMPARE(QuendaPipelineNavigations::target(key, from, count), target);
}

// Each row gives the natural widths, the room available, the expected widths and the per-tab
// floors. An empty floors list leaves only the 44-point minimum in force. The gap between tabs is
// 2, which is the third argument passed at the call below.
void PipelineTabsTests::widthAllocation_data()
{
    QTest::addColumn<QList<qreal>>("natural");
    QTest::addColumn<std::optional<qreal>>("room");
    QTest::addColumn<QList<qreal>>("widths");
    QTest::addColumn<QList<qreal>>("floors");
    // Without a room value the natural widths come back untouched, however wide they are.
    QTest::newRow("no room given") << QList<qreal>{100, 100} << std::optional<qreal>() << QList<qreal>{100, 100}
                                   << QList<qreal>{};
    QTest::newRow("fits") << QList<qreal>{100, 60} << std::optional<qreal>(200) << QList<qreal>{100, 60}
                          << QList<qreal>{};
    // needed 264, shrinkable 78 + 78 + 38 = 194, ratio 64 / 194
    QTest::newRow("shrinks proportionally") << QList<qreal>{100, 100, 60} << std::optional<qreal>(200)
                                            << QList<qreal>{74.268, 74.268, 47.464} << QList<qreal>{};
    // The 44-point minimum wins even when it leaves the tabs wider than the room: 44 + 2 + 44 = 90
    // against a room of 40.
    QTest::newRow("never below 44") << QList<qreal>{50, 50} << std::optional<qreal>(40) << QList<qreal>{44, 44}
                                    << QList<qreal>{};
    // The tabs need 100 + 2 + 100 = 202 against a room of 201.5. An excess of only half a point
    // leaves the natural widths as they are.
    QTest::newRow("exactly half a point over")
        << QList<qreal>{100, 100} << std::optional<qreal>(201.5) << QList<qreal>{100, 100} << QList<qreal>{};
    QTest::newRow("empty") << QList<qreal>{} << std::optional<qreal>(10) << QList<qreal>{} << QList<qreal>{};
    // Tabs narrower than 44 are raised to it, even though that widens them past the room.
    QTest::newRow("nothing to give") << QList<qreal>{20, 20} << std::optional<qreal>(10) << QList<qreal>{44, 44}
                                     << QList<qreal>{};
    // The third tab's symbol and badge take 58: it holds there, and the others give up the
    // rest, 200 - 4 - 58 = 138 between them.
    QTest::newRow("a tab holds at its floor") << QList<qreal>{100, 100, 60} << std::optional<qreal>(200)
                                              << QList<qreal>{69, 69, 58} << QList<qreal>{30, 30, 58};
    // When the floors alone (90 + 2 + 80) exceed the room of 100, the floors are returned as they
    // are and the strip overflows.
    QTest::newRow("every tab at its floor overflows")
        << QList<qreal>{100, 100} << std::optional<qreal>(100) << QList<qreal>{90, 80} << QList<qreal>{90, 80};
}

void PipelineTabsTests::widthAllocation()
{
    QFETCH(QList<qreal>, natural);
    QFETCH(std::optional<qreal>, room);
    QFETCH(QList<qreal>, widths);
    QFETCH(QList<qreal>, floors);
    // The third argument, 2, is the gap between tabs that the rows' arithmetic counts (200 - 4 for
    // three tabs).
    const QList<qreal> actual = QuendaPipelineTabWidths::allocate(natural, room, 2, floors);
    // QList::value returns 0 for a missing index, so the failure message can be built even for the
    // empty and two-tab rows.
    QVERIFY2(near(actual, widths),
             qPrintable(QString::number(actual.value(0)) + QLatin1Char(' ') + QString::number(actual.value(2))));
}

void PipelineTabsTests::contentsWidths_data()
{
    // Each row gives the natural widths of the tab's parts, whether it has a close button, the
    // width proposed for the contents, and the width each part gets.
    QTest::addColumn<QList<qreal>>("natural");
    QTest::addColumn<bool>("hasClose");
    QTest::addColumn<std::optional<qreal>>("proposed");
    QTest::addColumn<QList<qreal>>("widths");
    // icon, title, badge, close; natural total 18 + 60 + 18 + 20 + 3 * 7 = 137
    const QList<qreal> natural = {18, 60, 18, 16};
    // With no proposed width each part keeps its natural width, except the close button's 16,
    // which takes a 20-point slot.
    QTest::newRow("close slot is 20") << natural << true << std::optional<qreal>() << QList<qreal>{18, 60, 18, 20};
    QTest::newRow("fits") << natural << true << std::optional<qreal>(137) << QList<qreal>{18, 60, 18, 20};
    // The parts plus three 7-point gaps must equal the proposed width: 18 + 30 + 18 + 13 + 21 =
    // 100. The symbol and badge keep their 18 while the title and the close slot shrink.
    QTest::newRow("title gives way") << natural << true << std::optional<qreal>(100) << QList<qreal>{18, 30, 18, 13};
    // 18 + 0 + 18 + 13 + 21 = 70: the title is gone entirely before the close slot goes below 13.
    QTest::newRow("title gone") << natural << true << std::optional<qreal>(70) << QList<qreal>{18, 0, 18, 13};
    // Narrower still, the close slot drops to 0 as well, leaving only the symbol and badge at full
    // size.
    QTest::newRow("close collapses") << natural << true << std::optional<qreal>(60) << QList<qreal>{18, 0, 18, 0};
    // Without a close button only two parts remain, and the title takes 40 - 7 = 33.
    QTest::newRow("not closable") << QList<qreal>{0, 60} << false << std::optional<qreal>(40) << QList<qreal>{0, 33};
}

void PipelineTabsTests::contentsWidths()
{
    QFETCH(QList<qreal>, natural);
    QFETCH(bool, hasClose);
    QFETCH(std::optional<qreal>, proposed);
    QFETCH(QList<qreal>, widths);
    QCOMPARE(QuendaTabContents::widths(natural, hasClose, proposed), widths);
}

void PipelineTabsTests::stripLayoutAndLooks_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::newRow("light") << QuendaColorScheme::light;
    QTest::newRow("dark") << QuendaColorScheme::dark;
}

void PipelineTabsTests::stripLayoutAndLooks()
{
    QFETCH(QuendaColorScheme, scheme);
    // The scope object lives for the whole test, so every token and pixel below is taken under the
    // same scheme.
    SchemeScope scope(scheme);
    TestHost host;
    // Review is selected, so the selected and unselected looks can both be checked on one strip.
    auto *strip = new QuendaPipelineTabs(sampleTabs(), QStringLiteral("review"));
    host.place(strip);
    QCOMPARE(strip->height(), 34);
    auto *import = strip->item(QStringLiteral("import"));
    auto *review = strip->item(QStringLiteral("review"));
    QCOMPARE(import->height(), 34);
    // right() is the last pixel inside import, so right() + 1 is the first pixel past it, and then
    // comes the 2-point gap.
    QCOMPARE(review->x(), import->geometry().right() + 1 + 2);
    // Natural width: 13 + icon 18 + 7 + title + 9.
    QCOMPARE(import->width(), 13 + 18 + 7 + import->titleText()->sizeHint().width() + 9);
    // Only the selected tab's title is drawn DemiBold, and the others use Normal weight.
    QCOMPARE(review->titleText()->font().weight(), int(QFont::DemiBold));
    QCOMPARE(import->titleText()->font().weight(), int(QFont::Normal));

    const QColor background = token(QuendaTheme::background());
    // The selected tab is filled with `background` and outlined in `line`, open at the bottom.
    QUENDA_COMPARE_COLOR(host.pixel(review, {review->width() / 2, 0}), token(QuendaTheme::line()));
    QUENDA_COMPARE_COLOR(host.pixel(review, {0, 25}), token(QuendaTheme::line()));
    // The bottom row (y 33 of a 34-point tab) shows the background rather than the outline,
    // because the selected tab's outline is open at the bottom.
    QUENDA_COMPARE_COLOR(host.pixel(review, {5, 33}), background);
    QCOMPARE(review->foregroundColor().resolved(scheme), token(QuendaTheme::text()));
    // Unselected: a fainter outline, `muted` text; under the pointer `hover` and `text`.
    QUENDA_COMPARE_COLOR(host.pixel(import, {0, 25}),
                         composite(token(QuendaTheme::line().withOpacity(0.8)), background));
    QCOMPARE(import->foregroundColor().resolved(scheme), token(QuendaTheme::muted()));
    hoverOver(import, {5, 20});
    // Hover state arrives through events, so the test waits for underMouse() before sampling.
    QTRY_VERIFY(import->underMouse());
    QUENDA_COMPARE_COLOR(host.pixel(import, {5, 20}), composite(token(QuendaTheme::hover()), background));
    QCOMPARE(import->foregroundColor().resolved(scheme), token(QuendaTheme::text()));
}

void PipelineTabsTests::narrowStripShrinksTabs()
{
    TestHost host;
    auto *strip = new QuendaPipelineTabs(sampleTabs(), QStringLiteral("import"));
    host.place(strip);
    // The width the strip took when placed, before any squeeze.
    const int natural = strip->width();
    strip->resize(natural - 60, 34);
    // Waits for layout: after the 60-point squeeze, the last tab must end inside the narrower
    // strip.
    QTRY_VERIFY(strip->item(QStringLiteral("export"))->geometry().right() < natural - 60);
    int total = 0;
    for (const QString &id : ids(sampleTabs()))
        total += strip->item(id)->width();
    // The three tab widths plus their two 2-point gaps should fill the new width, within 2 points
    // for rounding.
    QVERIFY(qAbs(total + 2 * 2 - (natural - 60)) <= 2);
    // However narrow, a tab keeps 44 points, and its symbol, badge and close button whole
    // within it: only the title gives way.
    strip->resize(60, 34);
    // At 60 points the tabs can no longer fit, so the strip overflows past its own width.
    QTRY_VERIFY(strip->item(QStringLiteral("export"))->geometry().right() > 60);
    for (const QString &id : ids(sampleTabs())) {
        QWidget *tab = strip->item(id);
        QVERIFY(tab->width() >= 44);
        // Only direct children are checked, and the QuendaText title is skipped, since the title
        // is the one part allowed to give way.
        for (QWidget *part : tab->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (part->isVisible() && part->width() > 0 && !part->inherits("QuendaText"))
                QVERIFY2(tab->rect().contains(part->geometry()),
                         qPrintable(id + " " + part->metaObject()->className()));
        }
    }
}

void PipelineTabsTests::clickingSelects()
{
    TestHost host;
    auto *strip = new QuendaPipelineTabs(sampleTabs(), QStringLiteral("import"));
    host.place(strip);
    QSignalSpy selected(strip, &QuendaPipelineTabs::selectionChanged);
    auto *exportTab = strip->item(QStringLiteral("export"));
    // The click is sent to the window at the export tab's (8, 17) mapped into host coordinates, so
    // it goes through the normal mouse path.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, exportTab->mapTo(&host, QPoint(8, 17)));
    QCOMPARE(strip->selection(), QStringLiteral("export"));
    // Exactly one selectionChanged for one click.
    QCOMPARE(selected.count(), 1);
    QVERIFY(exportTab->isSelected());
    QVERIFY(!strip->item(QStringLiteral("import"))->isSelected());
    // Only the selected tab takes keyboard focus.
    QCOMPARE(exportTab->focusPolicy(), Qt::TabFocus);
    // Only the selected tab accepts focus, so Tab enters the strip once rather than once per tab.
    QCOMPARE(strip->item(QStringLiteral("import"))->focusPolicy(), Qt::NoFocus);
}

void PipelineTabsTests::keyboardMoves()
{
    TestHost host;
    auto *strip = new QuendaPipelineTabs(sampleTabs(), QStringLiteral("export"));
    host.place(strip);
    // The window must be active before setFocus takes effect, and so before keys reach the tab.
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    strip->item(QStringLiteral("export"))->setFocus();
    QTRY_VERIFY(strip->item(QStringLiteral("export"))->hasFocus());

    // From export: Right wraps to import, then goes on to review. End jumps to export and Home to
    // import. Left from import wraps back to export.
    const QList<QPair<Qt::Key, QString>> steps = {
        {Qt::Key_Right, QStringLiteral("import")}, // wraps from the last to the first
        {Qt::Key_Right, QStringLiteral("review")}, {Qt::Key_End, QStringLiteral("export")},
        {Qt::Key_Home, QStringLiteral("import")},  {Qt::Key_Left, QStringLiteral("export")},
    };
    for (const auto &[key, expected] : steps) {
        // Focus moves to each newly selected tab, so every key goes to whichever widget has focus
        // now rather than to a fixed tab.
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(strip->selection(), expected);
        QTRY_VERIFY(strip->item(expected)->hasFocus());
    }
    // The focus ring: 2 points of `information` outside the focused tab.
    auto *focused = strip->item(QStringLiteral("export"));
    // A 4-point-wide strip to the left of the tab, 10 points down from its top, covers the 2-point
    // ring that is drawn outside the tab.
    const QRect leftOfTab(rectIn(&host, focused).topLeft() + QPoint(-4, 10), QSize(4, 10));
    QTRY_VERIFY(
        showsColor(host.grabImage(), leftOfTab, token(QuendaTheme::information()), token(QuendaTheme::background())));
    strip->item(QStringLiteral("export"))->clearFocus();
    // Clearing focus must remove the ring, so the same strip no longer shows the information
    // colour.
    QTRY_VERIFY(
        !showsColor(host.grabImage(), leftOfTab, token(QuendaTheme::information()), token(QuendaTheme::background())));
}

void PipelineTabsTests::deleteClosesOnlyClosableTabs()
{
    TestHost host;
    auto *strip = new QuendaPipelineTabs(sampleTabs(), QStringLiteral("import"));
    host.place(strip);
    QSignalSpy closed(strip, &QuendaPipelineTabs::closeRequested);
    auto *import = strip->item(QStringLiteral("import"));
    // Not closable: the key goes on to whoever handles it next.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(import, &del);
    // The event is left unaccepted, so it can travel on to the parent. No close request is emitted
    // for the tab that cannot close.
    QVERIFY(!del.isAccepted());
    QCOMPARE(closed.count(), 0);

    strip->setSelection(QStringLiteral("review"));
    auto *review = strip->item(QStringLiteral("review"));
    // Delete and Backspace each close, and each is accepted.
    for (Qt::Key key : {Qt::Key_Delete, Qt::Key_Backspace}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(review, &press);
        QVERIFY(press.isAccepted());
    }
    // The final true marks an auto-repeated press, which still requests a close. The count is
    // therefore 3: Delete, Backspace and the repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(review, &repeat);
    QCOMPARE(closed.count(), 3);
    // The request carries the closing tab's id as its first argument.
    QCOMPARE(closed.first().first().toString(), QStringLiteral("review"));

    // The owner closes it; the strip follows.
    QList<QuendaPipelineTab> tabs = sampleTabs();
    // Index 1 is review in sampleTabs().
    tabs.removeAt(1);
    strip->setTabs(tabs);
    QTRY_VERIFY(!strip->item(QStringLiteral("review")));
    // With review gone, export follows import directly: right() + 1 and then the 2-point gap,
    // which makes + 3.
    QTRY_COMPARE(strip->item(QStringLiteral("export"))->x(),
                 strip->item(QStringLiteral("import"))->geometry().right() + 3);

    // The focus stays in the strip, on the tab its owner selects in the closed one's place,
    // rather than passing on to the next control (here another strip).
    auto *next = new QuendaPipelineTabs(sampleTabs(), QStringLiteral("review"));
    // A second strip below the first gives focus another place it could move to.
    host.place(next, {20, 80});
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // Plays the owner. It drops the closed tab, selects the first remaining tab while the closing
    // one is still listed, and only then installs the shorter list.
    QObject::connect(strip, &QuendaPipelineTabs::closeRequested, strip, [strip](const QString &id) {
        QList<QuendaPipelineTab> left = strip->tabs();
        left.removeIf([&id](const QuendaPipelineTab &tab) { return tab.id == id; });
        strip->setSelection(left.first().id);
        strip->setTabs(left);
    });
    strip->setSelection(QStringLiteral("export"));
    strip->item(QStringLiteral("export"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTRY_VERIFY(!strip->item(QStringLiteral("export")));
    // Import is the first remaining tab, the one the owner selected, and it now holds focus.
    QCOMPARE(QApplication::focusWidget(), strip->item(QStringLiteral("import")));
}

void PipelineTabsTests::closeButton()
{
    TestHost host;
    auto *strip = new QuendaPipelineTabs(sampleTabs(), QStringLiteral("review"));
    host.place(strip);
    QSignalSpy closed(strip, &QuendaPipelineTabs::closeRequested);
    auto *exportTab = strip->item(QStringLiteral("export"));
    auto *close = exportTab->closeButton();
    QCOMPARE(close->size(), QSize(20, 20));
    // The button's right edge sits 9 points inside the tab, the same trailing padding as in the
    // natural width formula.
    QCOMPARE(close->geometry().right(), exportTab->width() - 9 - 1);
    // Invisible on an unselected tab until the pointer is over it, but still clickable.
    const QColor background = token(QuendaTheme::background());
    const QRect closeRect = rectIn(&host, close);
    // Before hover, the button area on an unselected tab shows no muted glyph over the background.
    QVERIFY(!showsColor(host.grabImage(), closeRect, token(QuendaTheme::muted()), background, 0.5));
    hoverOver(exportTab, {10, 17});
    QTRY_VERIFY(close->isShown());
    // Under the pointer, the tab is filled with the hover colour over the background, so the glyph
    // is looked for against that fill.
    const QColor tabFill = composite(token(QuendaTheme::hover()), background);
    QVERIFY(showsColor(host.grabImage(), closeRect, token(QuendaTheme::muted()), tabFill, 0.5));
    // Clicked on the button itself, so the close request does not depend on the tab's own mouse
    // handling.
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().first().toString(), QStringLiteral("export"));
    // The accessible name joins "Close" with the tab's title.
    QCOMPARE(close->accessibleName(), QStringLiteral("Close Export"));
    // The selected tab always shows its close button; a tab that cannot close has none.
    QVERIFY(strip->item(QStringLiteral("review"))->closeButton()->isShown());
    // Import cannot close, so its button is not visible at all, not merely undrawn as on an
    // unselected closable tab.
    QVERIFY(!strip->item(QStringLiteral("import"))->closeButton()->isVisible());
}

void PipelineTabsTests::reorderByDragging()
{
    TestHost host;
    auto *strip = new QuendaPipelineTabs(sampleTabs(), QStringLiteral("import"));
    host.place(strip);
    auto *import = strip->item(QStringLiteral("import"));
    // Reordering is off by default, and a tab takes drops only once it is turned on.
    QVERIFY(!import->acceptDrops());
    strip->setReorderable(true);
    QVERIFY(import->acceptDrops());
    QList<QStringList> orders;
    // Plays the owner: it applies each move at once and records the resulting order, so each drag
    // enter can be checked.
    connect(strip, &QuendaPipelineTabs::moveRequested, strip,
            [strip, &orders](const QString &dragged, const QString &target) {
                strip->setTabs(moved(strip->tabs(), dragged, target));
                orders.append(ids(strip->tabs()));
            });
    // The window system carries the drag (the headless platform has none): this test plays
    // its part, delivering the drag's events to the tabs the pointer passes over.
    QMimeData mime;
    // The payload is plain text, which is the only format the tabs take (checked at the end).
    mime.setText(QStringLiteral("import"));
    // Delivers a drag-enter at (10, 17) on the named tab and reports whether it was accepted.
    const auto dragOver = [&](const QString &id) {
        QDragEnterEvent enter(QPoint(10, 17), Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(strip->item(id), &enter);
        return enter.isAccepted();
    };
    // Emitting the tab's signal directly stands in for a real drag start, which the headless
    // platform cannot begin.
    emit import->dragStarted();
    QCOMPARE(strip->draggedID(), QStringLiteral("import"));
    // Entering the tab being dragged changes nothing.
    QVERIFY(dragOver(QStringLiteral("import")));
    QVERIFY(orders.isEmpty());
    // Live: each tab the drag enters takes the dragged tab's place at once.
    QVERIFY(dragOver(QStringLiteral("review")));
    // Review was entered, so import takes its place: move(0, 1).
    QCOMPARE(orders.last(), QStringList({"review", "import", "export"}));
    QVERIFY(dragOver(QStringLiteral("export")));
    // Import is now at 1 and export at 2, so entering export gives review, export, import.
    QCOMPARE(orders.last(), QStringList({"review", "export", "import"}));
    // The widget of the dragged tab stays, so the drag it started goes on.
    QCOMPARE(strip->item(QStringLiteral("import")), import);
    QDropEvent drop(QPointF(10, 17), Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(import, &drop);
    // The drop is accepted and ends the drag, so no dragged id remains afterwards.
    QVERIFY(drop.isAccepted());
    QVERIFY(!strip->draggedID());
    // Waits for layout to put import after export on screen.
    QTRY_VERIFY(import->x() > strip->item(QStringLiteral("export"))->x());
    // With no drag of a tab under way, a text dropped over a tab moves nothing.
    QVERIFY(dragOver(QStringLiteral("review")));
    // Still two orders: the enter is accepted, but with no drag under way no move is requested.
    QCOMPARE(orders.size(), 2);
    // Only text is taken.
    QMimeData image;
    image.setImageData(QImage(2, 2, QImage::Format_RGB32));
    QDragEnterEvent other(QPoint(10, 17), Qt::MoveAction, &image, Qt::LeftButton, {});
    QApplication::sendEvent(import, &other);
    // Image-only data is refused at enter.
    QVERIFY(!other.isAccepted());
}

void PipelineTabsTests::badges()
{
    TestHost host;
    // Each badge kind paired with the accessible name it must report.
    const QList<QPair<QuendaPipelineBadge, QString>> cases = {
        {QuendaPipelineBadge::count(3, true), QStringLiteral("3 unread")},
        {QuendaPipelineBadge::count(12, false), QStringLiteral("12 items")},
        {QuendaPipelineBadge::notice(QStringLiteral("New")), QStringLiteral("New")},
        {QuendaPipelineBadge::preview(), QStringLiteral("Preview")},
        {QuendaPipelineBadge::locked(), QStringLiteral("Locked")},
    };
    for (int i = 0; i < cases.size(); ++i) {
        auto *view = new QuendaPipelineBadgeView(cases.at(i).first);
        // Placed 50 points apart so the sampled pixels of neighbouring badges do not overlap.
        host.place(view, {20 + 50 * i, 20});
        QCOMPARE(view->accessibleName(), cases.at(i).second);
        QCOMPARE(view->height(), 18);
        // Every badge is 18 high and at least 18 wide, so a short badge is never narrower than it
        // is tall.
        QVERIFY(view->width() >= 18);
    }
    // findChildren is relied on to return the badges in the order they were created: count 3
    // marked true, count 12, the notice, the preview and the locked badge.
    const auto *attention = host.findChildren<QuendaPipelineBadgeView *>().at(0);
    const auto *plain = host.findChildren<QuendaPipelineBadgeView *>().at(1);
    const auto *notice = host.findChildren<QuendaPipelineBadgeView *>().at(2);
    // The count marked true is filled with the accent colour, the other count with neutral, and
    // the notice with warning.
    QUENDA_COMPARE_COLOR(host.pixel(attention, {2, 9}), token(QuendaTheme::fillAccent()));
    QUENDA_COMPARE_COLOR(host.pixel(plain, {3, 9}), token(QuendaTheme::fillNeutral()));
    QUENDA_COMPARE_COLOR(host.pixel(notice, {3, 9}), token(QuendaTheme::fillWarning()));
    // Some pixel in the accent badge is within 30 of white, the colour of its text.
    QVERIFY(containsColor(host.grabImage(), rectIn(&host, attention), Qt::white, 30));
    // Index 3 is the preview badge, which must show the stopped colour against the background.
    QVERIFY(showsColor(host.grabImage(), rectIn(&host, host.findChildren<QuendaPipelineBadgeView *>().at(3)),
                       token(QuendaTheme::stopped()), token(QuendaTheme::background())));
}

void PipelineTabsTests::accessibility()
{
    TestHost host;
    auto *strip = new QuendaPipelineTabs(sampleTabs(), QStringLiteral("review"));
    host.place(strip);
    QAccessibleInterface *row = QAccessible::queryAccessibleInterface(strip);
    QCOMPARE(row->role(), QAccessible::PageTabList);
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("Pipeline sections"));
    // The list's children are the three tabs.
    QCOMPARE(row->childCount(), 3);
    QAccessibleInterface *review = QAccessible::queryAccessibleInterface(strip->item(QStringLiteral("review")));
    QCOMPARE(review->role(), QAccessible::PageTab);
    QCOMPARE(review->text(QAccessible::Name), QStringLiteral("Review"));
    // Review was selected at construction, and the accessibility state reports it.
    QVERIFY(review->state().selected);
    QAccessibleInterface *exportTab = QAccessible::queryAccessibleInterface(strip->item(QStringLiteral("export")));
    QVERIFY(!exportTab->state().selected);
    // The default action selects the tab.
    exportTab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(strip->selection(), QStringLiteral("export"));
    QVERIFY(exportTab->state().selected);
}

PAGREX_TEST_CLASS(PipelineTabsTests)

#include "PipelineTabsTests.moc"
