#pragma once

#include "AppLanguage.h"

#include <QString>
#include <QTranslator>

#include <map>
#include <memory>

namespace pagrex {

// The string tables of the interface languages: compiled Qt translation files named
// pagrex_<language code>.qm in one folder, id-based (each message's id is its key).
class StringTables
{
public:
    // Loads the table of every language present in folder; missing ones are simply absent.
    explicit StringTables(const QString &folder);

    // The text of key in language's table. A language without a table uses the English
    // table; a key without an entry in the table used yields the key itself.
    QString text(const QString &key, AppLanguage language) const;

private:
    std::map<AppLanguage::Case, std::unique_ptr<QTranslator>> m_tables;
};

} // namespace pagrex
