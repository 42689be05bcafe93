#pragma once
// A close request from the window system (the window manager's close button, a session ending, a
// WM_DELETE_WINDOW message sent by a tool) for the main window. Qt drops such a request when a box
// blocks the window at the moment it delivers it, and it delivers it later than it reads it: a
// request read while no box was up was still dropped when a box opened in between (the first
// start's notice, opening as the window appears, raced a close sent then). This filter takes every
// request for the main window as it is read and closes the window itself, which no box blocks; the
// close ends the program, and the boxes with it (ProgramMain). X11 only: elsewhere the request
// stays with Qt.

#include <QAbstractNativeEventFilter>
#include <QPointer>

#include <cstdint>

class QWidget;

class BlockedCloseRequests : public QAbstractNativeEventFilter {
public:
    explicit BlockedCloseRequests(QWidget* window);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> window_;
    std::uint32_t protocolsAtom_ = 0;  // WM_PROTOCOLS
    std::uint32_t deleteAtom_ = 0;     // WM_DELETE_WINDOW
};
