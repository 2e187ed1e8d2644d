/*
 * Checks the box widgets of the design system and the number field by placing each one in a
 * TestHost and reading back sizes, child geometry, fonts, accessible names and grabbed pixel
 * colours, compared against theme tokens. The data-driven slots pair a _data method, which
 * declares columns and adds rows, with a body that fetches those columns by the same names and
 * types. The other slots loop over the light and dark schemes themselves. Every colour check runs
 * while a SchemeScope for the scheme is alive, and every widget is handed to host.place before it
 * is measured. The class is registered through PAGREX_TEST_CLASS, and its moc output is included
 * at the end.
 */
#include "QtTestRegistry.h"
#include "TestHost.h"

#include <QuendaAppDesignSystem/boxes/QuendaBoxHeader.h>
#include <QuendaAppDesignSystem/boxes/QuendaEmptyState.h>
#include <QuendaAppDesignSystem/boxes/QuendaInfoBox.h>
#include <QuendaAppDesignSystem/boxes/QuendaInspectorBox.h>
#include <QuendaAppDesignSystem/boxes/QuendaKeyValueRow.h>
#include <QuendaAppDesignSystem/boxes/QuendaStatTile.h>
#include <QuendaAppDesignSystem/boxes/QuendaSubcard.h>
#include <QuendaAppDesignSystem/boxes/QuendaTag.h>
#include <QuendaAppDesignSystem/form-controls/QuendaNumberField.h>
#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/text/QuendaSmallCapsTitle.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {
// Builds a field that ranges from 0 to 100, with percent as its unit name. The caller gets a raw
// pointer and hands it to a host or a parent.
QuendaNumberField *percentField(qint64 value, qint64 step = 10)
{
    return new QuendaNumberField(value, 0, 100, step, QStringLiteral("percent"));
}

// Types `text` into the field and commits it, as leaving the field does.
void type(QuendaNumberField *field, const QString &text)
{
    // Selecting all first makes the keystrokes replace the shown value instead of being added to
    // it.
    field->editor()->selectAll();
    QTest::keyClicks(field->editor(), text);
    QTest::keyClick(field->editor(), Qt::Key_Return);
}
} // namespace

class BoxesTests : public QObject
{
    Q_OBJECT

private slots:
    void steppingStaysInRange_data();
    void steppingStaysInRange();
    void typedNumbersAreClamped_data();
    void typedNumbersAreClamped();
    void numberFieldLayoutAndLooks_data();
    void numberFieldLayoutAndLooks();
    void disabledNumberField();
    void subcard();
    void inspectorBoxTones();
    void infoBox_data();
    void infoBox();
    void statTiles_data();
    void statTiles();
    void keyValueRow();
    void emptyState();
    void tagKeepsItsSize();
};

// Each row gives a start value, a step, a string of u and d clicks, and the value expected after
// each click, so values needs one entry for each character of clicks.
void BoxesTests::steppingStaysInRange_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<QList<qint64>>("values");
    // 95 + 10 is clamped to 100, and the second up click stays at 100.
    QTest::newRow("up to the maximum") << qint64(95) << qint64(10) << QStringLiteral("uu") << QList<qint64>{100, 100};
    QTest::newRow("down to the minimum") << qint64(5) << qint64(10) << QStringLiteral("dd") << QList<qint64>{0, 0};
    // With a step of 0, each click moves by one: 50 goes to 51, then 52, then back to 51.
    QTest::newRow("zero step acts as one")
        << qint64(50) << qint64(0) << QStringLiteral("uud") << QList<qint64>{51, 52, 51};
    QTest::newRow("negative step acts as one") << qint64(50) << qint64(-5) << QStringLiteral("d") << QList<qint64>{49};
}

