/*
 * Builds the "Language picker" section around a live selector tied to the menu overlay passed in,
 * a second selector in its system-locale state, and a standalone menu that shows selected, hovered
 * and unavailable rows. The overlay is first given the selector's preference and resolved code.
 * The selector then toggles the overlay through its anchor, and each language chosen on the
 * overlay is written back to the selector and to the overlay.
 */
#include "GallerySection.h"
#include "GallerySections.h"

#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenu.h>
#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenuOverlay.h>
#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenuRow.h>
#include <QuendaAppDesignSystem/language-picker/QuendaLanguageSelector.h>

#include <QVBoxLayout>

QWidget *makeLanguagePickerSection(QWidget *overlayWidget)
{
    // Unchecked cast: the caller must pass a QuendaLanguageMenuOverlay.
    auto *overlay = static_cast<QuendaLanguageMenuOverlay *>(overlayWidget);
    auto *section = new GallerySection(QStringLiteral("Language picker"));

    auto *selector = new QuendaLanguageSelector(QStringLiteral("en"), QStringLiteral("en"), QStringLiteral("English"),
                                                QStringLiteral("Language"));
    selector->setObjectName(QStringLiteral("languageSelector"));
    overlay->setPreference(selector->preference());
    overlay->setResolvedCode(selector->resolvedCode());
    // With an anchor set, the overlay's anchor is cleared; otherwise it is anchored at the frame
    // the selector reports. A first request therefore sets the anchor and a second clears it.
    QObject::connect(selector, &QuendaLanguageSelector::toggleRequested, overlay, [overlay](const QRectF &frame) {
        overlay->setAnchor(overlay->anchor() ? std::nullopt : std::optional<QRectF>(frame));
    });
    // The chosen code becomes both the selector's preference and its resolved code, and the
    // overlay's resolved code is updated to match. The selector is the connection's context, so
    // the link ends when the selector is deleted.
    QObject::connect(overlay, &QuendaLanguageMenuOverlay::languageSelected, selector,
                     [selector, overlay](const QString &code) {
                         selector->setPreference(code);
                         selector->setResolvedCode(code);
                         overlay->setResolvedCode(code);
                     });
    section->addSample(0, 0, selector, QStringLiteral("selector (opens the menu)"));

    // Preference "system" with an empty resolved code and the label "System".
    auto *system = new QuendaLanguageSelector(QStringLiteral("system"), QString(), QStringLiteral("System"),
                                              QStringLiteral("Language"));
    section->addSample(0, 1, system, QStringLiteral("system locale"));

    // The panel on its own, with a selected, a hovered and an unavailable row.
    auto *panel = new QuendaLanguageMenu(
        QStringLiteral("en"),
        {{QStringLiteral("en"), QStringLiteral("English"), true, std::nullopt},
         {QStringLiteral("it"), QStringLiteral("Italiano"), true, std::nullopt},
         {QStringLiteral("de"), QStringLiteral("Deutsch"), false, QStringLiteral("Not translated yet")}},
        [](const QuendaLanguageChoice &) {});
    // The row is found by the object name "languageRow_it"; if no child has that name, no row is
    // marked hovered and nothing else changes.
    if (auto *hovered = panel->findChild<QuendaLanguageMenuRow *>(QStringLiteral("languageRow_it")))
        galleryShowHover(hovered);
    // Room below the panel for its shadow.
    auto *stage = new QWidget;
    auto *stageLayout = new QVBoxLayout(stage);
    // The 44-point bottom margin is much larger than the 4-point top margin.
    stageLayout->setContentsMargins(20, 4, 20, 44);
    stageLayout->addWidget(panel);
    section->addWide(1, stage, QStringLiteral("menu: selected, hover, unavailable"));
    return section;
}
