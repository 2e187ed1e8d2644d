/*
 * Builds the "Form controls" section: four text fields in columns 0–1 (empty, filled, focused, and
 * disabled at 120 wide), four switches in columns 2–3 covering on and off crossed with enabled and
 * disabled, and three segmented controls on full-width rows 2 to 4. toggle and presets build the
 * switches and the segment lists.
 */
#include "GallerySection.h"
#include "GallerySections.h"

#include <QuendaAppDesignSystem/form-controls/QuendaField.h>
#include <QuendaAppDesignSystem/form-controls/QuendaSegmentedControl.h>
#include <QuendaAppDesignSystem/form-controls/QuendaSwitch.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QTimer>

namespace {
// `on` sets the checked state and `enabled` sets whether the switch responds; every switch is
// labelled "Keep on top".
QuendaSwitch *toggle(bool on, bool enabled)
{
    auto *s = new QuendaSwitch(QStringLiteral("Keep on top"));
    s->setChecked(on);
    s->setEnabled(enabled);
    return s;
}

// Segment ids are 1, 2 and 3, so a selection of 0 matches no segment. With `withImages` false,
// every image is nullopt.
QList<QuendaSegment> presets(bool withImages)
{
    const auto image = [withImages](const char *name) {
        return withImages ? std::optional<QString>(QString::fromLatin1(name)) : std::nullopt;
    };
    return {{1, QStringLiteral("High"), image("star"), std::nullopt},
            {2, QStringLiteral("Balanced"), image("checkmark"), std::nullopt},
            {3, QStringLiteral("Compact"), image("minus"), std::nullopt}};
}
} // namespace

QWidget *makeFormControlsSection()
{
    auto *section = new GallerySection(QStringLiteral("Form controls"));
    section->addSample(0, 0, new QuendaField(QStringLiteral("Suffix"), 150), QStringLiteral("empty"));
    auto *filled = new QuendaField(QStringLiteral("Suffix"), 150);
    filled->setText(QStringLiteral("-flattened"));
    section->addSample(0, 1, filled, QStringLiteral("text"));
    auto *focused = new QuendaField(QStringLiteral("Search"), 150);
    // Focus is requested once, on the next turn of the event loop, with the field as the timer's
    // context so the call is dropped if the field is deleted first. Unlike galleryFocusWhenShown,
    // a later show does not focus it again.
    QTimer::singleShot(0, focused, [focused] { focused->setFocus(); });
    section->addSample(1, 0, focused, QStringLiteral("focused"));
    auto *disabled = new QuendaField(QStringLiteral("Suffix"), 120);
    disabled->setText(QStringLiteral("-flat"));
    disabled->setEnabled(false);
    section->addSample(1, 1, disabled, QStringLiteral("disabled, 120"));

    section->addSample(0, 2, toggle(true, true), QStringLiteral("switch on"));
    section->addSample(0, 3, toggle(false, true), QStringLiteral("switch off"));
    section->addSample(1, 2, toggle(true, false), QStringLiteral("disabled on"));
    section->addSample(1, 3, toggle(false, false), QStringLiteral("disabled off"));

    // Selection 2 picks "Balanced".
    section->addWide(2, new QuendaSegmentedControl(presets(false), 2, false), QStringLiteral("segments"));
    QList<QuendaSegment> tinted = presets(true);
    // Index 0 is "High" (id 1), and the selection of 1 below picks it, so the tinted segment is
    // also the selected one.
    tinted[0].tint = QuendaTheme::fillSuccess();
    section->addWide(3, new QuendaSegmentedControl(tinted, 1, false), QStringLiteral("tint, images"));
    // Selection 0 matches none of the ids 1 to 3, so no segment starts selected; the width is
    // fixed at 360.
    auto *filling = new QuendaSegmentedControl(presets(false), 0, true);
    filling->setFixedWidth(360);
    section->addWide(4, filling, QStringLiteral("fill, nothing selected"));
    return section;
}