void BoxesTests::steppingStaysInRange()
{
    QFETCH(qint64, value);
    QFETCH(qint64, step);
    QFETCH(QString, clicks);
    QFETCH(QList<qint64>, values);
    // The host is local, so each row starts with a fresh window.
    TestHost host;
    auto *field = percentField(value, step);
    host.place(field);
    QSignalSpy changed(field, &QuendaNumberField::valueChanged);
    for (int i = 0; i < clicks.size(); ++i) {
        // u picks the up arrow, and any other character picks the down arrow.
        QAbstractButton *arrow = clicks.at(i) == QLatin1Char('u') ? field->upArrow() : field->downArrow();
        QTest::mouseClick(arrow, Qt::LeftButton, {}, arrow->rect().center());
        QCOMPARE(field->value(), values.at(i));
        // The editor text is compared with the default QLocale's formatting, so this check does
        // not depend on which locale is current.
        QCOMPARE(field->editor()->text(), QLocale().toString(values.at(i)));
    }
    // A click at a bound leaves the value there and reports no change.
    int changes = 0;
    // Counts the emissions to expect by comparing each value with the one before it, and the first
    // value with the start value. For the maximum row, 95 to 100 counts one and 100 to 100 counts
    // none, so valueChanged must fire once.
    for (int i = 0; i < values.size(); ++i)
        changes += values.at(i) != (i == 0 ? value : values.at(i - 1));
    QCOMPARE(changed.count(), changes);
}

// Each row types a string into a field holding 30 and names the value kept afterwards. Text that
// is not a whole number leaves 30 in place.
void BoxesTests::typedNumbersAreClamped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("stored");
    QTest::newRow("in range") << QStringLiteral("42") << qint64(42);
    QTest::newRow("above") << QStringLiteral("250") << qint64(100);
    QTest::newRow("below") << QStringLiteral("-3") << qint64(0);
    QTest::newRow("blanks around") << QStringLiteral(" 7 ") << qint64(7);
    QTest::newRow("not a number keeps the value") << QStringLiteral("lots") << qint64(30);
    QTest::newRow("fraction keeps the value") << QStringLiteral("4.5") << qint64(30);
}

void BoxesTests::typedNumbersAreClamped()
{
    QFETCH(QString, typed);
    QFETCH(qint64, stored);
    // A fixed English locale makes QString::number match the editor text and fixes how -3 and 4.5
    // are read. The system locale is set back as the last step.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TestHost host;
    auto *field = percentField(30);
    host.place(field);
    type(field, typed);
    QCOMPARE(field->value(), stored);
    // After the commit, the editor is rewritten with the stored value, so typing 250 reads back as
    // 100.
    QCOMPARE(field->editor()->text(), QString::number(stored));
    QLocale::setDefault(QLocale::system());
}

void BoxesTests::numberFieldLayoutAndLooks_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::newRow("light") << QuendaColorScheme::light;
    QTest::newRow("dark") << QuendaColorScheme::dark;
}

void BoxesTests::numberFieldLayoutAndLooks()
{
    QFETCH(QuendaColorScheme, scheme);
    SchemeScope scope(scheme);
    TestHost host;
    auto *field = percentField(30);
    host.place(field);
    // The field is 139 by 30. Its up arrow starts at x 66, after the outline pixel at x 0, 64
    // pixels of field, and the divider at x 65 that is sampled below.
    QCOMPARE(field->size(), QSize(139, 30));
    QCOMPARE(rectIn(field, field->upArrow()).left(), 1 + 64 + 1);
    QCOMPARE(field->upArrow()->width(), 20);
    // The two arrows, with a one-pixel gap between them, use 28 of the field's 30 pixels of
    // height.
    QCOMPARE(field->upArrow()->height() + 1 + field->downArrow()->height(), 28);
    // x 10 lies in the field fill, x 0 on the outline and x 65 on the divider before the arrows.
    QUENDA_COMPARE_COLOR(host.pixel(field, {10, 15}), token(QuendaTheme::field()));
    QUENDA_COMPARE_COLOR(host.pixel(field, {0, 15}), token(QuendaTheme::controlBorder()));
    QUENDA_COMPARE_COLOR(host.pixel(field, {65, 15}), token(QuendaTheme::line()));
    QUENDA_COMPARE_COLOR(host.pixel(field->upArrow(), {1, 1}), token(QuendaTheme::controlSurface()));
    // The arrow glyph must show in the text colour over the arrow surface.
    QVERIFY(showsColor(host.grabImage(), rectIn(&host, field->upArrow()), token(QuendaTheme::text()),
                       token(QuendaTheme::controlSurface()), 0.6));
    QCOMPARE(field->upArrow()->accessibleName(), QStringLiteral("Increase percent"));
    QCOMPARE(field->downArrow()->accessibleName(), QStringLiteral("Decrease percent"));
    QCOMPARE(field->editor()->accessibleName(), QStringLiteral("percent"));
    QCOMPARE(field->editor()->alignment() & Qt::AlignRight, Qt::AlignRight);

    // With an empty unit, the arrow names keep their trailing space.
    QuendaNumberField unitless(1, 0, 9, 1, QString());
    QCOMPARE(unitless.downArrow()->accessibleName(), QStringLiteral("Decrease "));
}

