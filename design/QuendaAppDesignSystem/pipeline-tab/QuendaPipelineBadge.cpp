/*
 * The badge factories fill only the fields their kind uses and leave the rest empty, so two badges
 * of one kind differ only in those fields. accessibilityLabel picks a translated phrase by kind,
 * and qHash combines all four fields.
 */
#include "QuendaPipelineBadge.h"

#include <QCoreApplication>

QuendaPipelineBadge QuendaPipelineBadge::count(qint64 number, bool attention)
{
    return {Kind::count, number, attention, {}};
}

QuendaPipelineBadge QuendaPipelineBadge::notice(const QString &text)
{
    return {Kind::notice, 0, false, text};
}

QuendaPipelineBadge QuendaPipelineBadge::preview()
{
    return {Kind::preview, 0, false, {}};
}

QuendaPipelineBadge QuendaPipelineBadge::locked()
{
    return {Kind::locked, 0, false, {}};
}

QString QuendaPipelineBadge::accessibilityLabel() const
{
    // Translatable through the application's own tables; without them they read as built.
    switch (kind) {
    case Kind::count:
        // E.g. count(3, true) reads "3 unread" and count(3, false) reads "3 items".
        return attention ? QCoreApplication::translate("QuendaPipelineBadge", "%1 unread").arg(number)
                         : QCoreApplication::translate("QuendaPipelineBadge", "%1 items").arg(number);
    case Kind::notice: return text;
    case Kind::preview: return QCoreApplication::translate("QuendaPipelineBadge", "Preview");
    case Kind::locked: return QCoreApplication::translate("QuendaPipelineBadge", "Locked");
    }
    // Reached only for a kind outside the four cases, giving an empty label.
    return {};
}

size_t qHash(const QuendaPipelineBadge &badge, size_t seed)
{
    return qHashMulti(seed, int(badge.kind), badge.number, badge.attention, badge.text);
}
