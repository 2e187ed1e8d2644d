/*
 * Builds two gallery sections with samples of the design system's boxes: subcards, inspector
 * boxes, info boxes in four tones, stat tiles, tags, number fields and an empty state. Small
 * helpers make text in QuendaFont::system(12, 400), columns of key-value rows, and fixed-width
 * wrappers. Each sample goes to a GallerySection with two grid numbers and a caption; full-width
 * rows use addWide with a row number alone.
 */
#include "GallerySection.h"
#include "GallerySections.h"

#include <QuendaAppDesignSystem/boxes/QuendaEmptyState.h>
#include <QuendaAppDesignSystem/boxes/QuendaInfoBox.h>
#include <QuendaAppDesignSystem/boxes/QuendaInspectorBox.h>
#include <QuendaAppDesignSystem/boxes/QuendaKeyValueRow.h>
#include <QuendaAppDesignSystem/boxes/QuendaStatTile.h>
#include <QuendaAppDesignSystem/boxes/QuendaSubcard.h>
#include <QuendaAppDesignSystem/boxes/QuendaTag.h>
#include <QuendaAppDesignSystem/form-controls/QuendaNumberField.h>
#include <QuendaAppDesignSystem/text/QuendaFont.h>
#include <QuendaAppDesignSystem/text/QuendaText.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
// `color` is passed to setColor as it is, nullopt included. Wrapping is turned on only for the
// info-box messages, which are full sentences.
QuendaText *text(const QString &value, const std::optional<QuendaColor> &color = std::nullopt, bool wrap = false)
{
    auto *t = new QuendaText(value);
    t->setFont(QuendaFont::system(12, 400));
    t->setColor(color);
    t->setWrapping(wrap);
    return t;
}

// Rows stack 4 points apart, with 8 points of margin above and below. Each key is muted text and
// each value default text, and every QuendaKeyValueRow is given 18.
QWidget *keyValues(const QList<QPair<QString, QString>> &rows)
{
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(4);
    for (const auto &[key, value] : rows)
        layout->addWidget(new QuendaKeyValueRow(18, text(key, QuendaTheme::muted()), text(value)));
    return body;
}

// Fixes only the width, so the box keeps its own height. It returns the same widget so the call
// can nest inside addSample.
QWidget *sized(QWidget *widget, int width)
{
    widget->setFixedWidth(width);
    return widget;
}
} // namespace

QWidget *makeBoxesSection()
{
    auto *section = new GallerySection(QStringLiteral("Boxes"));
    section->addSample(0, 0,
                       sized(new QuendaSubcard(QStringLiteral("Document"), QStringLiteral("doc"),
                                               keyValues({{QStringLiteral("Pages"), QStringLiteral("18")},
                                                          {QStringLiteral("Size"), QStringLiteral("2.4 MB")}})),
                             270),
                       QStringLiteral("subcard, symbol"));
    // Passes std::nullopt where the first subcard passes "doc", so the two sit side by side in row
    // 0.
    section->addSample(0, 1,
                       sized(new QuendaSubcard(QStringLiteral("Output"), std::nullopt,
                                               keyValues({{QStringLiteral("Suffix"), QStringLiteral("-flat")}})),
                             270),
                       QStringLiteral("subcard"));
    section->addSample(
        1, 0,
        sized(new QuendaInspectorBox(QStringLiteral("Details"), std::nullopt, std::nullopt,
                                     keyValues({{QStringLiteral("Preset"), QStringLiteral("Balanced")}})),
              270),
        QStringLiteral("inspector box"));
    // The second and third arguments are the symbol and the tone. The first inspector box passes
    // nullopt for both; this one sets both.
    section->addSample(
        1, 1,
        sized(new QuendaInspectorBox(QStringLiteral("Problems"), QStringLiteral("exclamationmark.triangle"),
                                     QuendaTone::error,
                                     keyValues({{QStringLiteral("Page 4"), QStringLiteral("Too large")}})),
              270),
        QStringLiteral("inspector box, error tone"));
    // infos and images are parallel lists: entry i of each goes to the same box, so both must keep
    // the same length and order. Warning and error share one symbol.
    const QList<QPair<QuendaTone, QString>> infos = {
        {QuendaTone::information, QStringLiteral("The output is written beside each source file.")},
        {QuendaTone::success, QStringLiteral("All three files were flattened.")},
        {QuendaTone::warning, QStringLiteral("Two files are larger than 50 MB.")},
        {QuendaTone::error, QStringLiteral("One file could not be read.")},
    };
    const QStringList images = {QStringLiteral("info.circle"), QStringLiteral("checkmark"),
                                QStringLiteral("exclamationmark.triangle"), QStringLiteral("exclamationmark.triangle")};
    // Four boxes, two per row starting at row 2.
    for (int i = 0; i < infos.size(); ++i) {
        auto *box = new QuendaInfoBox(infos.at(i).first, images.at(i), text(infos.at(i).second, std::nullopt, true));
        // i from 0 to 3 gives the cells (2,0), (2,1), (3,0) and (3,1). Each caption adds the
        // tone's raw value.
        section->addSample(2 + i / 2, i % 2, sized(box, 270),
                           QStringLiteral("info box, ") + QuendaTones::rawValue(infos.at(i).first));
    }
    return section;
}

