#pragma once

#include <QLocale>
#include <QString>

// The rules for the code the language selector shows and for the selected menu row.
class QuendaLanguagePresentation
{
public:
    QuendaLanguagePresentation() = delete;

    // The trimmed resolved code in capitals; else the trimmed preference in capitals unless it is
    // blank or "system" (any case); else the system locale's language code, or "EN".
    static QString displayedCode(const QString &preference, const QString &resolvedCode,
                                 const QLocale &systemLocale = QLocale::system());
    // Equal ignoring letter case.
    static bool isSelected(const QString &choiceCode, const QString &resolvedCode);
};