void BoxesTests::disabledNumberField()
{
    // Each pass builds its own SchemeScope and host, so the two schemes share nothing.
    for (auto scheme : {QuendaColorScheme::light, QuendaColorScheme::dark}) {
        SchemeScope scope(scheme);
        TestHost host;
        auto *group = new QWidget;
        auto *field = percentField(50);
        field->setParent(group);
        host.place(group);
        group->resize(field->size());
        // Only the parent group is disabled, so the field must pick up the disabled state from its
        // ancestor.
        group->setEnabled(false);
        // The click on the up arrow while disabled must leave the value at 50.
        QTest::mouseClick(field->upArrow(), Qt::LeftButton, {}, field->upArrow()->rect().center());
        QCOMPARE(field->value(), qint64(50));
        QVERIFY(showsColor(host.grabImage(), rectIn(&host, field->upArrow()), token(QuendaTheme::muted()),
                           token(QuendaTheme::controlSurface()), 0.6));
        // The outline is dashed: its top edge alternates outline and fill.
        const QImage image = host.grabImage();
        const QRect r = rectIn(&host, field);
        QSet<QRgb> top;
        // Skipping 12 pixels at each end keeps the scan off the rounded corners.
        for (int x = r.left() + 12; x < r.right() - 12; ++x)
            top.insert(image.pixel(x, r.top()));
        QVERIFY(top.contains(token(QuendaTheme::controlBorder()).rgb()));
        QVERIFY(top.contains(token(QuendaTheme::field()).rgb()));
        // The disabled text colour is checked through the editor's palette rather than by pixels.
        QCOMPARE(field->editor()->palette().color(QPalette::Disabled, QPalette::Text), token(QuendaTheme::muted()));
    }
}

void BoxesTests::subcard()
{
    for (auto scheme : {QuendaColorScheme::light, QuendaColorScheme::dark}) {
        SchemeScope scope(scheme);
        TestHost host;
        host.resize(400, 300);
        // std::nullopt leaves the title without an image, and the body is a plain QuendaText.
        auto *card = new QuendaSubcard(QStringLiteral("Pages"), std::nullopt, new QuendaText(QStringLiteral("12")));
        card->setFixedWidth(300);
        host.place(card);
        // Starts with the small-caps title 13 points in; the header is at least 35 high.
        const QWidget *header = card->header();
        QCOMPARE(card->header()->titleText()->mapTo(card, QPoint(0, 0)).x(), 13);
        QCOMPARE(header->height(), 35);
        // The hairline is inset 13 on both sides, so it is 300 - 26 = 274 wide. It sits at y 36,
        // below the 1 + 35 taken by the top edge and the header.
        QCOMPARE(card->findChild<QuendaHairline *>()->geometry(), QRect(13, 1 + 35, 300 - 26, 1));
        // x 6 lies in the card's background fill, and x 0 on its outline in the line colour.
        QUENDA_COMPARE_COLOR(host.pixel(card, {6, 20}), token(QuendaTheme::background()));
        QUENDA_COMPARE_COLOR(host.pixel(card, {0, 20}), token(QuendaTheme::line()));
        QVERIFY(showsColor(host.grabImage(), rectIn(&host, header), token(QuendaTheme::muted()),
                           token(QuendaTheme::background())));

        // The second card gets an image named doc and is placed lower, at 20,150, in the same
        // host.
        auto *withImage =
            new QuendaSubcard(QStringLiteral("Pages"), QStringLiteral("doc"), new QuendaText(QStringLiteral("12")));
        withImage->setFixedWidth(300);
        host.place(withImage, {20, 150});
        // With an image, the title moves from 13 to 13 + 14 + 6 = 33.
        QCOMPARE(withImage->header()->titleText()->mapTo(withImage, QPoint(0, 0)).x(), 13 + 14 + 6);
    }
}

