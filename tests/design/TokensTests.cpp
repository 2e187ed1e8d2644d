/*
 * Tests the design tokens and the text helpers built on them. It covers colours with separate dark
 * and light values, how the scheme is chosen per window and the repaint when it changes, tone
 * lookups, how font weights map to platform weights, typeface switching, text widths, whole-pixel
 * offsets, preference key building and small-caps titles. Swatch paints a single token resolved at
 * paint time and counts its paints, so a test can see a scheme switch arrive as a repaint rather
 * than as a rebuilt widget. TestHost places widgets and samples their pixels. SchemeScope applies
 * a scheme only while it is alive.
 */
#include "QtTestRegistry.h"
#include "TestHost.h"

#include <QuendaAppDesignSystem/painting/QuendaWholePixels.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaSmallCapsTitle.h>
#include <QuendaAppDesignSystem/text/QuendaTextMeasure.h>
#include <QuendaAppDesignSystem/tokens/QuendaDesignPreferenceKey.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>
#include <QuendaAppDesignSystem/tokens/QuendaTone.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTest>
#include <QToolTip>
#include <QtMath>

namespace {
// Paints one token over its whole area.
class Swatch : public QWidget
{
public:
    // Sizes itself to 10 by 10 so that the sampled point (5, 5) is inside the widget even before
    // any layout runs.
    explicit Swatch(const QuendaColor &color)
        : m_color(color)
    {
        resize(10, 10);
    }
    QSize sizeHint() const override { return QSize(10, 10); }
    // Goes up by one on every paint; public so a test can compare the count before and after a
    // scheme switch.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        // The token is resolved against this widget on every paint, so no colour is cached and a
        // repaint alone picks up whichever scheme now applies to the widget's window.
        QPainter(this).fillRect(rect(), m_color.resolved(this));
    }

private:
    // Kept as the token itself, not a resolved colour; paintEvent resolves it each time.
    QuendaColor m_color;
};
} // namespace

class TokensTests : public QObject
{
    Q_OBJECT

private slots:
    void dynamicColourChannelsAndOpacities();
    void tokenFollowsTheWindowsScheme();
    void schemeSwitchRepaintsWithoutRebuilding();
    void tones_data();
    void tones();
    void toneColours();
    void weights_data();
    void weights();
    void typefaceWithRealWeights();
    void monospacedFace();
    void textMeasure();
    void wholePixels_data();
    void wholePixels();
    void preferenceKeys();
    void smallCapsUpperCasing();
};

void TokensTests::dynamicColourChannelsAndOpacities()
{
    // Arguments go dark colour, light colour, dark opacity, light opacity: 0x123456 at 0.5 is the
    // dark side and 0xABCDEF at 0.25 the light side, as the checks below show.
    const QuendaColor color = QuendaTheme::dynamic(0x123456, 0xABCDEF, 0.5, 0.25);
    // Masking with 0xFFFFFF drops the alpha byte that rgb() carries, leaving only the colour
    // channels.
    QCOMPARE(color.dark().rgb() & 0xFFFFFF, 0x123456u);
    QCOMPARE(color.light().rgb() & 0xFFFFFF, 0xABCDEFu);
    // QColor keeps 16 bits per channel.
    QVERIFY(qAbs(color.dark().alphaF() - 0.5) < 1.0 / 65535);
    QVERIFY(qAbs(color.light().alphaF() - 0.25) < 1.0 / 65535);

    // The overlays' opacities are exact fractions of 255.
    QCOMPARE(QuendaTheme::hover().dark(), QColor(255, 255, 255, 13));
    QCOMPARE(QuendaTheme::hover().light(), QColor(0, 0, 0, 10));
    QCOMPARE(QuendaTheme::selectionFill().light(), QColor(0x2F, 0x6F, 0xD0, 34));
    // The dark selection fill is checked by its opacity alone, within one 16-bit step.
    QVERIFY(qAbs(QuendaTheme::selectionFill().dark().alphaF() - 0.2) < 1.0 / 65535);
    // The accent fill has the same value in both schemes.
    QCOMPARE(QuendaTheme::fillAccent().dark(), QuendaTheme::fillAccent().light());
    // Each call returns the same object, so tokens can be compared by address; toneColours relies
    // on this.
    QCOMPARE(&QuendaTheme::text(), &QuendaTheme::text());
}

