#include "FtpTestServer.h"

#include "net/ftp/EnterFtpFolder.h"
#include "net/ftp/FtpFolderLoad.h"
#include "net/ftp/FtpRename.h"
#include "net/ftp/FtpUrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

struct Variant {
    const char* label;
    QStringList arguments;
    bool passive;
    bool mlsd;
};

const Variant kVariants[] = {
    {"Utf8MlsdPassive", {}, true, true},
    {"GbkMlsdActive", {QStringLiteral("--encoding"), QStringLiteral("gbk")}, false, true},
    {"Utf8ListPassive", {QStringLiteral("--no-mlsd")}, true, false},
    {"GbkListActive",
     {QStringLiteral("--encoding"), QStringLiteral("gbk"), QStringLiteral("--no-mlsd")},
     false,
     false},
};

void ExpectNoPassword(const std::vector<Text>& texts)
{
    for (const Text& text : texts)
        EXPECT_EQ(text.find(kTestPassword), Text::npos) << text.ToUtf8();
}

const FtpEntry* Find(const std::vector<FtpEntry>& entries, const Text& name)
{
    for (const FtpEntry& entry : entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

class FtpServer : public FtpServerFixture, public ::testing::WithParamInterface<Variant> {
protected:
    void SetUp() override { StartServer(GetParam().arguments, GetParam().passive); }

    // MLSD times are UTC and shown in local time; LIST times are the server's clock (UTC here),
    // taken as they come.
    QDateTime ExpectedTime() const
    {
        if (GetParam().mlsd)
            return ServedTime();
        const QDateTime utc = ServedTime().toUTC();
        return QDateTime(utc.date(), utc.time());
    }
};

}  // namespace

TEST_P(FtpServer, ListsNamesSizesDatesAndFolderBit)
{
    std::vector<FtpEntry> entries;
    ASSERT_TRUE(EnterFtpFolder(sites_, site_, Text("/"), kFtpDefaultMask, &entries, &run_));
    ASSERT_EQ(entries.size(), 3u);

    const FtpEntry* file = Find(entries, "说明.txt"_t);
    const FtpEntry* folder = Find(entries, "目录"_t);
    const FtpEntry* big = Find(entries, Text("big.bin"));
    ASSERT_TRUE(file && folder && big);
    EXPECT_EQ(file->attributes, kFtpAttributeNormal);
    EXPECT_EQ(file->size, 5);
    EXPECT_EQ(file->modified, ExpectedTime());
    EXPECT_EQ(folder->attributes, kFtpAttributeDirectory);
    EXPECT_EQ(folder->modified, ExpectedTime());
    EXPECT_EQ(big->size, 5368709120LL);

    // Folders only, as the tree asks; a sub-folder with a Chinese name is entered.
    ASSERT_TRUE(EnterFtpFolder(sites_, site_, Text("/"), kFtpAttributeDirectory, &entries, &run_));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "目录"_t);
    ASSERT_TRUE(EnterFtpFolder(sites_, site_, "/目录"_t, kFtpDefaultMask, &entries, &run_));
    EXPECT_TRUE(Find(entries, "内.txt"_t));
    EXPECT_FALSE(EnterFtpFolder(sites_, site_, Text("/missing"), kFtpDefaultMask, &entries, &run_));

    const std::vector<Text> texts = recorder_.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "获取 FTP 列表完成..."_t + "/目录"_t), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "定位 FTP 目录失败..."_t + Text("/missing")),
              texts.end());
    ExpectNoPassword(texts);
}

TEST_P(FtpServer, RecursiveLoadFillsFolderPathsWithoutFollowingLinksUp)
{
    const Text rootPath = FtpPathOf(site_, Text("/"));
    EXPECT_EQ(rootPath, Text::FromBytes("FTP://tester@127.0.0.1:" + std::to_string(server_->port())));
    std::multiset<std::pair<Text, Text>> rows;  // (folder, name)
    std::set<Text> folderRows;
    FtpLoadOptions options;
    options.recurse = true;
    options.run = &run_;
    options.addRow = [&](const Text& folder, const FtpEntry& entry) {
        rows.emplace(folder, entry.name);
        if (entry.attributes & kFtpAttributeDirectory)
            folderRows.insert(entry.name);
    };
    FtpSessionLock lock;
    ASSERT_TRUE(EnterFtpFolder(sites_, sites_.Find(FtpUrlHost(rootPath)), FtpUrlPath(rootPath),
                               kFtpDefaultMask, nullptr, &run_));
    ASSERT_TRUE(LoadFtpFolderIntoList(rootPath, options));

    const Text sub = rootPath + "/目录"_t;
    const std::multiset<std::pair<Text, Text>> expected = {{rootPath, "说明.txt"_t},
                                                           {rootPath, "目录"_t},
                                                           {rootPath, Text("big.bin")},
                                                           {sub, "内.txt"_t},
                                                           {sub, "上"_t}};
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(folderRows.count("目录"_t));

    // No folder rows, but the descent still happens; a filter and a pattern narrow the rows.
    rows.clear();
    folderRows.clear();
    options.ignoreFolders = true;
    options.matches = [](const Text&, const Text& name) { return name != Text("big.bin"); };
    ASSERT_TRUE(LoadFtpFolderIntoList(rootPath, options));
    EXPECT_TRUE(folderRows.empty());
    const auto inFolder = [&](const Text& folder) {
        return std::count_if(rows.begin(), rows.end(), [&](const auto& row) { return row.first == folder; });
    };
    EXPECT_EQ(inFolder(sub), GetParam().mlsd ? 1 : 2);  // a listed link is a file row in LIST
    EXPECT_EQ(inFolder(rootPath), 1);

    // A stop ends the load before its next entry.
    run_.taskRunning = false;
    EXPECT_FALSE(LoadFtpFolderIntoList(rootPath, options));
    ExpectNoPassword(recorder_.Texts());
}

