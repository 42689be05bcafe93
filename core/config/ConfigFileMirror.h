#pragma once
// Keeps the ini file on disk equal to the store's text: after every change the whole text is
// written to a new file that replaces the ini (see AtomicFile.h), while a lock beside the ini
// keeps a second instance from writing it too. When a change cannot reach the file, the user
// is told once instead of losing settings without a word; the text in memory stays the truth
// and the next change writes it whole again.

#include "core/config/IniFileLock.h"
#include "core/text/Text.h"

#include <string>
#include <string_view>

namespace config {

class ConfigFileMirror {
public:
    enum class State {
        kDetached,     // memory only: no ini attached (mode 1, a copy, or closed)
        kHeld,         // this store writes the ini
        kHeldByOther,  // another instance holds the ini; changes stay in memory
        kNotWritable,  // the ini or its folder cannot be written; changes stay in memory
    };

    // Takes the lock, creates the ini empty when it is missing and checks that it can be written.
    State Attach(const Text& iniPath, const std::string& fsPath);
    void Detach();
    State state() const { return state_; }
    bool holdsFile() const { return state_ == State::kHeld; }

    // Called after each change of the text. May show a message box, whose event loop can run
    // code that changes the store again; the caller's queue keeps such changes in order.
    void Save(std::string_view text);
    // Tells the user now, once, when changes will not reach the file (another instance holds
    // it, or it cannot be written), instead of at the first change, which may be at exit.
    void ReportIfNotSaving();

private:
    void ReportOnce(bool& reported, const Text& message);

    Text iniPath_;
    std::string fsPath_;
    IniFileLock lock_;
    State state_ = State::kDetached;
    bool unsavedReported_ = false;
    bool failureReported_ = false;
};

}  // namespace config
