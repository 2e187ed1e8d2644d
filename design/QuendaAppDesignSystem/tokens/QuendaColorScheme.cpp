/*
 * Keeps one application-wide colour scheme, plus optional per-window overrides stored as a dynamic
 * property on the top-level window. setApplicationScheme and setWindowScheme both install a
 * palette built from the tokens, trigger repaints and then emit schemeChanged. schemeFor is the
 * read side that tokens use while painting: it checks the widget's window property first and falls
 * back to the application value. palette maps each QPalette role to a theme token resolved for one
 * scheme.
 */
#include "QuendaColorScheme.h"

#include <QuendaAppDesignSystem/tokens/QuendaTheme.h>

#include <QApplication>
#include <QWidget>

namespace {
// The window's own scheme lives on the window itself, so it dies with it.
const char *const windowSchemeProperty = "quendaColorScheme";
} // namespace

QuendaSchemeCenter &QuendaSchemeCenter::instance()
{
    // Function-local static, constructed on the first call; the whole process shares this one
    // instance.
    static QuendaSchemeCenter center;
    return center;
}

QuendaColorScheme QuendaSchemeCenter::applicationScheme() const
{
    return m_applicationScheme;
}

void QuendaSchemeCenter::setApplicationScheme(QuendaColorScheme scheme)
{
    m_applicationScheme = scheme;
    // A palette change reaches every widget and repaints it; custom-painted widgets resolve
    // their tokens again while repainting.
    QApplication::setPalette(palette(scheme));
    // Windows that carry the property are skipped, because schemeFor keeps returning their own
    // scheme, so a repaint would not change their tokens.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->property(windowSchemeProperty).isValid())
            continue;
        window->update();
    }
    emit schemeChanged();
}

void QuendaSchemeCenter::setWindowScheme(QWidget *window, std::optional<QuendaColorScheme> scheme)
{
    if (scheme) {
        // The property holds the text "dark" or "light", which schemeFor reads back. The window
        // palette comes from the same scheme, so standard widgets inside the window match the
        // custom-painted ones.
        window->setProperty(windowSchemeProperty, *scheme == QuendaColorScheme::dark ? "dark" : "light");
        window->setPalette(palette(*scheme));
    } else {
        // Setting an invalid QVariant removes the dynamic property, so schemeFor falls back to the
        // application scheme for this window.
        window->setProperty(windowSchemeProperty, QVariant());
        window->setPalette(QPalette());
    }
    window->update();
    emit schemeChanged();
}

QuendaColorScheme QuendaSchemeCenter::schemeFor(const QWidget *widget)
{
    // A null widget resolves to the application scheme.
    const QWidget *window = widget ? widget->window() : nullptr;
    if (window) {
        const QVariant own = window->property(windowSchemeProperty);
        // Only a window that asks for dark gets dark values; any other look it names is light.
        if (own.isValid())
            return own.toString() == QLatin1String("dark") ? QuendaColorScheme::dark : QuendaColorScheme::light;
    }
    // Goes through instance() because schemeFor is static.
    return instance().m_applicationScheme;
}

QPalette QuendaSchemeCenter::palette(QuendaColorScheme scheme)
{
    // Each token is resolved for the requested scheme rather than for a widget, so the palette is
    // the same whichever window receives it.
    const auto c = [scheme](const QuendaColor &token) { return token.resolved(scheme); };
    QPalette p;
    p.setColor(QPalette::Window, c(QuendaTheme::background()));
    p.setColor(QPalette::WindowText, c(QuendaTheme::text()));
    p.setColor(QPalette::Base, c(QuendaTheme::background()));
    p.setColor(QPalette::AlternateBase, c(QuendaTheme::card()));
    p.setColor(QPalette::Text, c(QuendaTheme::text()));
    p.setColor(QPalette::PlaceholderText, c(QuendaTheme::muted()));
    p.setColor(QPalette::Button, c(QuendaTheme::controlSurface()));
    p.setColor(QPalette::ButtonText, c(QuendaTheme::text()));
    p.setColor(QPalette::ToolTipBase, c(QuendaTheme::panel()));
    p.setColor(QPalette::ToolTipText, c(QuendaTheme::text()));
    p.setColor(QPalette::Highlight, c(QuendaTheme::selection()));
    // HighlightedText and Shadow are fixed colours, not tokens, so they stay the same in both
    // schemes.
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, c(QuendaTheme::panel()));
    p.setColor(QPalette::Midlight, c(QuendaTheme::controlSurface()));
    p.setColor(QPalette::Mid, c(QuendaTheme::line()));
    p.setColor(QPalette::Dark, c(QuendaTheme::controlBorder()));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Link, c(QuendaTheme::information()));
    // Must come after the calls above: QPalette::setColor without a group sets every group and
    // would overwrite these disabled entries.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c(QuendaTheme::muted()));
    return p;
}
