// The ini file on disk: creation, memory-only mode, the lock against a second instance, failed
// writes, and writes made from inside a running write (the message box's event loop).
#include "ConfigTestSupport.h"
#include "support/Concatenated.h"

#include <gtest/gtest.h>

#include <QString>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

namespace fs = std::filesystem;

using IniFile = IniFileTest;

TEST_F(IniFile, MissingIniIsCreatedEmptyAtOpen)
{
    ASSERT_FALSE(fs::exists(iniFile()));
    EXPECT_TRUE(store.Open(iniPath(), 0));
    EXPECT_TRUE(store.HoldsFile());
    ASSERT_TRUE(fs::exists(iniFile()));
    EXPECT_EQ(fs::file_size(iniFile()), 0u);

    store.SetSection(Text("S"));
    EXPECT_TRUE(store.SetText(Text("k"), Text("v")));
    EXPECT_EQ(ReadFileBytes(iniFile()), "[S]\r\nk=v");
    EXPECT_EQ(store.GetPath(), iniPath());
}

TEST_F(IniFile, ExistingContentIsReadAndModeIsKept)
{
    OpenWith("[S]\r\nk=v");
    EXPECT_EQ(store.GetMode(), 0);
    store.SetSection(Text("S"));
    EXPECT_EQ(store.GetText(Text("k")), Text("v"));
    fs::permissions(iniFile(), fs::perms(0640));
    EXPECT_TRUE(store.SetText(Text("k"), Text("w")));
    EXPECT_EQ(fs::status(iniFile()).permissions(), fs::perms(0640));
}

TEST_F(IniFile, SymbolicLinkStaysALink)
{
    const fs::path target = dir / "real.ini";
    WriteFileBytes(target, "[S]\r\nk=v");
    fs::create_symlink(target, iniFile());
    ASSERT_TRUE(store.Open(iniPath(), 0));
    EXPECT_TRUE(store.WriteValue(Text("S"), Text("k"), Text("w")) == ConfigStore::kDone);
    EXPECT_TRUE(fs::is_symlink(iniFile()));
    EXPECT_EQ(ReadFileBytes(target), "[S]\r\nk=w");
}

TEST_F(IniFile, MemoryOnlyModeLeavesTheFileAlone)
{
    RecordingHost host;
    WriteFileBytes(iniFile(), "[S]\r\nk=v");
    EXPECT_TRUE(store.Open(iniPath(), 1));
    EXPECT_EQ(store.GetMode(), 1);
    store.SetSection(Text("S"));
    EXPECT_TRUE(store.SetText(Text("k"), Text("changed")));
    EXPECT_EQ(store.GetText(Text("k")), Text("changed"));
    EXPECT_EQ(ReadFileBytes(iniFile()), "[S]\r\nk=v");
    EXPECT_TRUE(host.messages.empty());

    ConfigStore fresh;
    EXPECT_TRUE(fresh.Open(Text::FromFsName((dir / "none.ini").string()), 1));
    fresh.SetSection(Text("S"));
    fresh.SetText(Text("k"), Text("v"));
    EXPECT_FALSE(fs::exists(dir / "none.ini"));
}

TEST_F(IniFile, CloseAndReload)
{
    OpenWith("[S]\r\nk=v");
    store.Close();
    EXPECT_EQ(store.GetWholeText(), Text());
    ConfigStore other;  // the lock is free again
    EXPECT_TRUE(other.Open(iniPath(), 0));
    other.SetWholeText(Text("[S]\r\nk=other"));
    store.Reload();
    EXPECT_EQ(store.ReadValue(Text("S"), Text("k")), Text("other"));
}

TEST_F(IniFile, SecondInstanceKeepsChangesInMemoryAndSaysSoOnce)
{
    RecordingHost host;
    OpenWith("[S]\r\nk=v");
    ConfigStore second;
    EXPECT_FALSE(second.Open(iniPath(), 0));
    EXPECT_FALSE(second.HoldsFile());
    second.SetSection(Text("S"));
    EXPECT_EQ(second.GetText(Text("k")), Text("v"));  // reads are served

    EXPECT_TRUE(second.SetText(Text("k"), Text("mine")));
    EXPECT_TRUE(second.SetText(Text("j"), Text("more")));
    EXPECT_EQ(second.GetText(Text("k")), Text("mine"));
    EXPECT_EQ(ReadFileBytes(iniFile()), "[S]\r\nk=v");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find(U("另一个程序实例")), Text::npos);
    EXPECT_EQ(host.messages[0].buttons & kIconWarning, kIconWarning);

    EXPECT_FALSE(second.WriteWhole());  // never over the holder's file
    EXPECT_EQ(ReadFileBytes(iniFile()), "[S]\r\nk=v");
    EXPECT_TRUE(store.WriteWhole());
}

