/*
 * Qt Test cases for the form controls: the text field, the switch and the segmented control. Each
 * test places widgets in a TestHost and checks sizes, text and signal behaviour, or samples pixels
 * against theme tokens. The colour tests cover unfocused, focused, checked and disabled states
 * under both schemes. The segment helper finds a segmented control's buttons by the object names
 * "segment0", "segment1" and so on, so it depends on the control naming its children that way.
 */
#include "QtTestRegistry.h"
#include "TestHost.h"

#include <QuendaAppDesignSystem/form-controls/QuendaField.h>
#include <QuendaAppDesignSystem/form-controls/QuendaSegmentedControl.h>
#include <QuendaAppDesignSystem/form-controls/QuendaSwitch.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {
// Three segments covering the cases the tests probe. The first is plain; "balanced" carries the
// fillSuccess tint; "compact" carries the image name "minus". segmentedSizes compares the plain
// first segment's width with the third's.
QList<QuendaSegment> threeSegments()
{
    return {{QStringLiteral("high"), QStringLiteral("High"), std::nullopt, std::nullopt},
            {QStringLiteral("balanced"), QStringLiteral("Balanced"), std::nullopt, QuendaTheme::fillSuccess()},
            {QStringLiteral("compact"), QStringLiteral("Compact"), QStringLiteral("minus"), std::nullopt}};
}

// Returns nullptr if no child has that name; callers use the result unchecked.
QAbstractButton *segment(QuendaSegmentedControl *control, int index)
{
    return control->findChild<QAbstractButton *>(QStringLiteral("segment%1").arg(index));
}
} // namespace

class FormControlsTests : public QObject
{
    Q_OBJECT

private slots:
    void fieldSizes();
    void fieldTypingAndPlaceholder();
    void fieldLooks_data();
    void fieldLooks();
    void switchLooksAndToggles_data();
    void switchLooksAndToggles();
    void disabledSwitchOutline();
    void segmentedSizes();
    void segmentedSelection();
};

// A field given width 120 is 120 x 30. Its editor is inset 9 on each side: left at 9 and an
// inclusive right at 120 - 9 - 1 = 110. A field without a width stretches to its row and keeps the
// 30-point height.
void FormControlsTests::fieldSizes()
{
    TestHost host;
    auto *fixed = new QuendaField(QStringLiteral("Suffix"), 120);
    host.place(fixed, {10, 10});
    QCOMPARE(fixed->size(), QSize(120, 30));
    QCOMPARE(fixed->editor()->geometry().left(), 9);
    QCOMPARE(fixed->editor()->geometry().right(), 120 - 9 - 1);

    // Without a width the field takes what its row offers.
    auto *row = new QWidget;
    row->resize(300, 40);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *stretching = new QuendaField(QStringLiteral("Search"));
    layout->addWidget(stretching);
    host.place(row, {10, 60});
    // The row is resized again after place(), and QTRY_COMPARE waits for the layout to pass the
    // 300 on to the field.
    row->resize(300, 40);
    QTRY_COMPARE(stretching->width(), 300);
    QCOMPARE(stretching->height(), 30);
}

// The label becomes the editor's placeholder and accessible name. A single typed space emits
// textChanged once and already counts as text. setText writes through to the editor.
void FormControlsTests::fieldTypingAndPlaceholder()
{
    TestHost host;
    auto *field = new QuendaField(QStringLiteral("Suffix"), 150);
    host.place(field);
    QSignalSpy changed(field, &QuendaField::textChanged);
    QCOMPARE(field->editor()->placeholderText(), QStringLiteral("Suffix"));
    QCOMPARE(field->editor()->accessibleName(), QStringLiteral("Suffix"));
    // rectIn gives the editor's rectangle in host coordinates, the space in which grabImage()
    // pixels are searched.
    const QRect textArea = rectIn(&host, field->editor());
    // The label shows in `muted` while there is no text at all.
    QVERIFY(containsColor(host.grabImage(), textArea, token(QuendaTheme::muted()), 12));

    field->editor()->setFocus();
    QTest::keyClicks(field->editor(), QStringLiteral(" "));
    QCOMPARE(field->text(), QStringLiteral(" "));
    QCOMPARE(changed.count(), 1);
    // A blank is text: the placeholder is gone.
    QVERIFY(!containsColor(host.grabImage(), textArea, token(QuendaTheme::muted()), 12));

    // Five more keystrokes append to the space, giving " -flat"; the signal count is not checked
    // again after them.
    QTest::keyClicks(field->editor(), QStringLiteral("-flat"));
    QCOMPARE(field->text(), QStringLiteral(" -flat"));
    QVERIFY(containsColor(host.grabImage(), textArea, token(QuendaTheme::text()), 12));
    field->setText(QStringLiteral("-x"));
    QCOMPARE(field->editor()->text(), QStringLiteral("-x"));
}

