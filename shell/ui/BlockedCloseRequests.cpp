#include "shell/ui/BlockedCloseRequests.h"

#include <qguiapplication_platform.h>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

std::uint32_t Atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (!reply)
        return 0;
    const std::uint32_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace

BlockedCloseRequests::BlockedCloseRequests(QWidget* window) : window_(window)
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return;
    protocolsAtom_ = Atom(x11->connection(), "WM_PROTOCOLS");
    deleteAtom_ = Atom(x11->connection(), "WM_DELETE_WINDOW");
}

bool BlockedCloseRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (deleteAtom_ == 0 || eventType != "xcb_generic_event_t" || !window_)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* request = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (request->format != 32 || request->type != protocolsAtom_ || request->data.data32[0] != deleteAtom_ ||
        request->window != window_->winId())
        return false;
    // Whether a box blocks the window is not asked here: Qt asks it only when it delivers the
    // request, and a box may have opened by then. A close called on the window is no request of
    // the window system: no box blocks it.
    QTimer::singleShot(0, window_.data(), [window = window_] {
        if (window)
            window->close();
    });
    return true;
}
