/*
 * Builds one static board widget that shows the small views side by side for visual checking.
 * makeViewsBoard stacks titled sections on a themed background. Each section is a grid made by
 * addSection, and the helpers fill it with samples that addSample or addWide wrap with captions.
 * Every widget is created with new and handed to a layout, so the returned board owns the whole
 * tree. Nothing is shared between calls, so each call builds a fresh board.
 */
#include "ViewsBoard.h"

#include "FilledBand.h"
#include "PagrexChoiceRow.h"
#include "PagrexStatusTag.h"
#include "PhosphorIcon.h"
#include "StyledText.h"

#include <QuendaAppDesignSystem/text/QuendaSmallCapsTitle.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The quality popover's panel behind the choice rows.
class Panel : public QWidget
{
protected:
    // Fills the whole widget with the theme's panel colour, resolved for this widget so it follows
    // the light or dark scheme in force.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QuendaTheme::panel().resolved(this)); }
};

// A titled block of the board: the grid of its samples, which keep their own widths.
QGridLayout *addSection(QVBoxLayout *board, const QString &title)
{
    // Small-caps heading in the muted colour, placed above its grid.
    auto *caption = new QuendaSmallCapsTitle(title);
    caption->setColor(QuendaTheme::muted());
    board->addWidget(caption);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // The grid sits in a row with a trailing stretch, so the stretch takes the spare width and the
    // samples keep their natural widths instead of spreading across the board.
    auto *row = new QHBoxLayout;
    row->addLayout(grid);
    row->addStretch(1);
    board->addLayout(row);
    return grid;
}

// The sample with its caption under it.
QWidget *captioned(QWidget *sample, const QString &caption)
{
    // A fresh container per sample, with the sample on top and its caption below, both
    // left-aligned.
    auto *cell = new QWidget;
    auto *layout = new QVBoxLayout(cell);
    // Room for outlines drawn outside a sample.
    layout->setContentsMargins(5, 5, 5, 0);
    layout->setSpacing(3);
    layout->addWidget(sample, 0, Qt::AlignLeft);
    // Caption text is 10 pt at weight 400 in the muted colour; an empty caption still adds the
    // text widget.
    QuendaText *text = pagrex::styledText("caption", 10, 400, QuendaTheme::muted());
    text->setText(caption);
    layout->addWidget(text, 0, Qt::AlignLeft);
    return cell;
}

void addSample(QGridLayout *grid, int row, int column, QWidget *sample, const QString &caption = {})
{
    // Left and top alignment stop the grid cell from stretching the sample.
    grid->addWidget(captioned(sample, caption), row, column, Qt::AlignLeft | Qt::AlignTop);
}

void addWide(QGridLayout *grid, int row, QWidget *widget, const QString &caption = {})
{
    // A column span of -1 reaches to the last column, so the widget spans the full grid width. It
    // is wrapped with a caption only when one is given.
    grid->addWidget(caption.isEmpty() ? widget : captioned(widget, caption), row, 0, 1, -1);
}

QWidget *glyphs()
{
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // Glyph i goes to row i / 8 and column i % 8, so glyph 10 lands in row 1, column 2.
    constexpr int perRow = 8;
    for (int i = 0; i < int(PhosphorGlyphs::allCases.size()); ++i) {
        auto *icon = new PhosphorIcon(PhosphorGlyphs::allCases[i], 20);
        // Every third glyph (indices 0, 3, 6, …) uses the information colour, so colour can be
        // checked on a sample of glyphs.
        icon->setColor(i % 3 == 0 ? QuendaTheme::information() : QuendaTheme::text());
        layout->addWidget(icon, i / perRow, i % perRow);
    }
    return grid;
}

void addStatusTags(QGridLayout *grid)
{
    const QList<PagrexStatusTag *> tags = {
        new PagrexStatusTag(QStringLiteral("Ready"), PhosphorGlyph::clock, QuendaTone::information, false),
        new PagrexStatusTag(QStringLiteral("Estimating"), PhosphorGlyph::ruler, QuendaTone::information, true),
        new PagrexStatusTag(QStringLiteral("Flattening"), PhosphorGlyph::arrowsClockwise, QuendaTone::information,
                            true),
        new PagrexStatusTag(QStringLiteral("Saved"), PhosphorGlyph::check, QuendaTone::success, false),
        new PagrexStatusTag(QStringLiteral("Failed"), PhosphorGlyph::warning, QuendaTone::warning, false),
    };
    // Tags start at grid row 1 because row 0 holds the glyph grid. Indices 0–2 fill row 1 and
    // indices 3–4 fill row 2, columns 0–1. Only index 1, Estimating, gets the "spinner" caption.
    for (int i = 0; i < tags.size(); ++i)
        addSample(grid, 1 + i / 3, i % 3, tags.at(i), i == 1 ? QStringLiteral("spinner") : QString());
    // Takes the free cell left at row 2, column 2.
    addSample(grid, 2, 2, new PagrexStatusTag(QStringLiteral("Plain"), PhosphorGlyph::tray, QuendaTone::plain, false),
              QStringLiteral("plain"));
    // Row 3 spans all columns so the long title is not squeezed into one cell.
    addWide(grid, 3,
            new PagrexStatusTag(QStringLiteral("A much longer status title"), PhosphorGlyph::info, QuendaTone::stopped,
                                false),
            QStringLiteral("long title"));
}

QWidget *choiceRows()
{
    auto *panel = new Panel;
    // A fixed 300 px width holds the long Compact detail to a set width.
    panel->setFixedWidth(300);
    auto *list = new QVBoxLayout(panel);
    list->setContentsMargins(6, 6, 6, 6);
    list->setSpacing(2);
    list->addWidget(new PagrexChoiceRow(QStringLiteral("High"), QStringLiteral("300 dpi, JPEG quality 92"), true));
    auto *hovered = new PagrexChoiceRow(QStringLiteral("Balanced"), QStringLiteral("200 dpi, JPEG quality 80"), false);
    // Its pointer-over look, without a pointer.
    hovered->setAttribute(Qt::WA_UnderMouse, true);
    list->addWidget(hovered);
    list->addWidget(new PagrexChoiceRow(
        QStringLiteral("Compact"),
        QStringLiteral("150 dpi, JPEG quality 65; the smallest files, for sharing by mail where text may soften"),
        false));
    return panel;
}

} // namespace

QWidget *makeViewsBoard()
{
    // Painted in the theme's background colour with 24 px margins on each side.
    auto *board = new pagrex::FilledBand(QuendaTheme::background());
    auto *layout = new QVBoxLayout(board);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(8);
    QGridLayout *icons = addSection(layout, QStringLiteral("Icons and status tags"));
    addWide(icons, 0, glyphs());
    addStatusTags(icons);
    // 16 px beyond the usual 8 px spacing separates the two sections.
    layout->addSpacing(16);
    addWide(addSection(layout, QStringLiteral("Choice rows")), 0, choiceRows(),
            QStringLiteral("selected, hover, long detail"));
    // The trailing stretch keeps the sections at the top when the board is taller than its
    // content.
    layout->addStretch(1);
    return board;
}
