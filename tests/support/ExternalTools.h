#pragma once
// The command-line tools that tests use as independent makers and readers of files (sox, lame,
// oggenc, flac, ffmpeg, mutagen ...): finding them and running them without a shell.

#include <optional>
#include <string>
#include <vector>

namespace tagtest {

// True when the command can be found on PATH.
bool HasTool(const std::string& name);

// Skips the test when one of the named command-line tools is missing.
#define REQUIRE_TOOLS(...)                 \
    for (const char* tool : {__VA_ARGS__}) \
        if (!tagtest::HasTool(tool))       \
            GTEST_SKIP() << "the tool " << tool << " is not installed";

// Runs a program with arguments (no shell); the standard output, or nothing when it could not
// run or ended with a failure.
std::optional<std::string> Run(const std::string& program, const std::vector<std::string>& args,
                               int timeoutMs = 60000);

// A Python interpreter that has the mutagen module; empty when there is none.
std::string MutagenPython();

// Declares `python`, the interpreter with mutagen, or skips the test when there is none.
#define REQUIRE_MUTAGEN(python)                          \
    const std::string python = tagtest::MutagenPython(); \
    if (python.empty())                                  \
        GTEST_SKIP() << "python3 with mutagen is not installed";

}  // namespace tagtest
