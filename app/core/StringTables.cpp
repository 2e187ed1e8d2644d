/*
 * Loads one compiled translator per language from a resource folder. Lookups fall back from the
 * requested table to the English table, then to the key itself. A translator that fails to load is
 * discarded.
 */
#include "StringTables.h"

namespace pagrex {

StringTables::StringTables(const QString &folder)
{
    for (AppLanguage language : AppLanguage::allCases()) {
        auto table = std::make_unique<QTranslator>();
        if (table->load(QStringLiteral("pagrex_") + language.rawValue(), folder, QString(), QStringLiteral(".qm")))
            m_tables[language.value()] = std::move(table);
    }
}

QString StringTables::text(const QString &key, AppLanguage language) const
{
    auto table = m_tables.find(language.value());
    if (table == m_tables.end())
        table = m_tables.find(AppLanguage::english);
    if (table == m_tables.end())
        return key;
    // Id-based messages are stored without a context, under their id.
    const QString text = table->second->translate(nullptr, key.toUtf8().constData());
    // translate gives an empty string for an id it lacks, so empty means "no entry".
    return text.isEmpty() ? key : text;
}

} // namespace pagrex
