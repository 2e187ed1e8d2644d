/*
 * Turns a top-level widget into a frameless window with its own buttons and outline, and does the
 * edge resizing the lost frame provided. The constructor sets the frameless flag and the role,
 * wires the buttons to close and QuendaWindowActions, and filters the widget's events. watchHandle
 * adds a second filter on the native QWindow once that exists. Widget events (show, resize, state
 * change, new children) re-place the buttons and edge. Mouse events on the QWindow drive the
 * resize cursor and start system resizes. m_cursorPushed records whether an override cursor is on
 * Qt's stack, so that each push is matched by one restore.
 */
#include "QuendaWindowChromeConfigurator.h"

#include <QuendaAppDesignSystem/window-chrome/QuendaWindowActions.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaWindowButton.h>
#include <QuendaAppDesignSystem/window-chrome/QuendaWindowEdge.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {
// Top-left and bottom-right corners take the falling diagonal cursor and the other corners the
// rising one. A single side takes its own axis.
Qt::CursorShape cursorFor(Qt::Edges edges)
{
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        const bool falling = edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}
} // namespace

QuendaWindowChromeConfigurator::QuendaWindowChromeConfigurator(QWidget *window, const QString &toolbarIdentifier)
    : QObject(window)
    , m_window(window)
    , m_toolbarIdentifier(toolbarIdentifier)
    , m_close(new QuendaWindowButton(QuendaWindowButton::Kind::close, window))
    , m_minimize(new QuendaWindowButton(QuendaWindowButton::Kind::minimize, window))
    , m_zoom(new QuendaWindowButton(QuendaWindowButton::Kind::zoom, window))
    , m_edge(new QuendaWindowEdge(window))
{
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::FramelessWindowHint, true);
    window->setWindowRole(toolbarIdentifier);
    // Changing the flags hides a shown window; bring it back as it was.
    if (shown)
        window->show();
    // The window is the context object of each connection, so the connections end when the window
    // is destroyed.
    connect(m_close, &QAbstractButton::clicked, window, &QWidget::close);
    connect(m_minimize, &QAbstractButton::clicked, window, [window] { QuendaWindowActions::minimize(window); });
    connect(m_zoom, &QAbstractButton::clicked, window, [window] { QuendaWindowActions::zoom(window); });
    window->installEventFilter(this);
    // There may be no native handle yet; the Show and WinIdChange cases in eventFilter try again.
    watchHandle();
    placeButtons();
    for (QWidget *button : {m_close, m_minimize, m_zoom})
        button->show();
}

QuendaWindowChromeConfigurator::~QuendaWindowChromeConfigurator()
{
    // Restores any override cursor still pushed, so the application is not left showing a resize
    // arrow.
    showResizeCursor({});
}

QString QuendaWindowChromeConfigurator::defaultToolbarIdentifier()
{
    return QStringLiteral("QuendaAppDesignSystem.windowChrome");
}

void QuendaWindowChromeConfigurator::placeButtons()
{
    QuendaWindowButton *const buttons[] = {m_close, m_minimize, m_zoom};
    // Example for the close button, which is 14 points square: origin = (qRound(19 - 7), qRound(20
    // - 7)) = (12, 13).
    for (int i = 0; i < 3; ++i) {
        QuendaWindowButton *button = buttons[i];
        const QSize size = button->size();
        // Centred on the point, rounded to whole points half away from zero.
        const QPoint origin(qRound(buttonCentresX[i] - size.width() / 2.0),
                            qRound(buttonCentreY - size.height() / 2.0));
        if (button->pos() != origin)
            button->move(origin);
        // Raising each button keeps it above children added after it. follow() then raises the
        // edge over the buttons, but the edge lets the mouse through.
        button->raise();
    }
    m_edge->follow();
}

