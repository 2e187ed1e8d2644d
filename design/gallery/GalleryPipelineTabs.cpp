/*
 * Builds the "Pipeline tabs" section from the shared model: a live four-tab strip the owner can
 * close and reorder, a strip whose tabs are put into their hovered and focused looks, and all six
 * tabs squeezed into 500 points.
 */
#include "GallerySection.h"
#include "GallerySections.h"
#include "GalleryTabsModel.h"

#include <QuendaAppDesignSystem/pipeline-tab/QuendaPipelineTabItem.h>
#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineTabs.h>

QWidget *makePipelineTabsSection()
{
    auto *section = new GallerySection(QStringLiteral("Pipeline tabs"));
    auto *live = new QuendaPipelineTabs(galleryPipelineTabs().mid(0, 4), QStringLiteral("review"));
    live->setObjectName(QStringLiteral("galleryPipeline"));
    galleryOwnTabs(live);
    section->addWide(0, live, QStringLiteral("drag to reorder; arrows, Home and End move; Delete closes"));

    // mid(1, 2) gives review and pages, and mid(4, 2) gives draft and export, so this strip shows
    // those four with "review" selected.
    auto *states = new QuendaPipelineTabs(galleryPipelineTabs().mid(1, 2) + galleryPipelineTabs().mid(4, 2),
                                          QStringLiteral("review"));
    // One tab under the pointer, the selected one with keyboard focus.
    auto *hovered = states->item(QStringLiteral("pages"));
    galleryShowHover(hovered);
    states->setTabs(states->tabs());
    // Focus moves to the "review" item again each time the strip is shown.
    galleryFocusWhenShown(states->item(QStringLiteral("review")));
    section->addWide(1, states, QStringLiteral("selected with focus, hovered (close shown), plain; preview, locked"));

    auto *narrow = new QuendaPipelineTabs(galleryPipelineTabs(), QStringLiteral("import"));
    narrow->setFixedWidth(500);
    section->addWide(2, narrow, QStringLiteral("500 points: titles give way, symbols and badges stay"));
    return section;
}
