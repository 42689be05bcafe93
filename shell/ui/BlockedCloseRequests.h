#pragma once
// A close request from the window system (the window manager's close button, a session ending, a
// WM_DELETE_WINDOW message sent by a tool) for the main window while a box blocks it: Qt drops
// such a request, so the window stayed open and the program ran on whenever a box was up, the
// first start's notice among them (it opens as the window appears, so a close sent then was lost
// or not, as the two raced). This filter takes the request and closes the window itself; the close
// ends the program, and the boxes with it (ProgramMain). X11 only: elsewhere the request stays
// with Qt.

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
