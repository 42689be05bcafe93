#pragma once
// The back and forward history of paths loaded one at a time. The loader records on its worker
// thread while the back and forward buttons read on the UI thread, so every call locks.

#include "core/text/Text.h"

#include <mutex>
#include <optional>
#include <vector>

class NavigationHistory {
public:
    // PushNavigationHistory: records a path loaded alone. After a step back or forward the next
    // push is skipped once (that load only revisits an entry); otherwise the entries after the
    // current one are dropped and the path becomes the newest.
    void Push(const Text& path);

    // The back and forward buttons: the entry one step away, which becomes current, with the
    // next push skipped; nothing at either end (the caller then shows AtOldestText or
    // AtNewestText).
    std::optional<Text> StepBack();
    std::optional<Text> StepForward();

    static Text AtOldestText();  // "后是深渊..."
    static Text AtNewestText();  // "前是悬崖..."

    std::vector<Text> VisitedPaths() const;
    int Position() const;  // 1-based; 0 while empty

private:
    std::optional<Text> Step(int delta);

    mutable std::mutex mutex_;
    std::vector<Text> visited_;
    int position_ = 0;
    bool skipOnce_ = false;
};