// The lock is program state: it lives in the runtime folder (the cache folder without one of the
// user's own that is closed to others), never beside the ini, and is gone when the store lets go
// of the ini.
TEST_F(IniFile, TheLockLivesInTheRuntimeFolderAndGoesAtClose)
{
    const std::string savedRuntime = qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString();
    const std::string savedCache = qEnvironmentVariable("XDG_CACHE_HOME").toStdString();
    struct Case {
        const char* label;
        const char* runtime;  // "" unsets it
        fs::perms mode;       // none: not made
        fs::path lockFolder;
    } cases[] = {
        {"runtime folder", "run", fs::perms(0700), dir / "run/zelkbrenvik"},
        {"no runtime folder", "", fs::perms::none, dir / "cache/zelkbrenvik"},
        {"a runtime folder that is missing", "gone", fs::perms::none, dir / "cache/zelkbrenvik"},
        // Anyone could have made the lock folder there, or a link in its place.
        {"a runtime folder anyone can write in", "open", fs::perms(0777), dir / "cache/zelkbrenvik"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.mode != fs::perms::none) {
            fs::create_directories(dir / c.runtime);
            fs::permissions(dir / c.runtime, c.mode);
        }
        if (*c.runtime)
            setenv("XDG_RUNTIME_DIR", (dir / c.runtime).c_str(), 1);
        else
            unsetenv("XDG_RUNTIME_DIR");
        setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
        {
            ConfigStore first;
            ASSERT_TRUE(first.Open(iniPath(), 0));
            EXPECT_FALSE(fs::exists(dir / "设置.ini.lock"));
            ASSERT_TRUE(fs::is_directory(c.lockFolder));
            EXPECT_EQ(std::distance(fs::directory_iterator(c.lockFolder), fs::directory_iterator()), 1);
            RecordingHost host;
            ConfigStore second;  // the same ini by another spelling of its path
            EXPECT_FALSE(second.Open(Text::FromFsName((dir / "." / "设置.ini").string()), 0));
        }
        EXPECT_TRUE(fs::is_empty(c.lockFolder)) << "the lock file is removed at close";
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().extension(), fs::path(entry.is_directory() ? "" : ".ini")) << entry.path();
    }
    setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
    if (savedRuntime.empty())
        unsetenv("XDG_RUNTIME_DIR");
    setenv("XDG_CACHE_HOME", savedCache.c_str(), 1);
    if (savedCache.empty())
        unsetenv("XDG_CACHE_HOME");
}

TEST_F(IniFile, UnwritableFolderIsReportedAtTheFirstChange)
{
    RecordingHost host;
    WriteFileBytes(dir / "file", "x");
    const Text path = Text::FromFsName((dir / "file" / "a.ini").string());  // a path component is a file
    EXPECT_FALSE(store.Open(path, 0));
    store.SetSection(Text("S"));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(store.SetText(Text("k"), Text("v")));
    EXPECT_TRUE(store.SetText(Text("k"), Text("w")));
    EXPECT_EQ(store.GetText(Text("k")), Text("w"));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find(U("无法写入配置文件")), Text::npos);
}