void FormControlsTests::fieldLooks_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::newRow("light") << QuendaColorScheme::light;
    QTest::newRow("dark") << QuendaColorScheme::dark;
}

// An unfocused field shows controlSurface inside at x 4, controlBorder at x 0 and the page
// background 2 points outside. Focus adds an outline covering -2 and -3 but not -4. Disabling
// removes the outline, keeps the surface, turns the text muted and dashes the border.
void FormControlsTests::fieldLooks()
{
    QFETCH(QuendaColorScheme, scheme);
    SchemeScope scope(scheme);
    TestHost host;
    auto *field = new QuendaField(QStringLiteral("Suffix"), 150);
    host.place(field, {20, 20});
    // The window must be active for setFocus to give the editor real focus later;
    // qWaitForWindowActive waits for that.
    host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&host));
    // Activation hands the first field the focus; start without it.
    field->editor()->clearFocus();
    QUENDA_COMPARE_COLOR(host.pixel(field, {4, 15}), token(QuendaTheme::controlSurface()));
    QUENDA_COMPARE_COLOR(host.pixel(field, {0, 15}), token(QuendaTheme::controlBorder()));
    // No focus, no outline.
    QUENDA_COMPARE_COLOR(host.pixel(field, {-2, 15}), token(QuendaTheme::background()));

    field->editor()->setFocus();
    // Focus changes and the repaint they trigger happen through the event loop, hence the polling.
    QTRY_VERIFY(field->editor()->hasFocus());
    // The focus outline: 2 points of `information`, from 3 to 1 point outside the field.
    QTRY_VERIFY(sameColor(host.pixel(field, {-2, 15}), token(QuendaTheme::information())));
    QUENDA_COMPARE_COLOR(host.pixel(field, {-3, 15}), token(QuendaTheme::information()));
    QUENDA_COMPARE_COLOR(host.pixel(field, {-4, 15}), token(QuendaTheme::background()));

    // Text is set before disabling so the disabled text colour has glyphs to show in.
    field->setText(QStringLiteral("-flattened"));
    field->setEnabled(false);
    QTRY_VERIFY(sameColor(host.pixel(field, {-2, 15}), token(QuendaTheme::background())));
    QUENDA_COMPARE_COLOR(host.pixel(field, {4, 15}), token(QuendaTheme::controlSurface()));
    const QImage image = host.grabImage();
    QVERIFY(containsColor(image, rectIn(&host, field->editor()), token(QuendaTheme::muted()), 12));
    QVERIFY(!containsColor(image, rectIn(&host, field->editor()), token(QuendaTheme::text()), 12));
    // Dashed outline: both the line and the fill show along the straight top edge.
    bool line = false;
    bool gap = false;
    const QRect r = rectIn(&host, field);
    // The scan skips 12 pixels at each end of the top row, keeping clear of the corners. It only
    // sets the two flags, and both must be true by the end.
    for (int x = r.left() + 12; x < r.right() - 12; ++x) {
        line = line || sameColor(image.pixelColor(x, r.top()), token(QuendaTheme::controlBorder()));
        gap = gap || sameColor(image.pixelColor(x, r.top()), token(QuendaTheme::controlSurface()));
    }
    QVERIFY(line && gap);
}

