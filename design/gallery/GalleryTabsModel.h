#pragma once

#include <QuendaAppDesignSystem/pipeline-tabs/QuendaPipelineTab.h>

class QuendaPipelineTabs;

// The gallery's pipeline: a few tabs with every badge, and the owner's side of a strip
// (closing and live reordering).
QList<QuendaPipelineTab> galleryPipelineTabs();
// Makes `strip` closable and reorderable by answering its requests.
void galleryOwnTabs(QuendaPipelineTabs *strip);