TEST_F(IniFile, FailedWriteIsReportedOnceAndRetriedWhole)
{
    RecordingHost host;
    const fs::path sub = dir / "sub";
    fs::create_directory(sub);
    const fs::path ini = sub / "a.ini";
    ASSERT_TRUE(store.Open(Text::FromFsName(ini.string()), 0));
    store.SetSection(Text("S"));
    ASSERT_TRUE(store.SetText(Text("a"), Text("1")));

    // The folder disappears (works as root, where permissions do not stop a write).
    fs::rename(sub, dir / "gone");
    EXPECT_TRUE(store.SetText(Text("b"), Text("2")));
    EXPECT_TRUE(store.SetText(Text("c"), Text("3")));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].text.find(U("保存配置文件")), Text::npos);
    EXPECT_EQ(store.GetText(Text("b")), Text("2"));

    fs::rename(dir / "gone", sub);
    EXPECT_TRUE(store.SetText(Text("d"), Text("4")));
    EXPECT_EQ(ReadFileBytes(ini), "[S]\r\na=1\r\nb=2\r\nc=3\r\nd=4");
    for (const auto& entry : fs::directory_iterator(sub))
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(IniFile, ChangesMadeInsideAFailingWriteRunAfterItInCallOrder)
{
    RecordingHost host;
    const fs::path sub = dir / "sub";
    fs::create_directory(sub);
    const fs::path ini = sub / "a.ini";
    ASSERT_TRUE(store.Open(Text::FromFsName(ini.string()), 0));
    fs::rename(sub, dir / "gone");

    std::vector<int> innerResults;
    host.onNextMessage = [&] {
        // The message box's event loop runs a handler that changes settings.
        innerResults.push_back(store.WriteValue(Text("S"), Text("k2"), Text("v2")));
        innerResults.push_back(store.RenameKey(Text("S"), Text("k1"), Text("k1b")));
        store.SetSection(Text("Other"));  // does not affect the queued changes
        innerResults.push_back(store.SetText(Text("x"), Text("y")) ? 1 : 0);
    };
    store.SetSection(Text("S"));
    EXPECT_TRUE(store.SetText(Text("k1"), Text("v1")));
    EXPECT_EQ(innerResults, (std::vector<int>{ConfigStore::kQueued, ConfigStore::kQueued, 0}));
    EXPECT_EQ(store.GetWholeText(), Text("[S]\r\nk1b=v1\r\nk2=v2\r\n[Other]\r\nx=y"));
    EXPECT_EQ(host.messages.size(), 1u);

    fs::rename(dir / "gone", sub);
    EXPECT_TRUE(store.SetText(Text("z"), Text("1")));
    EXPECT_EQ(ReadFileBytes(ini), "[S]\r\nk1b=v1\r\nk2=v2\r\n[Other]\r\nx=y\r\nz=1");
}

TEST_F(IniFile, ChangesMadeInsideALockedStoresWriteRunAfterIt)
{
    RecordingHost host;
    OpenWith("[S]\r\nk=v");
    ConfigStore second;
    EXPECT_FALSE(second.Open(iniPath(), 0));
    bool innerResult = true;
    host.onNextMessage = [&] { innerResult = second.SetText(Text("k2"), Text("v2")); };
    second.SetSection(Text("S"));
    EXPECT_TRUE(second.SetText(Text("k1"), Text("v1")));
    EXPECT_FALSE(innerResult);  // queued behind the running write
    EXPECT_EQ(second.GetWholeText(), Text("[S]\r\nk=v\r\nk1=v1\r\nk2=v2"));
    EXPECT_EQ(ReadFileBytes(iniFile()), "[S]\r\nk=v");
}

TEST_F(IniFile, SaveToFileAndClone)
{
    OpenWith("[S]\r\nk=v");
    const fs::path copyPath = dir / "copy.ini";
    EXPECT_TRUE(store.SaveToFile(Text::FromFsName(copyPath.string())));
    EXPECT_EQ(ReadFileBytes(copyPath), "[S]\r\nk=v");
    EXPECT_FALSE(fs::exists(dir / "copy.ini.lock"));

    auto clone = store.Clone();
    EXPECT_FALSE(clone->HoldsFile());
    clone->SetSection(Text("S"));
    EXPECT_EQ(clone->GetText(Text("k")), Text("v"));
    EXPECT_TRUE(clone->SetText(Text("k"), Text("clone")));
    EXPECT_EQ(ReadFileBytes(iniFile()), "[S]\r\nk=v");
    EXPECT_EQ(store.ReadValue(Text("S"), Text("k")), Text("v"));
}

TEST(ConfigThreads, ReaderNeverSeesHalfAnEdit)
{
    ConfigStore store;
    store.Open(Text("unused.ini"), 1);
    const Text a = Text::FromBytes(std::string(5000, 'a'));
    const Text b = Text::FromBytes(std::string(3000, 'b'));
    store.WriteValue(Text("S"), Text("k"), a);
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done) {
            const Text value = store.ReadValue(Text("S"), Text("k"));
            ASSERT_TRUE(value == a || value == b);
        }
    });
    for (int i = 0; i < 2000; ++i) {
        store.WriteValue(Text("S"), Text("k"), i % 2 ? a : b);
        store.WriteValue(Text::FromBytes(Concatenated("S", std::to_string(i % 5))), Text("x"), Text("y"));
    }
    done = true;
    reader.join();
}

}  // namespace
