/*
 * Reads GNOME's window-manager preference for title-bar double clicks through GSettings and turns
 * its text into a QuendaTitleBarDoubleClick. desktopSetting does the lookup, fromSetting does the
 * mapping, and current chains the two without caching.
 */
#include "QuendaTitleBarDoubleClick.h"

// GLib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

const QString QuendaTitleBarDoubleClicks::defaultsSchema = QStringLiteral("org.gnome.desktop.wm.preferences");
const QString QuendaTitleBarDoubleClicks::defaultsKey = QStringLiteral("action-double-click-titlebar");

QuendaTitleBarDoubleClick QuendaTitleBarDoubleClicks::fromSetting(const std::optional<QString> &setting)
{
    // An unreadable setting (nullopt) behaves like "toggle-maximize".
    if (!setting || *setting == QLatin1String("toggle-maximize"))
        return QuendaTitleBarDoubleClick::zoom;
    if (*setting == QLatin1String("minimize"))
        return QuendaTitleBarDoubleClick::minimize;
    if (*setting == QLatin1String("none"))
        return QuendaTitleBarDoubleClick::nothing;
    // Any other text ends here as fill, including an empty string.
    return QuendaTitleBarDoubleClick::fill;
}

std::optional<QString> QuendaTitleBarDoubleClicks::desktopSetting()
{
    // Looked up first: GSettings aborts the process for a schema or key that is not installed.
    GSettingsSchemaSource *source = g_settings_schema_source_get_default();
    // Without a default source there are no schemas to look up.
    if (!source)
        return std::nullopt;
    const QByteArray schemaId = defaultsSchema.toUtf8();
    const QByteArray key = defaultsKey.toUtf8();
    // TRUE makes the lookup also search the parent sources.
    GSettingsSchema *schema = g_settings_schema_source_lookup(source, schemaId.constData(), TRUE);
    if (!schema)
        return std::nullopt;
    std::optional<QString> value;
    // Checking the key before reading it avoids the abort for a missing key; if the key is absent,
    // value stays nullopt.
    if (g_settings_schema_has_key(schema, key.constData())) {
        GSettings *settings = g_settings_new_full(schema, nullptr, nullptr);
        gchar *text = g_settings_get_string(settings, key.constData());
        // g_settings_get_string returns a newly allocated copy, which is freed right after
        // conversion. The settings object is released here, and the schema reference is released
        // on both paths below.
        value = QString::fromUtf8(text);
        g_free(text);
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return value;
}

QuendaTitleBarDoubleClick QuendaTitleBarDoubleClicks::current()
{
    return fromSetting(desktopSetting());
}
