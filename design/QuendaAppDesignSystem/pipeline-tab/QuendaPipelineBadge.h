#pragma once

#include <QHashFunctions>
#include <QString>

// What a pipeline tab shows after its title: a count (accented when it asks for attention),
// a short notice, a preview mark or a locked mark.
struct QuendaPipelineBadge
{
    enum class Kind { count, notice, preview, locked };

    Kind kind = Kind::preview;
    qint64 number = 0;
    bool attention = false;
    QString text;

    static QuendaPipelineBadge count(qint64 number, bool attention);
    static QuendaPipelineBadge notice(const QString &text);
    static QuendaPipelineBadge preview();
    static QuendaPipelineBadge locked();

    // What accessibility reads for the badge.
    QString accessibilityLabel() const;

    friend bool operator==(const QuendaPipelineBadge &, const QuendaPipelineBadge &) = default;
};

size_t qHash(const QuendaPipelineBadge &badge, size_t seed = 0);
