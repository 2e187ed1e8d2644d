/*
 * galleryPipelineTabs returns a fixed list of six tabs, one per badge kind plus two with none.
 * galleryOwnTabs makes a strip reorderable and answers its close and move requests. Each answer
 * copies the strip's tab list, edits the copy and hands it back with setTabs.
 */
#include "GalleryTabsModel.h"

#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineTabs.h>

QList<QuendaPipelineTab> galleryPipelineTabs()
{
    // Other files pick tabs from this list by position (mid) and by id ("import", "review",
    // "pages"), so changing the order or the ids changes what they show.
    return {
        {QStringLiteral("import"), QStringLiteral("Import"), QStringLiteral("folder"), std::nullopt, false},
        {QStringLiteral("review"), QStringLiteral("Review"), QStringLiteral("eye"), QuendaPipelineBadge::count(3, true),
         true},
        {QStringLiteral("pages"), QStringLiteral("Pages"), QStringLiteral("doc"), QuendaPipelineBadge::count(12, false),
         true},
        {QStringLiteral("notes"), QStringLiteral("Notes"), std::nullopt,
         QuendaPipelineBadge::notice(QStringLiteral("New")), true},
        {QStringLiteral("draft"), QStringLiteral("Draft"), std::nullopt, QuendaPipelineBadge::preview(), true},
        {QStringLiteral("export"), QStringLiteral("Export"), QStringLiteral("star"), QuendaPipelineBadge::locked(),
         false},
    };
}

void galleryOwnTabs(QuendaPipelineTabs *strip)
{
    strip->setReorderable(true);
    // The tab with the closed id is removed. If it was the selected tab and others remain, the
    // first remaining tab is selected before the list is applied; closing the selected "import" in
    // import, review, pages, notes selects "review". Closing the last tab leaves the selection
    // untouched.
    QObject::connect(strip, &QuendaPipelineTabs::closeRequested, strip, [strip](const QString &id) {
        QList<QuendaPipelineTab> tabs = strip->tabs();
        tabs.removeIf([&id](const QuendaPipelineTab &tab) { return tab.id == id; });
        if (strip->selection() == id && !tabs.isEmpty())
            strip->setSelection(tabs.first().id);
        strip->setTabs(tabs);
    });
    QObject::connect(strip, &QuendaPipelineTabs::moveRequested, strip,
                     [strip](const QString &dragged, const QString &target) {
                         QList<QuendaPipelineTab> tabs = strip->tabs();
                         const auto indexOf = [&tabs](const QString &id) {
                             for (int i = 0; i < tabs.size(); ++i) {
                                 if (tabs.at(i).id == id)
                                     return i;
                             }
                             return -1;
                         };
                         // The dragged tab moves to the target's index. For import, review, pages,
                         // notes, dragging notes (3) onto review (1) gives import, notes, review,
                         // pages.
                         tabs.move(indexOf(dragged), indexOf(target));
                         strip->setTabs(tabs);
                     });
}