void TokensTests::tokenFollowsTheWindowsScheme()
{
    // Two hosts, and only the second gets a window-level scheme; the first follows the application
    // scheme, which is light in this run.
    TestHost lightHost;
    TestHost darkHost;
    QuendaSchemeCenter::instance().setWindowScheme(&darkHost, QuendaColorScheme::dark);
    auto *inLight = new Swatch(QuendaTheme::card());
    auto *inDark = new Swatch(QuendaTheme::card());
    lightHost.place(inLight);
    darkHost.place(inDark);
    // The same card token gives 0xFAFAFB in the light window and 0x232323 in the dark one, because
    // Swatch resolves it per widget.
    QUENDA_COMPARE_COLOR(lightHost.pixel(inLight, {5, 5}), QColor(0xFAFAFB));
    QUENDA_COMPARE_COLOR(darkHost.pixel(inDark, {5, 5}), QColor(0x232323));
    QCOMPARE(QuendaSchemeCenter::schemeFor(inDark), QuendaColorScheme::dark);

    // Passing nullopt clears the window's override, and the widget falls back to the light
    // application scheme.
    QuendaSchemeCenter::instance().setWindowScheme(&darkHost, std::nullopt);
    QCOMPARE(QuendaSchemeCenter::schemeFor(inDark), QuendaColorScheme::light);
}

void TokensTests::schemeSwitchRepaintsWithoutRebuilding()
{
    TestHost host;
    auto *swatch = new Swatch(QuendaTheme::background());
    host.place(swatch);
    QUENDA_COMPARE_COLOR(host.pixel(swatch, {5, 5}), QColor(0xFFFFFF));
    // The paint count is taken before the switch so the block can wait for at least one new paint.
    const int paintsBefore = swatch->paints;
    {
        // The dark scheme holds only until the end of this block; QTRY_VERIFY runs the event loop
        // until the repaint has happened.
        SchemeScope dark(QuendaColorScheme::dark);
        QTRY_VERIFY(swatch->paints > paintsBefore);
        QUENDA_COMPARE_COLOR(host.pixel(swatch, {5, 5}), QColor(0x1E1E1E));
    }
    // Once the scope has ended, the same widget paints white again without being replaced.
    QUENDA_COMPARE_COLOR(host.pixel(swatch, {5, 5}), QColor(0xFFFFFF));
}

void TokensTests::tones_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<bool>("valid");
    // One valid row per tone, each named and filled by the tone's own raw value, so every tone
    // makes the round trip.
    for (QuendaTone tone : QuendaTones::allCases)
        QTest::newRow(qPrintable(QuendaTones::rawValue(tone))) << QuendaTones::rawValue(tone) << true;
    // Parsing is case-sensitive, and an empty or unknown string gives no tone.
    QTest::newRow("capitalised") << QStringLiteral("Success") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("unknown") << QStringLiteral("danger") << false;
}

void TokensTests::tones()
{
    QFETCH(QString, raw);
    QFETCH(bool, valid);
    const auto tone = QuendaTones::fromRawValue(raw);
    // fromRawValue returns an optional; a valid row must also map back to exactly the same string.
    QCOMPARE(tone.has_value(), valid);
    if (valid)
        QCOMPARE(QuendaTones::rawValue(*tone), raw);
}

void TokensTests::toneColours()
{
    // allCases begins with success and ends with plain.
    QCOMPARE(QuendaTones::allCases.front(), QuendaTone::success);
    QCOMPARE(QuendaTones::allCases.back(), QuendaTone::plain);
    // Compared by address: each tone returns the very theme token object, not a copy of it.
    QCOMPARE(&QuendaTones::color(QuendaTone::plain), &QuendaTheme::text());
    QCOMPARE(&QuendaTones::color(QuendaTone::warning), &QuendaTheme::warning());
    // verifying shares the warning fill, and muted and plain both use the neutral fill.
    QCOMPARE(&QuendaTones::solidFill(QuendaTone::verifying), &QuendaTheme::fillWarning());
    QCOMPARE(&QuendaTones::solidFill(QuendaTone::muted), &QuendaTheme::fillNeutral());
    QCOMPARE(&QuendaTones::solidFill(QuendaTone::plain), &QuendaTheme::fillNeutral());
}

void TokensTests::weights_data()
{
    QTest::addColumn<qreal>("weight");
    QTest::addColumn<int>("expected");
    // The row pairs mark the band edges: below 450 is Normal, [450, 550) Medium, [550, 625)
    // DemiBold, [625, 675) 650, and from 675 up Bold. For example, 624 gives DemiBold and 625
    // gives 650.
    QTest::newRow("400") << 400.0 << int(QFont::Normal);
    QTest::newRow("449") << 449.0 << int(QFont::Normal);
    QTest::newRow("450") << 450.0 << int(QFont::Medium);
    QTest::newRow("549") << 549.0 << int(QFont::Medium);
    QTest::newRow("550") << 550.0 << int(QFont::DemiBold);
    QTest::newRow("624") << 624.0 << int(QFont::DemiBold);
    // 650 has no QFont enumerator, so the row gives the plain integer.
    QTest::newRow("625") << 625.0 << 650;
    QTest::newRow("674") << 674.0 << 650;
    QTest::newRow("675") << 675.0 << int(QFont::Bold);
    QTest::newRow("900") << 900.0 << int(QFont::Bold);
}

