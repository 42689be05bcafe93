#pragma once
// Every test program runs with a home and a state folder of its own (HOME, XDG_STATE_HOME), made
// fresh at its start and removed at its end, so that nothing a test does (the journals of the
// working files among it) reaches the home of the user who runs the tests.

#include <filesystem>

#include <sys/types.h>

class PrivateHome {
public:
    PrivateHome();
    ~PrivateHome();
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    pid_t owner_ = 0;  // a forked child that exits normally leaves the folder to its parent
};
