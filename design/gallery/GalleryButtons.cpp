/*
 * Builds two gallery sections: text buttons of every kind in each interaction state, and icon
 * buttons with their flags and as a joined group. The states are set directly instead of being
 * reached with the pointer, so each sample stays fixed. setDown gives a held press,
 * setEnabled(false) the disabled state, and galleryShowHover is called for hover.
 */
#include "GallerySection.h"
#include "GallerySections.h"

#include <QuendaAppDesignSystem/buttons/QuendaButton.h>
#include <QuendaAppDesignSystem/buttons/QuendaButtonLabel.h>
#include <QuendaAppDesignSystem/buttons/QuendaIconButton.h>
#include <QuendaAppDesignSystem/text/QuendaSymbolImage.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>

namespace {
// The states a sample is frozen in; normal leaves the button untouched.
enum class State { normal, hover, mouseDown, disabled };

// Each state applies exactly one change, so states never combine in this helper.
QuendaButton *button(const QString &title, QuendaButtonKind kind, State state)
{
    auto *b = new QuendaButton(title, kind);
    if (state == State::hover)
        galleryShowHover(b);
    if (state == State::mouseDown)
        b->setDown(true);
    if (state == State::disabled)
        b->setEnabled(false);
    return b;
}

// The symbol name is passed both to QuendaIconButton and to an 18 by 18 QuendaSymbolImage made for
// it.
QuendaIconButton *iconButton(const QString &symbol)
{
    return new QuendaIconButton(symbol, new QuendaSymbolImage(symbol, 18, QSize(18, 18)));
}
} // namespace

QWidget *makeButtonsSection()
{
    auto *section = new GallerySection(QStringLiteral("Buttons"));
    const QList<QPair<QString, QuendaButtonKind>> kinds = {
        {QStringLiteral("Normal"), QuendaButtonKind::normal},
        {QStringLiteral("Primary"), QuendaButtonKind::primary},
        {QStringLiteral("Danger"), QuendaButtonKind::danger},
        {QStringLiteral("Ghost"), QuendaButtonKind::ghost},
    };
    const QList<QPair<QString, State>> states = {
        {QStringLiteral("enabled"), State::normal},
        {QStringLiteral("hover"), State::hover},
        {QStringLiteral("pressed"), State::mouseDown},
        {QStringLiteral("disabled"), State::disabled},
    };
    // A 4 by 4 grid with kinds as rows and states as columns, each sample captioned with its
    // state. For example, row 2, column 3 is a disabled Danger button.
    for (int row = 0; row < kinds.size(); ++row) {
        for (int column = 0; column < states.size(); ++column)
            section->addSample(row, column, button(kinds.at(row).first, kinds.at(row).second, states.at(column).second),
                               states.at(column).first);
    }
    // Row 4 holds variants outside that grid. This one takes a label widget with a 16-point plus
    // image instead of a title string.
    auto *small = new QuendaButton(new QuendaButtonLabel(
        QStringLiteral("Add PDFs"), new QuendaSymbolImage(QStringLiteral("plus"), 16, QSize(16, 16))));
    small->setSmall(true);
    section->addSample(4, 0, small, QStringLiteral("small, icon"));
    auto *muted = new QuendaButton(QStringLiteral("Muted"));
    muted->setMuted(true);
    section->addSample(4, 1, muted, QStringLiteral("muted"));
    // Muted together with danger, shown beside the plain muted button.
    auto *mutedDanger = new QuendaButton(QStringLiteral("Remove"), QuendaButtonKind::danger);
    mutedDanger->setMuted(true);
    section->addSample(4, 2, mutedDanger, QStringLiteral("muted danger"));
    auto *smallPrimary = new QuendaButton(QStringLiteral("Flatten"), QuendaButtonKind::primary);
    smallPrimary->setSmall(true);
    section->addSample(4, 3, smallPrimary, QStringLiteral("small primary"));
    return section;
}

QWidget *makeIconButtonsSection()
{
    auto *section = new GallerySection(QStringLiteral("Icon buttons"));
    auto *plain = iconButton(QStringLiteral("gearshape"));
    section->addSample(0, 0, plain, QStringLiteral("alone"));
    auto *hover = iconButton(QStringLiteral("gearshape"));
    galleryShowHover(hover);
    section->addSample(0, 1, hover, QStringLiteral("hover"));
    auto *down = iconButton(QStringLiteral("gearshape"));
    // setDown is QAbstractButton's held-press state, which is separate from the setPressed flag
    // used on the next sample.
    down->setDown(true);
    section->addSample(0, 2, down, QStringLiteral("mouse down"));
    auto *pressed = iconButton(QStringLiteral("moon"));
    pressed->setPressed(true);
    section->addSample(0, 3, pressed, QStringLiteral("pressed in"));
    auto *primary = iconButton(QStringLiteral("plus"));
    primary->setPrimary(true);
    section->addSample(1, 0, primary, QStringLiteral("primary"));
    auto *both = iconButton(QStringLiteral("plus"));
    both->setPrimary(true);
    both->setPressed(true);
    // Both flags set on one button, next to the samples that set each one alone.
    section->addSample(1, 1, both, QStringLiteral("pressed+primary"));

    auto *tinted = iconButton(QStringLiteral("trash"));
    tinted->setTint(QuendaTheme::error());
    section->addSample(1, 2, tinted, QStringLiteral("tint"));
    auto *disabled = iconButton(QStringLiteral("gearshape"));
    disabled->setEnabled(false);
    section->addSample(1, 3, disabled, QStringLiteral("disabled"));
    auto *disabledTint = iconButton(QStringLiteral("trash"));
    // One sample that is both tinted and disabled, beside the tinted one and the plain disabled
    // one.
    disabledTint->setTint(QuendaTheme::error());
    disabledTint->setEnabled(false);
    section->addSample(2, 0, disabledTint, QStringLiteral("disabled tint"));
    auto *primaryHover = iconButton(QStringLiteral("plus"));
    primaryHover->setPrimary(true);
    galleryShowHover(primaryHover);
    section->addSample(2, 1, primaryHover, QStringLiteral("primary hover"));

    auto *group = new QWidget;
    auto *groupLayout = new QHBoxLayout(group);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    // Zero spacing and margins put the three group members edge to edge.
    groupLayout->setSpacing(0);
    const QList<QPair<QString, QuendaGroupPosition>> members = {
        {QStringLiteral("circle.lefthalf.filled"), QuendaGroupPosition::leading},
        {QStringLiteral("sun.max"), QuendaGroupPosition::middle},
        {QStringLiteral("moon"), QuendaGroupPosition::trailing},
    };
    // Each member gets its position in the group. Only the middle one is pressed in, like the
    // chosen option of three.
    for (const auto &member : members) {
        auto *b = iconButton(member.first);
        b->setPosition(member.second);
        b->setPressed(member.second == QuendaGroupPosition::middle);
        groupLayout->addWidget(b);
    }
    section->addSample(2, 2, group, QStringLiteral("group"));
    return section;
}