QWidget *makeTilesSection()
{
    auto *section = new GallerySection(QStringLiteral("Tiles, tags, empty state, number field"));
    section->addSample(
        0, 0, sized(new QuendaStatTile(QStringLiteral("1,204"), QStringLiteral("Pages"), QStringLiteral("doc")), 120),
        QStringLiteral("stat tile"));
    section->addSample(
        0, 1,
        sized(new QuendaStatTile(QStringLiteral("38.5 MB"), QStringLiteral("Saved"), QStringLiteral("folder")), 120),
        QStringLiteral("stat tile"));
    section->addSample(0, 2,
                       sized(new QuendaStatTile(QStringLiteral("3"), QStringLiteral("Failed"), std::nullopt), 120),
                       QStringLiteral("no symbol"));

    auto *tags = new QWidget;
    auto *grid = new QGridLayout(tags);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    // Tags fill a grid four per row, placed at (i / 4, i % 4). Even indexes get the "star" symbol,
    // so tags with and without it alternate: i = 5 goes to row 1, column 1, with no symbol.
    for (int i = 0; i < int(QuendaTones::allCases.size()); ++i) {
        const QuendaTone tone = QuendaTones::allCases.at(i);
        const bool withImage = i % 2 == 0;
        grid->addWidget(new QuendaTag(QuendaTones::rawValue(tone),
                                      withImage ? std::optional<QString>(QStringLiteral("star")) : std::nullopt, tone),
                        i / 4, i % 4, Qt::AlignLeft);
    }
    // addWide gets a row but no column, unlike addSample.
    section->addWide(1, tags, QStringLiteral("tags in every tone, with and without a symbol"));

    // The arguments read as value 95, range 0 to 100, step 10 and unit "pt", matching the caption.
    section->addSample(2, 0, new QuendaNumberField(95, 0, 100, 10, QStringLiteral("pt")),
                       QStringLiteral("number field: 0 to 100, step 10"));
    auto *disabled = new QuendaNumberField(300, 72, 600, 1, QStringLiteral("dpi"));
    // Disabled after construction, holding 300 within 72 to 600 in steps of 1.
    disabled->setEnabled(false);
    section->addSample(2, 1, disabled, QStringLiteral("disabled"));
    // Fixed at 380 wide, wider than the 270-point boxes in the other section.
    section->addWide(3, sized(new QuendaEmptyState(QStringLiteral("No files yet. Drop PDFs here.")), 380),
                     QStringLiteral("empty state"));
    return section;
}
