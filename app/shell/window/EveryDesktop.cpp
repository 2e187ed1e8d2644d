#include "EveryDesktop.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace pagrex {

namespace {

constexpr quint32 allDesktops = 0xFFFFFFFF;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, false, quint16(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return value;
}

} // namespace

EveryDesktop::EveryDesktop(QWidget &window)
    : QObject(&window)
    , m_window(window)
{
    window.installEventFilter(this);
    if (window.internalWinId())
        apply();
}

bool EveryDesktop::eventFilter(QObject *, QEvent *event)
{
    // A new native window starts on one desktop; a window manager reads the property when it
    // maps a window, and takes a request for a mapped one from a message to the root window.
    if (event->type() == QEvent::WinIdChange)
        apply();
    else if (event->type() == QEvent::Show)
        QTimer::singleShot(0, this, &EveryDesktop::apply);
    return false;
}

void EveryDesktop::apply()
{
    // The offscreen platform answers as X11 too, without a connection.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    const WId window = m_window.internalWinId();
    if (!connection || !window)
        return;
    const xcb_atom_t desktop = atom(connection, "_NET_WM_DESKTOP");
    if (desktop == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window), desktop, XCB_ATOM_CARDINAL, 32, 1,
                        &allDesktops);
    if (m_window.isVisible()) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = xcb_window_t(window);
        message.type = desktop;
        message.data.data32[0] = allDesktops;
        message.data.data32[1] = 2; // the request comes from an application
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_send_event(connection, false, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&message));
    }
    xcb_flush(connection);
}

} // namespace pagrex
