#pragma once
// The one notice that the keyring gave way to memory: FTP passwords are kept for this run only.

#include "core/text/Text.h"

Text KeyringGivenUpText();

// Shows the notice through ShowMessage on the UI thread without holding up the caller, which
// may be a worker waiting for a connection or code that holds the FTP session.
void ShowKeyringGivenUpNotice();
