// The user's XDG base folders: a variable counts only when it holds an absolute path, the home is
// $HOME only when absolute (else the password database's), every name keeps its bytes, and no
// home means no folder at all, never a shared one.
#include "platform/XdgFolders.h"

#include "support/TempDir.h"
#include "support/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::XdgKind;

constexpr const char* kVariables[] = {"HOME",           "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                      "XDG_CACHE_HOME", "XDG_STATE_HOME",  "XDG_RUNTIME_DIR"};

// Puts the variables above back as they were when it goes.
class SavedVariables {
public:
    SavedVariables()
    {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~SavedVariables()
    {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            Set(kVariables[i], saved_[i]);
    }
    SavedVariables(const SavedVariables&) = delete;
    SavedVariables& operator=(const SavedVariables&) = delete;

    static void Set(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    std::vector<std::optional<std::string>> saved_;
};

std::string AccountHome()
{
    const struct passwd* user = ::getpwuid(::geteuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

struct KindCase {
    XdgKind kind;
    const char* variable;
    const char* belowHome;
};

constexpr KindCase kKinds[] = {
    {XdgKind::kConfig, "XDG_CONFIG_HOME", "/.config"},
    {XdgKind::kData, "XDG_DATA_HOME", "/.local/share"},
    {XdgKind::kCache, "XDG_CACHE_HOME", "/.cache"},
    {XdgKind::kState, "XDG_STATE_HOME", "/.local/state"},
};

const std::string kGbkHome = "/home/\xD6\xF7\xC4\xBF\xC2\xBC";  // 主目录 in GBK
const std::string kBadUtf8 = "/srv/\xFF\xFE\xC0\xAF";           // no valid UTF-8

}  // namespace

TEST(XdgFolders, EachKindFromItsVariableOrBelowTheHome)
{
    const SavedVariables saved;
    const std::string account = AccountHome();
    ASSERT_FALSE(account.empty()) << "the test's user has a home in the password database";
    struct Case {
        const char* label;
        std::optional<std::string> home;      // nullopt: unset
        std::optional<std::string> variable;  // the kind's own variable; nullopt: unset
        std::string expected;                 // "@" + below: that below the account's home
    };
    const Case cases[] = {
        {"an absolute HOME", "/home/lin", std::nullopt, "/home/lin@"},
        {"HOME named in GBK", kGbkHome, std::nullopt, kGbkHome + "@"},
        {"HOME in bytes that are no UTF-8", kBadUtf8, std::nullopt, kBadUtf8 + "@"},
        {"a relative HOME", "home/lin", std::nullopt, account + "@"},
        {"an empty HOME", "", std::nullopt, account + "@"},
        {"no HOME", std::nullopt, std::nullopt, account + "@"},
        {"an absolute variable", "/home/lin", "/elsewhere/base", "/elsewhere/base"},
        {"a variable named in GBK", "/home/lin", kGbkHome + "/base", kGbkHome + "/base"},
        {"a variable in bytes that are no UTF-8", "/home/lin", kBadUtf8, kBadUtf8},
        {"a relative variable", "/home/lin", "elsewhere/base", "/home/lin@"},
        {"a relative variable without HOME", std::nullopt, "base", account + "@"},
        {"an empty variable", "/home/lin", "", "/home/lin@"},
        {"HOME as the root", "/", std::nullopt, "@"},
    };
    for (const KindCase& kind : kKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.variable) + ": " + c.label);
            SavedVariables::Set("HOME", c.home);
            for (const KindCase& other : kKinds)
                ::unsetenv(other.variable);
            SavedVariables::Set(kind.variable, c.variable);
            std::string expected = c.expected;
            if (!expected.empty() && expected.back() == '@')
                expected = expected.substr(0, expected.size() - 1) + kind.belowHome;
            EXPECT_EQ(platform::XdgBaseFolder(kind.kind), expected);
        }
}

// Another kind's variable never stands in for the one asked about.
TEST(XdgFolders, EachKindReadsOnlyItsOwnVariable)
{
    const SavedVariables saved;
    ::setenv("HOME", "/home/lin", 1);
    for (const KindCase& kind : kKinds)
        ::setenv(kind.variable, (std::string("/set") + kind.belowHome).c_str(), 1);
    for (const KindCase& kind : kKinds)
        EXPECT_EQ(platform::XdgBaseFolder(kind.kind), std::string("/set") + kind.belowHome) << kind.variable;
}

// A user without an entry in the password database and without HOME has no base folders: the
// callers then keep no state rather than put it in a shared folder. A variable still counts.
TEST(XdgFolders, NoHomeMeansNoFolder)
{
    if (!CanRunAsUserWithoutAccount())
        GTEST_SKIP() << "only root can become a user without an account";
    EXPECT_TRUE(AsUserWithoutAccount([] {
        for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
            SavedVariables::Set("HOME", home ? std::optional<std::string>(home) : std::nullopt);
            for (const KindCase& kind : kKinds) {
                ::unsetenv(kind.variable);
                EXPECT_EQ(platform::XdgBaseFolder(kind.kind), "")
                    << kind.variable << ", HOME " << (home ? home : "unset");
                ::setenv(kind.variable, "relative/base", 1);
                EXPECT_EQ(platform::XdgBaseFolder(kind.kind), "") << kind.variable;
                ::setenv(kind.variable, kGbkHome.c_str(), 1);
                EXPECT_EQ(platform::XdgBaseFolder(kind.kind), kGbkHome) << kind.variable;
            }
        }
    }));
}

// The runtime folder counts only while it is a folder of the user's own that no one else can
// write in: a variable can name a folder another user prepared.
TEST(XdgFolders, RuntimeFolderOnlyWhenTheUsersOwnAndClosed)
{
    const SavedVariables saved;
    TempDir dir;
    const std::string gbk = (dir / "\xD4\xCB\xD0\xD0").string();  // 运行 in GBK
    struct Case {
        const char* label;
        std::string path;
        mode_t mode;  // 0: do not make it
        bool others;  // owned by another user (only under root)
        bool counts;
    };
    std::vector<Case> cases = {
        {"a private folder", (dir / "private").string(), 0700, false, true},
        {"a folder named in GBK", gbk, 0700, false, true},
        {"a folder others can read", (dir / "readable").string(), 0755, false, true},
        {"a folder its group can write in", (dir / "group").string(), 0770, false, false},
        {"a folder anyone can write in", (dir / "open").string(), 0777, false, false},
        {"a sticky shared folder", (dir / "sticky").string(), 01777, false, false},
        {"a missing folder", (dir / "missing").string(), 0, false, false},
        {"a relative path", "relative", 0, false, false},
        {"empty", "", 0, false, false},
    };
    if (::geteuid() == 0)
        cases.push_back({"another user's folder", (dir / "theirs").string(), 0700, true, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.mode) {
            ASSERT_EQ(::mkdir(c.path.c_str(), 0700), 0);
            ASSERT_EQ(::chmod(c.path.c_str(), c.mode), 0);
            if (c.others) {
                ASSERT_EQ(::chown(c.path.c_str(), kUnprivilegedUid, kUnprivilegedGid), 0);
            }
        }
        ::setenv("XDG_RUNTIME_DIR", c.path.c_str(), 1);
        EXPECT_EQ(platform::UserRuntimeFolder(), c.counts ? c.path : std::string());
    }
    const std::string file = (dir / "file").string();
    WriteFileBytes(file, "x");
    ::chmod(file.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", file.c_str(), 1);
    EXPECT_EQ(platform::UserRuntimeFolder(), "") << "a file";
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(platform::UserRuntimeFolder(), "") << "unset";
}