void BoxesTests::inspectorBoxTones()
{
    for (auto scheme : {QuendaColorScheme::light, QuendaColorScheme::dark}) {
        SchemeScope scope(scheme);
        TestHost host;
        host.resize(400, 300);
        // The two nullopt arguments leave out both the image and the tone.
        auto *plain = new QuendaInspectorBox(QStringLiteral("Output"), std::nullopt, std::nullopt,
                                             new QuendaText(QStringLiteral("x")));
        plain->setFixedWidth(300);
        host.place(plain);
        auto *error = new QuendaInspectorBox(QStringLiteral("Problems"), QStringLiteral("exclamationmark.triangle"),
                                             QuendaTone::error, new QuendaText(QStringLiteral("x")));
        error->setFixedWidth(300);
        host.place(error, {20, 150});
        const QColor card = token(QuendaTheme::card());
        // Without a tone, the box shows the card fill and a line-coloured edge. With the error
        // tone, both the edge and the header take the error colour.
        QUENDA_COMPARE_COLOR(host.pixel(plain, {6, 20}), card);
        QUENDA_COMPARE_COLOR(host.pixel(plain, {0, 20}), token(QuendaTheme::line()));
        QUENDA_COMPARE_COLOR(host.pixel(error, {0, 20}), token(QuendaTheme::error()));
        QVERIFY(showsColor(host.grabImage(), rectIn(&host, plain->header()), token(QuendaTheme::muted()), card));
        QVERIFY(showsColor(host.grabImage(), rectIn(&host, error->header()), token(QuendaTheme::error()), card));
        // Header: 9 above, 15 high, 7 below, then the hairline.
        QCOMPARE(plain->header()->geometry().top(), 1 + 9);
        QCOMPARE(plain->header()->height(), 15);
        QCOMPARE(plain->findChild<QuendaHairline *>()->y(), 1 + 9 + 15 + 7);
        // Clearing the tone must repaint the edge in the line colour. QTRY_VERIFY retries until
        // the repaint shows.
        error->setTone(std::nullopt);
        QTRY_VERIFY(sameColor(host.pixel(error, {0, 20}), token(QuendaTheme::line())));
    }
}

void BoxesTests::infoBox_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::newRow("light") << QuendaColorScheme::light;
    QTest::newRow("dark") << QuendaColorScheme::dark;
}

