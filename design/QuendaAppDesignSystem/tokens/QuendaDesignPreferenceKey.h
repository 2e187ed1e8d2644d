#pragma once

#include <QString>

// Names of values the design system's optional components keep in the settings store.
// Namespaces and components are trimmed and must not be blank.
class QuendaDesignPreferenceKey
{
public:
    QuendaDesignPreferenceKey() = delete;

    // "<namespace>.design.<component>"
    static QString value(const QString &nameSpace, const QString &component);
    static QString appearance(const QString &nameSpace);
    static QString panelWidth(const QString &nameSpace, const QString &panel);
    static QString panelVisibility(const QString &nameSpace, const QString &panel);
};