void TokensTests::weights()
{
    QFETCH(qreal, weight);
    QFETCH(int, expected);
    QCOMPARE(QuendaFont::platformWeight(weight), expected);
    // system() takes the size in pixels: pixelSize() comes back as 13.
    const QFont font = QuendaFont::system(13, weight);
    QCOMPARE(font.weight(), expected);
    QCOMPARE(font.pixelSize(), 13);
    // The 650 band sits strictly between semibold and bold.
    if (expected == 650)
        QVERIFY(font.weight() > QFont::DemiBold && font.weight() < QFont::Bold);
}

void TokensTests::typefaceWithRealWeights()
{
    // The desktop family is recorded first so the test can show that a failed switch leaves the
    // system font untouched.
    const QString desktop = QuendaFont::system(13, 400).family();
    QVERIFY(!QuendaFont::useTypeface(QStringLiteral("No Such Typeface")));
    QCOMPARE(QuendaFont::system(13, 400).family(), desktop);

    // Inter (Debian's fonts-inter) has a face for each weight the design system uses.
    QVERIFY(QuendaFont::useTypeface(QuendaFont::preferredTypeface()));
    QSet<QString> faces;
    QSet<qreal> widths;
    for (qreal weight : {400, 500, 600, 650, 700}) {
        const QFont font = QuendaFont::system(13, weight);
        // QFontInfo reports the family actually matched, not the one requested, so this proves the
        // face really resolved.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Inter"));
        // Sets collapse duplicates, so their sizes count the distinct faces and widths across the
        // five weights.
        faces << QFontInfo(font).styleName();
        widths << QFontMetricsF(font).horizontalAdvance(QStringLiteral("Flatten the queue"));
    }
    // 650 has no face of its own and takes a neighbour's: four faces, four widths.
    QCOMPARE(faces.size(), 4);
    QCOMPARE(widths.size(), 4);
    // Menus and tooltips, which the toolkit draws, as well.
    QCOMPARE(QApplication::font("QMenu").family(), QStringLiteral("Inter"));
    QCOMPARE(QApplication::font("QMenuBar").family(), QStringLiteral("Inter"));
    QCOMPARE(QToolTip::font().family(), QStringLiteral("Inter"));

    // An empty name returns false, yet afterwards the system font is back on the desktop family,
    // so it also undoes the earlier switch.
    QVERIFY(!QuendaFont::useTypeface(QString()));
    QCOMPARE(QuendaFont::system(13, 400).family(), desktop);
}

void TokensTests::monospacedFace()
{
    // The face name turns from Regular to Bold at weight 600.
    QCOMPARE(QuendaFont::monospacedFaceName(599), QStringLiteral("Menlo-Regular"));
    QCOMPARE(QuendaFont::monospacedFaceName(600), QStringLiteral("Menlo-Bold"));
    const QFont fallback = QuendaFont::monospaced(12, 600);
    // Only fixed pitch and the pixel size are required of this font, not a particular family.
    QVERIFY(QFontInfo(fallback).fixedPitch());
    QCOMPARE(fallback.pixelSize(), 12);
}

void TokensTests::textMeasure()
{
    // Both measures give 0 for an empty string.
    QCOMPARE(QuendaTextMeasure::width(QString(), 13, 400), 0.0);
    QCOMPARE(QuendaTextMetrics::width(QString(), 13, 400), 0.0);
    // A real font is behind the measure, not a box per character.
    QVERIFY(QFontInfo(QuendaFont::system(13, 400)).family() != QStringLiteral("Phosphor"));
    const QString text = QStringLiteral("Flatten 3 files");
    // QuendaTextMetrics gives the exact fractional advance of the system font, while
    // QuendaTextMeasure rounds it up: an exact 92.3 would measure 93.
    const qreal exact = QuendaTextMetrics::width(text, 13, 400);
    QCOMPARE(exact, QFontMetricsF(QuendaFont::system(13, 400)).horizontalAdvance(text));
    QCOMPARE(QuendaTextMeasure::width(text, 13, 400), qreal(qCeil(exact)));
    // The bold width may not be narrower than the regular width.
    QVERIFY(QuendaTextMetrics::width(text, 13, 700) >= exact);
    // The monospaced measure is likewise the ceiling of the exact monospaced width, which takes no
    // weight argument.
    QCOMPARE(QuendaTextMeasure::monoWidth(QStringLiteral("0000"), 12, 400),
             qreal(qCeil(QuendaTextMetrics::monospacedWidth(QStringLiteral("0000"), 12))));
}