void BoxesTests::infoBox()
{
    QFETCH(QuendaColorScheme, scheme);
    SchemeScope scope(scheme);
    TestHost host;
    auto *text = new QuendaText(QStringLiteral("Three files will be replaced."));
    // Wrapping is switched on before the text is handed to the box.
    text->setWrapping(true);
    auto *box = new QuendaInfoBox(QuendaTone::warning, QStringLiteral("exclamationmark.triangle"), text);
    box->setFixedWidth(320);
    host.place(box);
    const QColor tone = token(QuendaTheme::warning());
    // The expected fill is the warning colour at 8% opacity laid over the card colour.
    const QColor tinted = composite(token(QuendaTheme::warning().withOpacity(0.08)), token(QuendaTheme::card()));
    // The first sample is 4 pixels above the bottom at x 100, clear of the stripe. x 319 is the
    // last column of the 320-wide box, where the outline is.
    QUENDA_COMPARE_COLOR(host.pixel(box, {100, box->height() - 4}), tinted);
    QUENDA_COMPARE_COLOR(host.pixel(box, {319, box->height() / 2}), token(QuendaTheme::line()));
    // The stripe: 3 points of the tone along the leading edge, rounded with the corners.
    for (int x = 0; x < 3; ++x)
        QUENDA_COMPARE_COLOR(host.pixel(box, {x, box->height() / 2}), tone);
    // Column 3, just past the three-pixel stripe, must differ from the tone by more than the
    // tolerance of 20.
    QVERIFY(!sameColor(host.pixel(box, {3, box->height() / 2}), tone, 20));
    // The pixel at 0,0 falls outside the rounded corner, so it shows the background.
    QUENDA_COMPARE_COLOR(host.pixel(box, {0, 0}), token(QuendaTheme::background()));
    QCOMPARE(text->font().pixelSize(), 13);
    // The text starts at x 15 + 17 + 10 = 42 and 11 down, and its font is 13 pixels.
    QCOMPARE(rectIn(box, text).left(), 15 + 17 + 10);
    QCOMPARE(rectIn(box, text).top(), 11);
    // The box takes its accessible name from its text.
    QCOMPARE(box->accessibleName(), QStringLiteral("Three files will be replaced."));
    // The image area must show the tone over the tinted fill.
    QVERIFY(showsColor(host.grabImage(), rectIn(&host, box->image()), tone, tinted));
}

void BoxesTests::statTiles_data()
{
    QTest::addColumn<QuendaColorScheme>("scheme");
    QTest::newRow("light") << QuendaColorScheme::light;
    QTest::newRow("dark") << QuendaColorScheme::dark;
}

void BoxesTests::statTiles()
{
    QFETCH(QuendaColorScheme, scheme);
    SchemeScope scope(scheme);
    TestHost host;
    // The tile has the value 1,204, the label Pages and an image named doc.
    auto *tile = new QuendaStatTile(QStringLiteral("1,204"), QStringLiteral("Pages"), QStringLiteral("doc"));
    tile->setFixedWidth(160);
    host.place(tile);
    const QColor surface = token(QuendaTheme::controlSurface());
    QUENDA_COMPARE_COLOR(host.pixel(tile, {4, tile->height() / 2}), surface);
    // No outline: the edge pixel is the surface too.
    QUENDA_COMPARE_COLOR(host.pixel(tile, {0, tile->height() / 2}), surface);
    // 0,0 lies outside the rounded corner.
    QUENDA_COMPARE_COLOR(host.pixel(tile, {0, 0}), token(QuendaTheme::background()));
    QCOMPARE(tile->valueText()->font().pixelSize(), 20);
    QCOMPARE(tile->valueText()->font().weight(), int(QFont::Bold));
    QCOMPARE(rectIn(tile, tile->valueText()).left(), 12);
    // The height adds up as 10 + 18 + 2 + value height + 2 + label height + 10. The bare tile
    // below, which has no image, has its value at y 10 instead.
    QCOMPARE(tile->height(), 10 + 18 + 2 + tile->valueText()->height() + 2 + tile->labelText()->height() + 10);
    QVERIFY(containsColor(host.grabImage(), rectIn(&host, tile->valueText()), token(QuendaTheme::text()), 12));
    QVERIFY(showsColor(host.grabImage(), rectIn(&host, tile->labelText()), token(QuendaTheme::muted()), surface));
    // The accessible name joins the value and the label with a comma and a space.
    QCOMPARE(tile->accessibleName(), QStringLiteral("1,204, Pages"));

    auto *bare = new QuendaStatTile(QStringLiteral("3"), QStringLiteral("Files"), std::nullopt);
    host.place(bare, {20, 200});
    QCOMPARE(rectIn(bare, bare->valueText()).top(), 10);
}

