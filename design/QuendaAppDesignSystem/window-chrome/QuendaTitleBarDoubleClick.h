#pragma once

#include <QString>

#include <optional>

// What a double click on empty title-bar space does.
enum class QuendaTitleBarDoubleClick { zoom, minimize, fill, nothing };

class QuendaTitleBarDoubleClicks
{
public:
    QuendaTitleBarDoubleClicks() = delete;

    // Where the desktop keeps its choice: GNOME's window-manager settings.
    static const QString defaultsSchema;
    static const QString defaultsKey;

    // Maps the desktop's setting: none or "toggle-maximize" zooms, "minimize" minimises,
    // "none" does nothing, any other text fills the screen's work area.
    static QuendaTitleBarDoubleClick fromSetting(const std::optional<QString> &setting);
    // The desktop's setting as it stands now; nullopt where it cannot be read (no such
    // schema or key installed).
    static std::optional<QString> desktopSetting();
    // fromSetting(desktopSetting()), read anew on every call.
    static QuendaTitleBarDoubleClick current();
};
