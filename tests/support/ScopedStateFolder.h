#pragma once
// Points the program's state folder (XDG_STATE_HOME: the work-file journals) at a folder of the
// test's own for the object's life, and back afterwards.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class ScopedStateFolder {
public:
    explicit ScopedStateFolder(const std::filesystem::path& path)
    {
        if (const char* old = std::getenv("XDG_STATE_HOME"))
            saved_ = old;
        ::setenv("XDG_STATE_HOME", path.c_str(), 1);
    }
    ~ScopedStateFolder()
    {
        if (saved_)
            ::setenv("XDG_STATE_HOME", saved_->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }
    ScopedStateFolder(const ScopedStateFolder&) = delete;
    ScopedStateFolder& operator=(const ScopedStateFolder&) = delete;

    // Where the journals of the working files are below a state folder.
    static std::filesystem::path Journals(const std::filesystem::path& state)
    {
        return state / "zelkbrenvik" / "work-files";
    }

private:
    std::optional<std::string> saved_;
};