void FormControlsTests::switchLooksAndToggles_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::newRow("light") << QuendaColorScheme::light;
    QTest::newRow("dark") << QuendaColorScheme::dark;
}

// The switch is 30 x 18 and takes its accessible name from the constructor. Off, the white knob
// covers x 9 and the switchOff track shows at x 24. After a click at the centre it is checked, the
// knob covers x 21 and the fillSuccess track shows at x 6. A second click turns it off, making two
// toggled emissions in all.
void FormControlsTests::switchLooksAndToggles()
{
    QFETCH(QuendaColorScheme, scheme);
    SchemeScope scope(scheme);
    TestHost host;
    auto *toggle = new QuendaSwitch(QStringLiteral("Keep on top"));
    host.place(toggle);
    QCOMPARE(toggle->size(), QSize(30, 18));
    QCOMPARE(toggle->accessibleName(), QStringLiteral("Keep on top"));
    QSignalSpy toggled(toggle, &QAbstractButton::toggled);

    // Off: the knob at the leading end, the track showing at the trailing end.
    QUENDA_COMPARE_COLOR(host.pixel(toggle, {9, 9}), Qt::white);
    QUENDA_COMPARE_COLOR(host.pixel(toggle, {24, 9}), token(QuendaTheme::switchOff()));

    QTest::mouseClick(toggle, Qt::LeftButton, {}, {15, 9});
    QVERIFY(toggle->isChecked());
    QCOMPARE(toggled.count(), 1);
    QUENDA_COMPARE_COLOR(host.pixel(toggle, {21, 9}), Qt::white);
    QUENDA_COMPARE_COLOR(host.pixel(toggle, {6, 9}), token(QuendaTheme::fillSuccess()));

    QTest::mouseClick(toggle, Qt::LeftButton, {}, {15, 9});
    QVERIFY(!toggle->isChecked());
    QCOMPARE(toggled.count(), 2);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(toggle);
    QVERIFY(accessible->state().checkable);
}

// Checks a band 3 high starting 4 points above and left of the switch and 38 wide, 4 beyond each
// side of the 30-wide switch. It must hold no muted colour while enabled. Once disabled, a click
// does not toggle, the checked fill stays, and the row 3 above the top shows both muted dashes and
// background gaps.
void FormControlsTests::disabledSwitchOutline()
{
    TestHost host;
    auto *toggle = new QuendaSwitch(QStringLiteral("Keep on top"));
    toggle->setChecked(true);
    host.place(toggle, {30, 30});
    const QColor muted = token(QuendaTheme::muted());
    // No outline while enabled.
    QVERIFY(!containsColor(host.grabImage(), QRect(30 - 4, 30 - 4, 38, 3), muted, 30));
    toggle->setEnabled(false);
    QSignalSpy toggled(toggle, &QAbstractButton::toggled);
    QTest::mouseClick(toggle, Qt::LeftButton, {}, {15, 9});
    QCOMPARE(toggled.count(), 0);
    const QImage image = host.grabImage();
    // Colours stay; a dashed line appears 2.5 points above the track.
    QUENDA_COMPARE_COLOR(image.pixelColor(30 + 6, 30 + 9), token(QuendaTheme::fillSuccess()));
    QVERIFY(containsColor(image, QRect(30 + 9, 30 - 3, 12, 1), muted, 40));
    QVERIFY(containsColor(image, QRect(30 + 9, 30 - 3, 12, 1), token(QuendaTheme::background()), 10));
}

