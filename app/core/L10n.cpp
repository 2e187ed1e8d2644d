#include "L10n.h"

#include "StringTables.h"

namespace pagrex::L10n {

namespace {

// The tables are immutable resources of the program, so they are loaded once.
const StringTables &tables()
{
    static const StringTables compiledTables(QStringLiteral(":/i18n"));
    return compiledTables;
}

} // namespace

QString text(const QString &key, AppLanguage language)
{
    return tables().text(key, language);
}

QString format(const QString &key, AppLanguage language, const std::vector<TextFormat::Argument> &arguments)
{
    return TextFormat::apply(text(key, language), arguments);
}

} // namespace pagrex::L10n
