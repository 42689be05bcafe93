#pragma once
// The window layer's UiHost: message boxes and the status line, always shown on the UI thread.
// A worker that calls ShowMessage waits until the box on the UI thread is answered; ShowStatus
// from a worker is queued and returns at once.

#include "core/services/Messages.h"

#include <QObject>
#include <QPointer>

class QLabel;

class QtUiHost : public QObject, public UiHost {
    Q_OBJECT
public:
    // Must be constructed on the UI thread.
    QtUiHost();
    ~QtUiHost() override;

    // The status pane that ShowStatus writes (pane 2 of the main window's status bar).
    void SetStatusPane(QLabel* pane);

    int ShowMessage(const Text& text, int buttons, const Text& title) override;
    void ShowStatus(const Text& text) override;

private:
    int ShowMessageNow(const Text& text, int buttons, const Text& title);
    void ShowStatusNow(const Text& text);

    QPointer<QLabel> statusPane_;
};
