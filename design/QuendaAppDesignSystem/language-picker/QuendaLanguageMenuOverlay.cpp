/*
 * Owns the language menu's lifetime on a layer spanning the parent. Setting an anchor opens a
 * freshly built menu and clearing it closes the menu; a new resolved code or a new list of choices
 * rebuilds it. rebuild() is the single place that deletes and creates the panel. Choosing a row
 * goes through choose(), which closes the menu before emitting.
 */
#include "QuendaLanguageMenuOverlay.h"

#include <QuendaAppDesignSystem/language-picker/QuendaLanguageMenu.h>

#include <QEvent>
#include <QMouseEvent>
#include <QShortcut>

QuendaLanguageMenuOverlay::QuendaLanguageMenuOverlay(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("quendaLanguageMenuOverlay"));
    // Watches the parent so the layer keeps covering it; the parent must not be null.
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    hide();
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    // Escape anywhere in the window clears the anchor, which closes the menu.
    connect(escape, &QShortcut::activated, this, [this] { setAnchor(std::nullopt); });
}

void QuendaLanguageMenuOverlay::setAnchor(const std::optional<QRectF> &anchor)
{
    // An unchanged anchor neither rebuilds nor signals; clearing it while closed does nothing.
    if (anchor == m_anchor)
        return;
    m_anchor = anchor;
    rebuild();
    emit anchorChanged();
}

void QuendaLanguageMenuOverlay::setPreference(const QString &preference)
{
    if (preference == m_preference)
        return;
    m_preference = preference;
    // No rebuild here: the selected row follows the resolved code, not the preference.
    emit preferenceChanged(preference);
}

void QuendaLanguageMenuOverlay::setResolvedCode(const QString &resolvedCode)
{
    // Always rebuilds; while closed, rebuild() only hides the layer.
    m_resolvedCode = resolvedCode;
    rebuild();
}

void QuendaLanguageMenuOverlay::setChoices(const QList<QuendaLanguageChoice> &choices)
{
    m_choices = choices;
    rebuild();
}

QWidget *QuendaLanguageMenuOverlay::menu() const
{
    return m_menu;
}

void QuendaLanguageMenuOverlay::rebuild()
{
    if (m_menu) {
        // The menu may be closing from inside one of its rows' click handlers.
        m_menu->hide();
        m_menu->deleteLater();
        // Cleared at once, so menu() reports closed even before the old panel is deleted.
        m_menu = nullptr;
    }
    if (!m_anchor) {
        hide();
        return;
    }
    setGeometry(parentWidget()->rect());
    m_menu = new QuendaLanguageMenu(
        m_resolvedCode, m_choices, [this](const QuendaLanguageChoice &choice) { choose(choice); }, this);
    // The layer's rectangle in window coordinates, the same space as the anchor.
    const QRectF window(mapTo(this->window(), QPoint(0, 0)), size());
    const QPointF origin = QuendaLanguageMenuPlacement::clampedOrigin(*m_anchor, window);
    // Back to layer coordinates: a layer at (0, 40) in the window with the origin at (20, 70) puts
    // the panel at (20, 30).
    m_menu->move((origin - window.topLeft()).toPoint());
    // The width is fixed; this sets the height from the rows.
    m_menu->adjustSize();
    m_menu->show();
    show();
    // Lifts the layer above its siblings so it receives the clicks outside the panel.
    raise();
}

void QuendaLanguageMenuOverlay::choose(const QuendaLanguageChoice &choice)
{
    // An unavailable choice changes nothing and leaves the menu open.
    if (!choice.isAvailable)
        return;
    // The preference is written first, then the menu closes, then languageSelected() is emitted.
    setPreference(choice.code);
    setAnchor(std::nullopt);
    emit languageSelected(choice.code);
}

bool QuendaLanguageMenuOverlay::eventFilter(QObject *watched, QEvent *event)
{
    // While open, a resize rebuilds so clampedOrigin() places the panel against the new bounds;
    // while closed, the layer only tracks the parent's size.
    if (watched == parentWidget() && event->type() == QEvent::Resize && m_anchor)
        rebuild();
    else if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void QuendaLanguageMenuOverlay::mousePressEvent(QMouseEvent *event)
{
    // Anywhere outside the panel: close without choosing.
    event->accept();
    // The panel accepts its own presses, so only presses outside it reach this point.
    setAnchor(std::nullopt);
}
