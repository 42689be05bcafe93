#pragma once
// Running one step of a test as an ordinary user, also when the tests run as root (as on the
// build machine and in CI, where every permission check passes and hides what a user meets).
//
// The step runs in a forked child that has given up root for good (the user and group "nobody",
// no supplementary groups, no capabilities). Google Test expectations inside the step count: the
// child reports them on the test's output and its exit status carries the outcome back.
//
//     GiveToUnprivilegedUser(dir.path());                    // the files the step works on
//     EXPECT_TRUE(AsUnprivilegedUser([&] { EXPECT_EQ(Undo(), 0); }));
//
// Without root the test already runs as an ordinary user and the step runs in a child all the same.
// Where the test names no state folder of its own (XDG_STATE_HOME; the test program's private home
// is root's), the step gets one, as a user has a home of their own.

#include <gtest/gtest.h>

#include <sys/types.h>

#include <filesystem>
#include <functional>

inline constexpr uid_t kUnprivilegedUid = 65534;
inline constexpr gid_t kUnprivilegedGid = 65534;

// The uid the steps run as: kUnprivilegedUid under root, else the test's own.
uid_t UnprivilegedUid();

// Gives `path` and everything below it to the user the steps run as (a no-op without root), so
// that the step owns the files it works on, as a user owns their own files.
void GiveToUnprivilegedUser(const std::filesystem::path& path);

// Runs `step` as an ordinary user and waits for it: success when it ended without a failed
// expectation, else a failure that says how it ended.
testing::AssertionResult AsUnprivilegedUser(const std::function<void()>& step);

// Whether AsUserWithoutAccount can run (only root can take on a uid of its choice).
bool CanRunAsUserWithoutAccount();

// Runs `step` as above, as a uid that has no entry in the password database (so no home of its
// own there either), as a container started with a bare uid runs.
testing::AssertionResult AsUserWithoutAccount(const std::function<void()>& step);