void TokensTests::wholePixels_data()
{
    // Columns: whether to snap x and whether to snap y, a bias, the origin point, the scale and
    // the expected offset.
    QTest::addColumn<bool>("x");
    QTest::addColumn<bool>("y");
    QTest::addColumn<qreal>("bias");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPointF>("expected");
    QTest::newRow("vertical only, retina") << false << true << 0.0 << QPointF(3.25, 10.25) << 2.0 << QPointF(0, -0.5);
    QTest::newRow("both, retina") << true << true << 0.0 << QPointF(10.25, 10.25) << 2.0 << QPointF(-0.5, -0.5);
    QTest::newRow("half away from zero") << true << false << 0.0 << QPointF(-0.25, 0) << 2.0 << QPointF(0.5, 0);
    QTest::newRow("bias") << false << true << 1.0 << QPointF(0, 4) << 1.0 << QPointF(0, 1);
    // An origin already on whole points at scale 1 needs no offset.
    QTest::newRow("whole points") << true << true << 0.0 << QPointF(7, 9) << 1.0 << QPointF(0, 0);
    // With both axes off, the offset is zero whatever the bias and scale.
    QTest::newRow("off") << false << false << 5.0 << QPointF(0.3, 0.3) << 3.0 << QPointF(0, 0);
}

void TokensTests::wholePixels()
{
    QFETCH(bool, x);
    QFETCH(bool, y);
    QFETCH(qreal, bias);
    QFETCH(QPointF, origin);
    QFETCH(qreal, scale);
    QFETCH(QPointF, expected);
    const QPointF offset = QuendaWholePixels{x, y, bias}.offset(origin, scale);
    // Both sides are shifted by 10 because QCOMPARE on floating point uses a relative fuzzy
    // compare, which does not hold up when the expected value is zero.
    QCOMPARE(offset.x() + 10.0, expected.x() + 10.0);
    QCOMPARE(offset.y() + 10.0, expected.y() + 10.0);
}

void TokensTests::preferenceKeys()
{
    // A key is the namespace, then ".design.", then the name.
    QCOMPARE(QuendaDesignPreferenceKey::value(QStringLiteral("com.maker.app"), QStringLiteral("theme")),
             QStringLiteral("com.maker.app.design.theme"));
    // Whitespace around the namespace, including a newline, is trimmed before the key is built.
    QCOMPARE(QuendaDesignPreferenceKey::appearance(QStringLiteral(" com.maker.app\n")),
             QuendaDesignPreferenceKey::appearance(QStringLiteral("com.maker.app")));
    QCOMPARE(QuendaDesignPreferenceKey::appearance(QStringLiteral("\tns ")), QStringLiteral("ns.design.appearance"));
    // The name is trimmed too.
    QCOMPARE(QuendaDesignPreferenceKey::value(QStringLiteral("ns"), QStringLiteral("  inspector ")),
             QStringLiteral("ns.design.inspector"));
    // Panel keys add ".width" or ".visible" after the panel name.
    QCOMPARE(QuendaDesignPreferenceKey::panelWidth(QStringLiteral("ns"), QStringLiteral("inspector")),
             QStringLiteral("ns.design.inspector.width"));
    QCOMPARE(QuendaDesignPreferenceKey::panelVisibility(QStringLiteral("ns"), QStringLiteral("sidebar")),
             QStringLiteral("ns.design.sidebar.visible"));
}

void TokensTests::smallCapsUpperCasing()
{
    // Upper-casing may lengthen the text: ß becomes SS.
    QCOMPARE(QuendaSmallCapsTitle::upperCased(QStringLiteral("straße")), QStringLiteral("STRASSE"));
    // No Turkish dotted capital I, whatever the locale.
    QLocale::setDefault(QLocale(QLocale::Turkish));
    QCOMPARE(QuendaSmallCapsTitle::upperCased(QStringLiteral("inspector")), QStringLiteral("INSPECTOR"));
    // The default locale goes back to C so that later tests do not run under Turkish.
    QLocale::setDefault(QLocale::c());
    // The title stores its text upper-cased at construction and uses an 11 px font.
    QuendaSmallCapsTitle title(QStringLiteral("Output"));
    QCOMPARE(title.text(), QStringLiteral("OUTPUT"));
    QCOMPARE(title.font().pixelSize(), 11);
    // QFont keeps letter spacing in 64ths of a point.
    QVERIFY(qAbs(title.font().letterSpacing() - 0.66) < 1.0 / 64);
}

// Hands the class to the suite's registry; the .moc include below supplies the meta-object code
// for this Q_OBJECT class, which is declared in a .cpp file.
PAGREX_TEST_CLASS(TokensTests)

#include "TokensTests.moc"