TEST_P(FtpServer, RenamesOnTheServerNeverOverAnExistingItemAndBack)
{
    const fs::path root = root_->path();
    WriteFileBytes(root / "taken.txt", "keep me");
    const Text folder = FtpPathOf(site_, Text("/"));
    const Text original = folder + "/说明.txt"_t;

    EXPECT_FALSE(RenameFtpRemoteItem(sites_, original, Text("taken.txt")));
    EXPECT_FALSE(RenameFtpRemoteItem(sites_, original, "目录"_t));
    EXPECT_FALSE(RenameFtpRemoteItem(sites_, original, Text("../escape.txt")));
    EXPECT_EQ(ReadFileBytes(root / "taken.txt"), "keep me");
    EXPECT_EQ(ReadFileBytes(root / u8"说明.txt"), "hello");

    // The run renames folder + "/" + name; its undo renames folder + "/" + newName back.
    ASSERT_TRUE(RenameFtpRemoteItem(sites_, original, "新名字.txt"_t));
    EXPECT_FALSE(fs::exists(root / u8"说明.txt"));
    EXPECT_EQ(ReadFileBytes(root / u8"新名字.txt"), "hello");
    ASSERT_TRUE(RenameFtpRemoteItem(sites_, folder + "/新名字.txt"_t, "说明.txt"_t));
    EXPECT_EQ(ReadFileBytes(root / u8"说明.txt"), "hello");

    // A folder below the root, renamed in its own folder.
    ASSERT_TRUE(RenameFtpRemoteItem(sites_, folder + "/目录/内.txt"_t, "里.txt"_t));
    EXPECT_TRUE(fs::exists(root / u8"目录" / u8"里.txt"));
    ExpectNoPassword(recorder_.Texts());
}

INSTANTIATE_TEST_SUITE_P(Servers, FtpServer, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param.label); });

namespace {

struct HidingVariant {
    const char* label;
    QStringList arguments;
    bool tellsFreeDotNames;  // whether the server can tell that a hidden name is free
};

const HidingVariant kHidingVariants[] = {
    {"Mlsd", {QStringLiteral("--hide-dot-files"), QStringLiteral("unless-a")}, true},
    {"ListAllHonoured",
     {QStringLiteral("--no-mlsd"), QStringLiteral("--hide-dot-files"), QStringLiteral("unless-a")},
     true},
    {"ListHidesAlways",
     {QStringLiteral("--no-mlsd"), QStringLiteral("--hide-dot-files"), QStringLiteral("always")},
     false},
};

class HiddenDotFiles : public FtpServerFixture, public ::testing::WithParamInterface<HidingVariant> {
protected:
    void SetUp() override { StartServer(GetParam().arguments); }
};

}  // namespace

// Servers that leave dot-files out of their listings: a rename never replaces one, and a free
// name that begins with "." is renamed to only where the server can tell that it is free.
TEST_P(HiddenDotFiles, ARenameNeverReplacesAnItemTheListingHides)
{
    const fs::path root = root_->path();
    WriteFileBytes(root / ".keep", "kept");
    fs::create_directory(root / ".hidden");
    std::vector<FtpEntry> entries;
    ASSERT_TRUE(EnterFtpFolder(sites_, site_, Text("/"), kFtpDefaultMask, &entries, &run_));
    EXPECT_FALSE(Find(entries, Text(".keep"))) << "the server hides dot-files in its listing";

    const Text folder = FtpPathOf(site_, Text("/"));
    const Text original = folder + "/说明.txt"_t;
    EXPECT_FALSE(RenameFtpRemoteItem(sites_, original, Text(".keep")));
    EXPECT_FALSE(RenameFtpRemoteItem(sites_, original, Text(".hidden")));
    EXPECT_EQ(ReadFileBytes(root / ".keep"), "kept");
    EXPECT_TRUE(fs::is_directory(root / ".hidden"));
    EXPECT_EQ(ReadFileBytes(root / u8"说明.txt"), "hello");

    const bool tells = GetParam().tellsFreeDotNames;
    EXPECT_EQ(RenameFtpRemoteItem(sites_, original, Text(".new")).renamed, tells);
    EXPECT_EQ(fs::exists(root / ".new"), tells);
    // A free name that no listing hides is renamed to on every server.
    ASSERT_TRUE(RenameFtpRemoteItem(sites_, tells ? folder + Text("/.new") : original, "普通.txt"_t));
    EXPECT_EQ(ReadFileBytes(root / u8"普通.txt"), "hello");
}

INSTANTIATE_TEST_SUITE_P(Servers, HiddenDotFiles, ::testing::ValuesIn(kHidingVariants),
                         [](const auto& info) { return std::string(info.param.label); });
