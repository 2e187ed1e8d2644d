#pragma once

#include <QObject>
#include <QPalette>

#include <optional>

class QWidget;

// The two looks every colour token has a value for.
enum class QuendaColorScheme { light, dark };

// Holds the scheme in effect: one for the whole application, optionally overridden per window.
// Tokens resolve against it each time they are painted, so a switch repaints every window
// without rebuilding any widget.
class QuendaSchemeCenter : public QObject
{
    Q_OBJECT

public:
    static QuendaSchemeCenter &instance();

    QuendaColorScheme applicationScheme() const;
    // Applies the scheme to every window (and the application palette) at once. Call it once at
    // start-up too, so that standard widgets take the token palette from the first frame.
    void setApplicationScheme(QuendaColorScheme scheme);

    // A window with its own scheme ignores the application's; nullopt returns it to the application's.
    void setWindowScheme(QWidget *window, std::optional<QuendaColorScheme> scheme);

    // The scheme in effect for a widget: its window's own scheme, else the application's.
    static QuendaColorScheme schemeFor(const QWidget *widget);

    // A palette drawn from the tokens, so that standard Qt widgets (line edits, tooltips,
    // scroll bars) follow the scheme too.
    static QPalette palette(QuendaColorScheme scheme);

signals:
    void schemeChanged();

private:
    QuendaSchemeCenter() = default;

    QuendaColorScheme m_applicationScheme = QuendaColorScheme::light;
};
