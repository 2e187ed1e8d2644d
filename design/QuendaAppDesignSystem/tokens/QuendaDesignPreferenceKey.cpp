/*
 * Builds settings-store key strings of the form "<namespace>.design.<component>", with helpers for
 * the appearance key and for per-panel width and visibility keys.
 */
#include "QuendaDesignPreferenceKey.h"

QString QuendaDesignPreferenceKey::value(const QString &nameSpace, const QString &component)
{
    // Example: value(" app ", "appearance") trims both parts and gives "app.design.appearance".
    const QString trimmedNameSpace = nameSpace.trimmed();
    const QString trimmedComponent = component.trimmed();
    Q_ASSERT_X(!trimmedNameSpace.isEmpty() && !trimmedComponent.isEmpty(), "QuendaDesignPreferenceKey",
               "namespace and component must not be blank");
    return trimmedNameSpace + QStringLiteral(".design.") + trimmedComponent;
}

QString QuendaDesignPreferenceKey::appearance(const QString &nameSpace)
{
    return value(nameSpace, QStringLiteral("appearance"));
}

QString QuendaDesignPreferenceKey::panelWidth(const QString &nameSpace, const QString &panel)
{
    // Panel "sidebar" in namespace "app" gives "app.design.sidebar.width"; panelVisibility gives
    // the same key ending in ".visible".
    return value(nameSpace, panel + QStringLiteral(".width"));
}

QString QuendaDesignPreferenceKey::panelVisibility(const QString &nameSpace, const QString &panel)
{
    return value(nameSpace, panel + QStringLiteral(".visible"));
}
