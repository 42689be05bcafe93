#pragma once
// The advisory lock that marks one running instance as the writer of an ini file. The ini itself
// is replaced by rename on every write, so the lock is held on a separate file, which stays open
// for as long as the lock is held. That file is program state, not a setting: it lives in the
// runtime folder ($XDG_RUNTIME_DIR/zelkbrenvik when that folder is the user's own and closed to
// others, else the cache folder), named after the ini's real path, and is removed when the lock is
// given back. Without a runtime folder and a home there is no lock, and so no writer.

#include <string>

namespace config {

class IniFileLock {
public:
    enum class Result {
        kAcquired,
        kHeldByOther,  // another open of the lock file holds it (a second instance)
        kFailed,       // the lock file cannot be created or opened, or has no folder
    };

    IniFileLock() = default;
    ~IniFileLock();
    IniFileLock(const IniFileLock&) = delete;
    IniFileLock& operator=(const IniFileLock&) = delete;

    // Takes the lock of the ini at iniFsPath without waiting; releases any lock held before.
    Result TryLock(const std::string& iniFsPath);
    // Gives the lock back and removes its file.
    void Unlock();
    bool held() const { return fd_ >= 0; }

    // Whether some other open of the lock file holds it now. Creates no lock file.
    static bool IsHeldByOther(const std::string& iniFsPath);

    // The lock file of the ini at iniFsPath (the same for every spelling of the ini's path); empty
    // when there is no folder for it.
    static std::string LockPathOf(const std::string& iniFsPath);

private:
    int fd_ = -1;
    std::string lockPath_;
};

}  // namespace config
