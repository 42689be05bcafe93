#pragma once
// What the rename of a remote item came to, with the reason a failure line gives.

#include "core/text/Text.h"

struct FtpRenameResult {
    bool renamed = false;
    // The connection broke after the rename commands were sent: whether the server renamed the
    // item is not known until someone looks.
    bool uncertain = false;
    Text reason;  // why the item was not renamed (the server's reply where it gave one)
    // The connection broke before any command that renames was sent: a new one may try again.
    bool connectionLost = false;

    explicit operator bool() const { return renamed; }

    static FtpRenameResult Failed(Text why) { return {.reason = std::move(why)}; }
};
