/*
 * Hashes every field operator== compares, plus whether systemImage is set, so no image and an
 * empty name hash apart.
 */
#include "QuendaPipelineTab.h"

size_t qHash(const QuendaPipelineTab &tab, size_t seed)
{
    return qHashMulti(seed, tab.id, tab.title, tab.systemImage.value_or(QString()), tab.systemImage.has_value(),
                      tab.badge ? qHash(*tab.badge) : 0, tab.closable);
}
