/*
 * Builds the "Containers" section on four full-width rows: a "General" card with three setting
 * rows, an "About" card with a version row and a small ghost "Details" button, and a strip pairing
 * a small-caps caption with a vertical and a horizontal hairline. Both cards have a fixed width of
 * 350 so their edges line up.
 */
#include "GallerySection.h"
#include "GallerySections.h"

#include <QuendaAppDesignSystem/buttons/QuendaButton.h>
#include <QuendaAppDesignSystem/containers/QuendaSectionCard.h>
#include <QuendaAppDesignSystem/containers/QuendaSettingRow.h>
#include <QuendaAppDesignSystem/containers/QuendaSettingRows.h>
#include <QuendaAppDesignSystem/form-controls/QuendaSegmentedControl.h>
#include <QuendaAppDesignSystem/form-controls/QuendaSwitch.h>
#include <QuendaAppDesignSystem/painting/QuendaHairline.h>
#include <QuendaAppDesignSystem/text/QuendaSmallCapsTitle.h>
#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QHBoxLayout>

QWidget *makeContainersSection()
{
    auto *section = new GallerySection(QStringLiteral("Containers"));

    // Segment ids run 0 to 2 and none has an image or tint; the initial selection 0 picks
    // "System".
    auto *appearance =
        new QuendaSettingRow(QStringLiteral("Appearance"), std::nullopt,
                             new QuendaSegmentedControl({{0, QStringLiteral("System"), std::nullopt, std::nullopt},
                                                         {1, QStringLiteral("Light"), std::nullopt, std::nullopt},
                                                         {2, QStringLiteral("Dark"), std::nullopt, std::nullopt}},
                                                        0, false));
    auto *keepOnTop =
        new QuendaSettingRow(QStringLiteral("Keep on top"), QStringLiteral("The window floats above others"),
                             new QuendaSwitch(QStringLiteral("Keep on top")));
    // The row has no trailing control, starts selected and is tappable. Each tap flips its
    // selection, so the first tap clears the highlight and the second restores it. Using the row
    // as the connection's context ends the link when the row is deleted.
    auto *selected =
        new QuendaSettingRow(QStringLiteral("Selected row"), QStringLiteral("Tap to toggle the highlight"), nullptr);
    selected->setSelected(true);
    selected->setTappable(true);
    QObject::connect(selected, &QuendaSettingRow::tapped, selected,
                     [selected] { selected->setSelected(!selected->isSelected()); });
    auto *general = new QuendaSectionCard(QStringLiteral("General"), std::nullopt,
                                          new QuendaSettingRows({appearance, keepOnTop, selected}));
    general->setFixedWidth(350);
    section->addWide(0, general);

    auto *version = new QuendaSettingRow(QStringLiteral("Version"), QStringLiteral("1.0.0 (1.0.0)"), nullptr);
    auto *trailing = new QuendaButton(QStringLiteral("Details"), QuendaButtonKind::ghost);
    trailing->setSmall(true);
    auto *about = new QuendaSectionCard(QStringLiteral("About"), QStringLiteral("info.circle"),
                                        new QuendaSettingRows({version}), trailing);
    about->setFixedWidth(350);
    section->addWide(1, about);

    // The strip is held at 24 high. The horizontal hairline takes stretch 1 and vertical centring,
    // so it fills the width left after the caption and the vertical hairline. The caption's "ß"
    // has no single-letter uppercase form.
    auto *lines = new QWidget;
    lines->setFixedHeight(24);
    auto *lineLayout = new QHBoxLayout(lines);
    lineLayout->setContentsMargins(0, 0, 0, 0);
    lineLayout->setSpacing(10);
    lineLayout->addWidget(new QuendaSmallCapsTitle(QStringLiteral("Straße caption")));
    lineLayout->addWidget(new QuendaHairline(true, QuendaTheme::line()));
    auto *horizontal = new QuendaHairline(false, QuendaTheme::line());
    lineLayout->addWidget(horizontal, 1, Qt::AlignVCenter);
    section->addWide(2, lines);
    return section;
}