// Pins the frame arithmetic: segments are 24 high at y 3 in a 30-high control, so 3 points of
// inset above and below. The total width is the segments' widths plus two 2-point gaps plus two
// 3-point insets. A filling control in a 420-wide row takes all 420 and splits it nearly equally.
void FormControlsTests::segmentedSizes()
{
    TestHost host;
    auto *control = new QuendaSegmentedControl(threeSegments(), QStringLiteral("high"), false);
    host.place(control, {10, 10});
    QCOMPARE(control->height(), 30);
    int contentWidth = 0;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(segment(control, i)->height(), 24);
        QCOMPARE(segment(control, i)->y(), 3);
        contentWidth += segment(control, i)->width();
    }
    QCOMPARE(control->width(), contentWidth + 2 * 2 + 2 * 3);
    QCOMPARE(segment(control, 0)->x(), 3);
    // The 1 turns the inclusive right() into the first free column, and the 2 is the gap between
    // segments.
    QCOMPARE(segment(control, 1)->x(), segment(control, 0)->geometry().right() + 1 + 2);
    // A segment without an image holds its title and the 10-point paddings only.
    QVERIFY(segment(control, 2)->width() - segment(control, 0)->width() >= 16);

    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *filling = new QuendaSegmentedControl(threeSegments(), QStringLiteral("high"), true);
    layout->addWidget(filling);
    host.place(row, {10, 60});
    row->resize(420, 30);
    QTRY_COMPARE(filling->width(), 420);
    // Equal shares, give or take the odd point of rounding.
    for (int i = 1; i < 3; ++i)
        QVERIFY(qAbs(segment(filling, i)->width() - segment(filling, 0)->width()) <= 1);
}

// Loops over both schemes inside one test, building a fresh scope and host each time, instead of
// using a _data function. Unlike selectionChanged, chosen fires on every click, including one on
// the already selected segment. A value that matches no segment leaves every segment in the plain
// surface colour.
void FormControlsTests::segmentedSelection()
{
    for (auto scheme : {QuendaColorScheme::light, QuendaColorScheme::dark}) {
        SchemeScope scope(scheme);
        TestHost host;
        auto *control = new QuendaSegmentedControl(threeSegments(), QStringLiteral("high"), false);
        host.place(control);
        QSignalSpy changed(control, &QuendaSegmentedControl::selectionChanged);
        QSignalSpy chosen(control, &QuendaSegmentedControl::chosen);
        const QPoint inside(4, 12);
        // The selected segment uses fillSelection with white text inside it, an unselected one
        // uses controlSurface, and the control's edge at x 0 uses controlBorder.
        QUENDA_COMPARE_COLOR(host.pixel(segment(control, 0), inside), token(QuendaTheme::fillSelection()));
        QUENDA_COMPARE_COLOR(host.pixel(segment(control, 1), inside), token(QuendaTheme::controlSurface()));
        QUENDA_COMPARE_COLOR(host.pixel(control, {0, 15}), token(QuendaTheme::controlBorder()));
        QVERIFY(containsColor(host.grabImage(), rectIn(&host, segment(control, 0)), Qt::white, 12));

        QTest::mouseClick(segment(control, 1), Qt::LeftButton, {}, segment(control, 1)->rect().center());
        // selection() reports the clicked segment's value string, not its index or title.
        QCOMPARE(control->selection(), QVariant(QStringLiteral("balanced")));
        QCOMPARE(changed.count(), 1);
        // Clicking the selected segment is a choice too, though nothing changes.
        QTest::mouseClick(segment(control, 1), Qt::LeftButton, {}, segment(control, 1)->rect().center());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(chosen.count(), 2);
        QCOMPARE(chosen.last().first(), QVariant(QStringLiteral("balanced")));
        // A tinted segment fills with its tint.
        QUENDA_COMPARE_COLOR(host.pixel(segment(control, 1), inside), token(QuendaTheme::fillSuccess()));
        QUENDA_COMPARE_COLOR(host.pixel(segment(control, 0), inside), token(QuendaTheme::controlSurface()));
        QVERIFY(QAccessible::queryAccessibleInterface(segment(control, 1))->state().selected);
        QVERIFY(!QAccessible::queryAccessibleInterface(segment(control, 0))->state().selected);

        // A value no segment has: nothing is selected.
        control->setSelection(QStringLiteral("lossless"));
        for (int i = 0; i < 3; ++i)
            QUENDA_COMPARE_COLOR(host.pixel(segment(control, i), inside), token(QuendaTheme::controlSurface()));
    }
}

PAGREX_TEST_CLASS(FormControlsTests)

#include "FormControlsTests.moc"
