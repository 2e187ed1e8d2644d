/*
 * Builds two gallery sections that show the application's own views. The first lays out every
 * Phosphor glyph in an eight-column grid, with PagrexStatusTag samples on a three-column grid
 * below it and a wide row for a long title. The second stacks three PagrexChoiceRow items on a
 * fixed-width panel and passes the middle one to galleryShowHover.
 */
#include "GallerySection.h"
#include "GallerySections.h"

#include <PagrexChoiceRow.h>
#include <PagrexStatusTag.h>
#include <PhosphorIcon.h>

#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {
// The quality popover's panel behind the choice rows.
class Panel : public QWidget
{
protected:
    // The fill colour is resolved against this widget at every paint rather than stored.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QuendaTheme::panel().resolved(this)); }
};

QWidget *glyphs()
{
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    constexpr int perRow = 8;
    for (int i = 0; i < int(PhosphorGlyphs::allCases.size()); ++i) {
        auto *icon = new PhosphorIcon(PhosphorGlyphs::allCases[i], 20);
        // Every third glyph, starting with the first, takes the information colour.
        icon->setColor(i % 3 == 0 ? QuendaTheme::information() : QuendaTheme::text());
        // i / perRow gives the row and i % perRow gives the column; for example, glyph 10 goes to
        // row 1, column 2.
        layout->addWidget(icon, i / perRow, i % perRow);
    }
    return grid;
}
} // namespace

QWidget *makeAppViewsSection()
{
    auto *section = new GallerySection(QStringLiteral("Icons and status tags"));
    section->addWide(0, glyphs());

    const QList<PagrexStatusTag *> tags = {
        new PagrexStatusTag(QStringLiteral("Ready"), PhosphorGlyph::clock, QuendaTone::information, false),
        new PagrexStatusTag(QStringLiteral("Estimating"), PhosphorGlyph::ruler, QuendaTone::information, true),
        new PagrexStatusTag(QStringLiteral("Flattening"), PhosphorGlyph::arrowsClockwise, QuendaTone::information,
                            true),
        new PagrexStatusTag(QStringLiteral("Saved"), PhosphorGlyph::check, QuendaTone::success, false),
        new PagrexStatusTag(QStringLiteral("Failed"), PhosphorGlyph::warning, QuendaTone::warning, false),
    };
    // The five tags fill rows 1 and 2, three per row, so tag 4 lands at row 2, column 1. Only the
    // second tag carries the "spinner" label.
    for (int i = 0; i < tags.size(); ++i)
        section->addSample(1 + i / 3, i % 3, tags.at(i), i == 1 ? QStringLiteral("spinner") : QString());
    // Row 3 follows the sample grid, so the long title gets the whole width.
    section->addWide(3,
                     new PagrexStatusTag(QStringLiteral("A much longer status title"), PhosphorGlyph::info,
                                         QuendaTone::stopped, false),
                     QStringLiteral("long title"));
    // This fills row 2, column 2, the one cell the five tags left free.
    section->addSample(2, 2,
                       new PagrexStatusTag(QStringLiteral("Plain"), PhosphorGlyph::tray, QuendaTone::plain, false),
                       QStringLiteral("plain"));
    return section;
}

QWidget *makeChoiceRowsSection()
{
    auto *section = new GallerySection(QStringLiteral("Choice rows"));
    auto *panel = new Panel;
    // The fixed width bounds the rows, so the long Compact detail must fit within 300 pixels.
    panel->setFixedWidth(300);
    auto *list = new QVBoxLayout(panel);
    list->setContentsMargins(6, 6, 6, 6);
    list->setSpacing(2);
    list->addWidget(new PagrexChoiceRow(QStringLiteral("High"), QStringLiteral("300 dpi, JPEG quality 92"), true));
    auto *hovered = new PagrexChoiceRow(QStringLiteral("Balanced"), QStringLiteral("200 dpi, JPEG quality 80"), false);
    galleryShowHover(hovered);
    list->addWidget(hovered);
    list->addWidget(new PagrexChoiceRow(
        QStringLiteral("Compact"),
        QStringLiteral("150 dpi, JPEG quality 65; the smallest files, for sharing by mail where text may soften"),
        false));
    section->addWide(0, panel, QStringLiteral("selected, hover, long detail"));
    return section;
}
