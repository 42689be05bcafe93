#pragma once
// The program-wide message box and status line. Engines call these from any thread; the window
// layer installs a UiHost that shows them on the UI thread. Without a host (tests, tools run
// without a window) messages go to standard error and answer as if OK were pressed.

#include "core/text/Text.h"

// The answer of ShowMessage.
enum ButtonCode : int {
    kButtonOk = 0,
    kButtonCancel = 1,
    kButtonAbort = 2,
    kButtonRetry = 3,
    kButtonIgnore = 4,
    kButtonYes = 5,
    kButtonNo = 6,
};

// The button set of ShowMessage; 64 asks for the information icon explicitly, 48 the warning icon.
enum MessageButtons : int {
    kButtonsOk = 0,
    kButtonsOkCancel = 1,
    kButtonsYesNo = 4,
    kIconWarning = 48,
    kIconInformation = 64,
};

class UiHost {
public:
    virtual ~UiHost() = default;
    // Called on any thread; the host marshals to the UI thread and waits for the answer.
    virtual int ShowMessage(const Text& text, int buttons, const Text& title) = 0;
    virtual void ShowStatus(const Text& text) = 0;
};

// Installs the host (nullptr removes it). The host must outlive every caller.
void InstallUiHost(UiHost* host);
UiHost* InstalledUiHost();

// The default title of every message box.
Text DefaultMessageTitle();

// Shows a modal message box; returns the ButtonCode of the button pressed.
int ShowMessage(const Text& text, int buttons = kButtonsOk, const Text& title = Text());

// Writes the text into pane 2 of the main window's status bar and makes it that pane's tip.
void ShowStatus(const Text& text);
