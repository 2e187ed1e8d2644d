/*
 * Builds the "Colour tokens" and "Fonts" sections. Swatch paints a rounded rectangle in a colour
 * token with a thin line-token border inside it, and token pairs a swatch with the token's name.
 * makeTokensSection lays 30 theme tokens into a column-major grid, then adds a grid with one row
 * per tone showing its solid fill and its name in its own colour. makeFontsSection stacks
 * system-font samples across five weights, then two monospaced samples.
 */
#include "GallerySection.h"
#include "GallerySections.h"

#include <QuendaAppDesignSystem/painting/QuendaControlBorder.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>
#include <QuendaAppDesignSystem/tokens/QuendaTone.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>

namespace {
// Fixed at 30 by 18 with a corner radius of 4, antialiased. The fill and the 1-wide border drawn
// inside the shape are both resolved at each paint, so the swatch follows the widget's current
// scheme.
class Swatch : public QWidget
{
public:
    explicit Swatch(const QuendaColor &color)
        : m_color(color)
    {
        setFixedSize(30, 18);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QuendaShape shape = QuendaShape::rounded(rect(), 4);
        painter.fillPath(shape.path(), m_color.resolved(this));
        QuendaControlBorder::strokeInside(painter, shape, QuendaTheme::line().resolved(this), 1);
    }

private:
    QuendaColor m_color;
};

// Swatch, an 11-point regular name, and a stretch so the row keeps to the left.
QWidget *token(const QString &name, const QuendaColor &color)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new Swatch(color));
    auto *text = new QuendaText(name);
    text->setFont(QuendaFont::system(11, 400));
    layout->addWidget(text);
    layout->addStretch(1);
    return row;
}

QWidget *sample(const QString &text, const QFont &font)
{
    auto *label = new QuendaText(text);
    label->setFont(font);
    return label;
}
} // namespace

QWidget *makeTokensSection()
{
    // The names are written out by hand beside each accessor, so a renamed token needs both
    // entries changed.
    const QList<QPair<QString, const QuendaColor *>> tokens = {
        {"background", &QuendaTheme::background()},
        {"panel", &QuendaTheme::panel()},
        {"controlSurface", &QuendaTheme::controlSurface()},
        {"card", &QuendaTheme::card()},
        {"line", &QuendaTheme::line()},
        {"field", &QuendaTheme::field()},
        {"hover", &QuendaTheme::hover()},
        {"controlBorder", &QuendaTheme::controlBorder()},
        {"switchOff", &QuendaTheme::switchOff()},
        {"text", &QuendaTheme::text()},
        {"muted", &QuendaTheme::muted()},
        {"dim", &QuendaTheme::dim()},
        {"selection", &QuendaTheme::selection()},
        {"selectionFill", &QuendaTheme::selectionFill()},
        {"accent", &QuendaTheme::accent()},
        {"success", &QuendaTheme::success()},
        {"warning", &QuendaTheme::warning()},
        {"error", &QuendaTheme::error()},
        {"information", &QuendaTheme::information()},
        {"stopped", &QuendaTheme::stopped()},
        {"verifying", &QuendaTheme::verifying()},
        {"fillAccent", &QuendaTheme::fillAccent()},
        {"fillWarning", &QuendaTheme::fillWarning()},
        {"fillError", &QuendaTheme::fillError()},
        {"fillSuccess", &QuendaTheme::fillSuccess()},
        {"fillInformation", &QuendaTheme::fillInformation()},
        {"fillBlue", &QuendaTheme::fillBlue()},
        {"fillStopped", &QuendaTheme::fillStopped()},
        {"fillSelection", &QuendaTheme::fillSelection()},
        {"fillNeutral", &QuendaTheme::fillNeutral()},
    };
    auto *section = new GallerySection(QStringLiteral("Colour tokens"));
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(14);
    layout->setVerticalSpacing(5);
    // Column-major: index i goes to row i % 15 and column i / 15. The 30 entries fill two columns,
    // and "warning" at index 16 lands at row 1, column 1.
    constexpr int rows = 15;
    for (int i = 0; i < tokens.size(); ++i)
        layout->addWidget(token(tokens.at(i).first, *tokens.at(i).second), i % rows, i / rows);
    section->addWide(0, grid);

    auto *tones = new QWidget;
    auto *toneLayout = new QGridLayout(tones);
    toneLayout->setContentsMargins(0, 6, 0, 0);
    toneLayout->setHorizontalSpacing(14);
    toneLayout->setVerticalSpacing(5);
    // Four rows per column: a tone at index 5 goes to row 1, column 1. Each name is semibold and
    // coloured by its tone, next to a swatch of the tone's solid fill.
    for (int i = 0; i < int(QuendaTones::allCases.size()); ++i) {
        const QuendaTone tone = QuendaTones::allCases[i];
        auto *row = new QWidget;
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(4);
        rowLayout->addWidget(new Swatch(QuendaTones::solidFill(tone)));
        auto *name = new QuendaText(QuendaTones::rawValue(tone));
        name->setFont(QuendaFont::system(11, 600));
        name->setColor(QuendaTones::color(tone));
        rowLayout->addWidget(name);
        rowLayout->addStretch(1);
        toneLayout->addWidget(row, i % 4, i / 4);
    }
    section->addWide(1, tones);
    return section;
}

QWidget *makeFontsSection()
{
    auto *section = new GallerySection(QStringLiteral("Fonts"));
    int row = 0;
    // The five weights fill rows 0 to 4, each sample naming its weight, and the two monospaced
    // samples take rows 5 and 6 through the post-incremented counter.
    for (int weight : {400, 500, 600, 650, 700})
        section->addWide(row++,
                         sample(QStringLiteral("Flatten every page %1").arg(weight), QuendaFont::system(14, weight)));
    section->addWide(row++, sample(QStringLiteral("Monospaced 400 0123456789"), QuendaFont::monospaced(12, 400)));
    section->addWide(row++, sample(QStringLiteral("Monospaced 600 0123456789"), QuendaFont::monospaced(12, 600)));
    return section;
}
