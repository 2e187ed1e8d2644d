/*
 * Builds a popover of the quality presets, followed by a titled group of colour modes. Each choice
 * comes from addChoice(), which sets the menu-item role, registers the row as a keyboard choice,
 * and links its click to a setter on the model followed by close(). Checked states are read from
 * the model once, when the popover is built. popUp() sizes the panel for its wrapped details and
 * places it centred below the anchor, handing the checked row to showAt.
 */
#include "QualityPopover.h"

#include "L10n.h"
#include "PDFProcessingViewModel.h"
#include "PagrexChoiceRow.h"
#include "QualityTexts.h"

#include <QuendaAppDesignSystem/accessibility/QuendaAccessibility.h>
#include <QuendaAppDesignSystem/painting/QuendaFocusRing.h>
#include <QuendaAppDesignSystem/text/QuendaSmallCapsTitle.h>
#include <QuendaAppDesignSystem/tokens/QuendaSpacing.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace pagrex {

namespace {

constexpr int popoverWidth = 300;
constexpr int padding = 6;
constexpr int gapBelowAnchor = 4;

} // namespace

QualityPopover::QualityPopover(PDFProcessingViewModel &model, AppLanguage language, QWidget *anchor)
    : PopoverPanel(anchor)
{
    setObjectName(QStringLiteral("qualityPopover"));
    setFixedWidth(popoverWidth);
    setAccessibleName(L10n::text(QStringLiteral("quality_title"), language));
    // A popup-menu role, which together with the menu-item rows makes assistive technology read it
    // as a menu.
    QuendaAccessibility::setRole(this, QAccessible::PopupMenu);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(2);
    // Object names join a fixed prefix to each preset's raw value, for example qualityChoice_
    // followed by that value.
    for (const QualityPreset preset : QualityPreset::allCases())
        addChoice(QStringLiteral("qualityChoice_") + QualityTexts::rawValue(preset),
                  QualityTexts::title(preset, language), QualityTexts::detail(preset, language),
                  model.quality() == preset, [&model, preset] { model.setQuality(preset); });
    auto *colours = new QuendaSmallCapsTitle(L10n::text(QStringLiteral("colour_mode_title"), language));
    colours->setObjectName(QStringLiteral("colourModeTitle"));
    colours->setColor(QuendaTheme::muted());
    // Medium space to the left and above, and extra-small space below, set the title apart from
    // the rows.
    colours->setContentsMargins(QuendaSpacing::medium, QuendaSpacing::medium, 0, QuendaSpacing::xSmall);
    layout->addWidget(colours);
    for (const ColourMode mode : allColourModes())
        addChoice(QStringLiteral("colourModeChoice_") + QualityTexts::rawValue(mode),
                  QualityTexts::title(mode, language), QualityTexts::detail(mode, language), model.colourMode() == mode,
                  [&model, mode] { model.setColourMode(mode); });
    // Applied after every row is added.
    quendaFocusRings(this);
}

QWidget *QualityPopover::addChoice(const QString &name, const QString &title, const QString &detail, bool selected,
                                   const std::function<void()> &choose)
{
    auto *row = new PagrexChoiceRow(title, detail, selected);
    row->setObjectName(name);
    QuendaAccessibility::setRole(row, QAccessible::MenuItem);
    // Registered as a keyboard choice; popUp() then looks among choices() for the checked row.
    addKeyboardChoice(row);
    layout()->addWidget(row);
    // The chosen action runs before close(), so the model has changed by the time the popover
    // goes.
    connect(row, &QAbstractButton::clicked, this, [this, choose] {
        choose();
        close();
    });
    return row;
}

void QualityPopover::popUp()
{
    // The details wrap: the height follows from the fixed width.
    setFixedHeight(layout()->totalHeightForWidth(popoverWidth));
    const QRect anchor = anchorOnScreen();
    // Presets are added before colour modes, so the first checked row found is the current preset.
    // The cast holds because addChoice() creates every PagrexChoiceRow that this file adds.
    const auto selected = std::find_if(choices().begin(), choices().end(), [](QWidget *choice) {
        return static_cast<PagrexChoiceRow *>(choice)->isSelected();
    });
    // QRect::bottom() is top + height - 1, so the +1 reaches the anchor's lower edge. For an
    // anchor at y 100, 30 high, centred at x 500, the popover goes to (350, 134).
    showAt(anchor.center().x() - width() / 2, anchor.bottom() + 1 + gapBelowAnchor,
           selected != choices().end() ? *selected : nullptr);
}

} // namespace pagrex