void BoxesTests::keyValueRow()
{
    TestHost host;
    auto *key = new QuendaText(QStringLiteral("Size"));
    auto *value = new QuendaText(QStringLiteral("2.4 MB"));
    // The first argument, 28, sets the row height checked below.
    auto *row = new QuendaKeyValueRow(28, key, value);
    row->setFixedWidth(300);
    host.place(row);
    QCOMPARE(row->height(), 28);
    QCOMPARE(rectIn(row, key).topLeft(), QPoint(0, 0));
    // The value starts at x 104, that is 96 + 8, while the key starts at the origin.
    QCOMPARE(rectIn(row, value).topLeft(), QPoint(96 + 8, 0));
    // The accessible name is the key and the value joined by a space.
    QCOMPARE(row->accessibleName(), QStringLiteral("Size 2.4 MB"));
}

void BoxesTests::emptyState()
{
    TestHost host;
    auto *empty = new QuendaEmptyState(QStringLiteral("No files yet"));
    empty->setFixedWidth(300);
    host.place(empty);
    // The outline is inset 16 on every side, and the text view sits 27 further in, at 43 on both
    // axes.
    QCOMPARE(empty->outlineRect(), empty->rect().adjusted(16, 16, -16, -16));
    QCOMPARE(rectIn(empty, empty->textView()).top(), 16 + 27);
    QCOMPARE(rectIn(empty, empty->textView()).left(), 16 + 27);
    // The dashed outline: its top edge shows line and gaps, nothing outside it.
    const QImage image = host.grabImage();
    const QRect outline = rectIn(&host, empty).adjusted(16, 16, -16, -16);
    QSet<QRgb> top;
    // 14 pixels are skipped at each end to stay clear of the outline's corners.
    for (int x = outline.left() + 14; x < outline.right() - 14; ++x)
        top.insert(image.pixel(x, outline.top()));
    QVERIFY(top.contains(token(QuendaTheme::line()).rgb()));
    QVERIFY(top.contains(token(QuendaTheme::background()).rgb()));
    // This samples the row just above the outline, 40 pixels in from its left end.
    QUENDA_COMPARE_COLOR(image.pixelColor(outline.topLeft() + QPoint(40, -1)), token(QuendaTheme::background()));
    QCOMPARE(empty->accessibleName(), QStringLiteral("No files yet"));
}

void BoxesTests::tagKeepsItsSize()
{
    for (auto scheme : {QuendaColorScheme::light, QuendaColorScheme::dark}) {
        SchemeScope scope(scheme);
        TestHost host;
        auto *tag = new QuendaTag(QStringLiteral("Verified"), QStringLiteral("checkmark"), QuendaTone::success);
        auto *plain = new QuendaTag(QStringLiteral("Verified"), std::nullopt, QuendaTone::success);
        // The natural width is read from sizeHint before the tag goes into any layout.
        const int natural = tag->sizeHint().width();
        // The image adds 13 + 4 = 17 pixels to the plain tag's width.
        QCOMPARE(natural, plain->sizeHint().width() + 13 + 4);
        // A container far too narrow for it.
        auto *narrow = new QWidget;
        auto *layout = new QHBoxLayout(narrow);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(tag);
        host.place(narrow);
        // The container is narrowed to 20 after it is placed. QTRY_COMPARE waits for the layout to
        // settle and expects the tag still to have its natural width.
        narrow->setFixedWidth(20);
        host.place(plain, {20, 80});
        QTRY_COMPARE(tag->width(), natural);
        QCOMPARE(tag->height(), 20);
        const QColor tone = token(QuendaTheme::success());
        // At y 10 of the 20-high tag, x 0 shows the tone and x 3 the background inside it.
        QUENDA_COMPARE_COLOR(host.pixel(plain, {0, 10}), tone);
        QUENDA_COMPARE_COLOR(host.pixel(plain, {3, 10}), token(QuendaTheme::background()));
        // The label area, trimmed by 7 on each side, must show the tone over the background.
        QVERIFY(showsColor(host.grabImage(), rectIn(&host, plain).adjusted(7, 0, -7, 0), tone,
                           token(QuendaTheme::background())));
    }
}

PAGREX_TEST_CLASS(BoxesTests)

#include "BoxesTests.moc"