Qt::Edges QuendaWindowChromeConfigurator::edgesAt(QPoint point, QSize size)
{
    Qt::Edges edges;
    // The margin is counted inside the window. With margin 4 and width 800, x 0 to 3 counts as the
    // left edge and x 796 to 799 as the right. A corner sets two flags.
    if (point.x() < resizeMargin)
        edges |= Qt::LeftEdge;
    if (point.x() >= size.width() - resizeMargin)
        edges |= Qt::RightEdge;
    if (point.y() < resizeMargin)
        edges |= Qt::TopEdge;
    if (point.y() >= size.height() - resizeMargin)
        edges |= Qt::BottomEdge;
    return edges;
}

void QuendaWindowChromeConfigurator::watchHandle()
{
    // The native window exists only once the widget is created; it is where every mouse
    // event arrives before any child widget sees it.
    QWindow *handle = m_window->windowHandle();
    // The handle is unchanged, or there is still none, so nothing is swapped and no filter is
    // installed twice.
    if (handle == m_handle)
        return;
    // QPointer becomes null if the old QWindow was destroyed, so only a living handle has its
    // filter removed.
    if (m_handle)
        m_handle->removeEventFilter(this);
    m_handle = handle;
    if (handle)
        handle->installEventFilter(this);
}

bool QuendaWindowChromeConfigurator::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse events from the native window arrive here. Returning true swallows a press that
    // started a resize.
    if (watched == m_handle)
        return handleWindowMouse(event) || QObject::eventFilter(watched, event);
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
        // A new native window needs the filter moved onto it before the buttons are placed again.
        case QEvent::WinIdChange: watchHandle(); [[fallthrough]];
        case QEvent::Resize:
        case QEvent::WindowStateChange: placeButtons(); break;
        case QEvent::ChildAdded: {
            // Content added later would cover the buttons.
            QObject *child = static_cast<QChildEvent *>(event)->child();
            // Skips this object's own widgets, whose creation in the constructor also sends
            // ChildAdded.
            if (child != m_close && child != m_minimize && child != m_zoom && child != m_edge)
                placeButtons();
            break;
        }
        case QEvent::ActivationChange:
            // The buttons switch between their tone and controlBorder as the window becomes active
            // or inactive, so each one repaints.
            m_close->update();
            m_minimize->update();
            m_zoom->update();
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool QuendaWindowChromeConfigurator::handleWindowMouse(QEvent *event)
{
    const auto type = event->type();
    // The pointer left the window, so any resize cursor is dropped.
    if (type == QEvent::Leave) {
        showResizeCursor({});
        return false;
    }
    if (type != QEvent::MouseMove && type != QEvent::MouseButtonPress)
        return false;
    // A maximised or full-screen window has no edges to drag.
    if (m_window->isMaximized() || m_window->isFullScreen())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const Qt::Edges edges = edgesAt(mouse->position().toPoint(), m_window->size());
    if (type == QEvent::MouseMove) {
        // Only a pointer moving with no button held changes the cursor; during a drag the cursor
        // stays as it was.
        if (mouse->buttons() == Qt::NoButton)
            showResizeCursor(edges);
        return false;
    }
    // Presses away from the edges, or made with another button, go on to the content.
    if (mouse->button() != Qt::LeftButton || !edges)
        return false;
    showResizeCursor({});
    // The window system takes over the drag. If it does not start one, false lets the press go on
    // to the content.
    return m_handle->startSystemResize(edges);
}

void QuendaWindowChromeConfigurator::showResizeCursor(Qt::Edges edges)
{
    if (!edges) {
        if (m_cursorPushed)
            QGuiApplication::restoreOverrideCursor();
        m_cursorPushed = false;
        return;
    }
    // changeOverrideCursor replaces the top cursor instead of pushing another one, so a single
    // restore undoes it.
    if (m_cursorPushed)
        QGuiApplication::changeOverrideCursor(cursorFor(edges));
    else
        QGuiApplication::setOverrideCursor(cursorFor(edges));
    m_cursorPushed = true;
}
