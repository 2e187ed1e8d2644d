/*
 * Hashes every field that the defaulted operator== compares, so equal choices always hash alike.
 */
#include "QuendaLanguageChoice.h"

size_t qHash(const QuendaLanguageChoice &choice, size_t seed)
{
    // Presence of the hint is hashed separately, so an absent hint and an empty hint get different
    // inputs, just as == tells them apart.
    return qHashMulti(seed, choice.code, choice.title, choice.isAvailable, choice.unavailableHint.has_value(),
                      choice.unavailableHint.value_or(QString()));
}
