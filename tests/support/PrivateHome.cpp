#include "PrivateHome.h"

#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>

PrivateHome::PrivateHome() : owner_(::getpid())
{
    std::string pattern = (std::filesystem::temp_directory_path() / "zbtest-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    ::setenv("HOME", path_.c_str(), 1);
    ::setenv("XDG_STATE_HOME", (path_ / ".local" / "state").c_str(), 1);
}

PrivateHome::~PrivateHome()
{
    if (::getpid() != owner_)
        return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}
