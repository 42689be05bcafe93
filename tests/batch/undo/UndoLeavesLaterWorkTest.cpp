// Undo never destroys what the user did after a run: for every column whose undo removes or
// rewrites a file, the result is changed (new content, a link in its place, deleted) before the
// undo, which must then leave it as the user left it, name it with its reason and keep the entry.

#include "batch/columns/ClassifySettings.h"
#include "batch/columns/ImageSettings.h"
#include "batch/columns/ShortcutSettings.h"
#include "batch/columns/TextContentSettings.h"
#include "batch/fileops/CreateSettings.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "batch/run/ColumnSettings.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "platform/ShellLinkWriter.h"
#include "support/BatchTestKit.h"
#include "support/ItemFacts.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

// One column's run: what it starts from, its request, and the file of its result that the
// user then changes.
struct ColumnCase {
    const char* column;
    std::function<void(const fs::path& dir, MemoryFileList& list, BatchRequest& request)> prepare;
    const char* result;  // relative to the folder
};

ColumnSettings Replace(const char* from, const char* to)
{
    return TextContentSettings{.mode = TextContentSettings::Mode::Replace,
                               .matchText = Text::FromUtf8(from),
                               .replaceTemplate = Text::FromUtf8(to)};
}

std::vector<ColumnCase> Columns()
{
    return {
        {"文本",
         [](const fs::path& d, MemoryFileList& list, BatchRequest& r) {
             Write(d / "a.txt", "alpha beta");
             AddRows(list, d, {"a.txt"});
             r.settings = Replace("beta", "BETA");
         },
         "a.txt"},
        {"快捷",
         [](const fs::path& d, MemoryFileList& list, BatchRequest& r) {
             Write(d / "b.txt", "b");
             platform::ShellLinkFields fields;
             fields.target = S(d / "b.txt");
             fields.description = "old";
             std::string link = S(d / "b.lnk");
             ASSERT_TRUE(platform::WriteShortcutFile(link, fields));
             AddRows(list, d, {"b.lnk"});
             ShortcutSettings settings;
             settings.description = "新的说明"_t;
             r.settings = settings;
         },
         "b.lnk"},
        {"图片 (same name)",
         [](const fs::path& d, MemoryFileList& list, BatchRequest& r) {
             QImage picture(40, 20, QImage::Format_RGB32);
             picture.fill(0xff336699);
             ASSERT_TRUE(picture.save(QString::fromStdString(S(d / "p.bmp")), "BMP"));
             AddRows(list, d, {"p.bmp"});
             ImageColumnSettings settings;
             settings.keepName = true;
             r.settings = settings;
         },
         "p.bmp"},
        {"分割",
         [](const fs::path& d, MemoryFileList& list, BatchRequest& r) {
             Write(d / "s.bin", "0123456789");
             AddRows(list, d, {"s.bin"});
             r.settings = SplitColumnSettings{
                 .method = SplitMethod::ByParts, .count = 2, .pathTemplate = P(d / "s_*.bin")};
         },
         "s_2.bin"},
        {"合并",
         [](const fs::path& d, MemoryFileList& list, BatchRequest& r) {
             Write(d / "m1", "one");
             Write(d / "m2", "two");
             AddRows(list, d, {"m1", "m2"});
             r.settings = MergeColumnSettings{.pathTemplate = P(d / "merged"), .allInOne = true};
         },
         "merged"},
        {"创建",
         [](const fs::path& d, MemoryFileList&, BatchRequest& r) {
             r.settings = CreateSettings{
                 .mode = CreateSettings::Absolute, .content = "made", .absolutePaths = P(d / "made.txt")};
         },
         "made.txt"},
        {"归类 (copy)",
         [](const fs::path& d, MemoryFileList& list, BatchRequest& r) {
             Write(d / "c.txt", "classified");
             AddRows(list, d, {"c.txt"});
             r.settings = ClassifySettings{ClassifySettings::Copy, P(d / "sorted")};
         },
         "sorted/c.txt"},
        {"转移 (a column into a target folder)",
         [](const fs::path& d, MemoryFileList& list, BatchRequest& r) {
             Write(d / "t.txt", "alpha beta");
             AddRows(list, d, {"t.txt"});
             r.settings = Replace("beta", "BETA");
             r.functionPanel.targetFolder = P(d / "out");
             r.functionPanel.moveButtonChecked = true;
         },
         "out/t.txt"},
    };
}

// What the user does to the run's result.
struct UserChange {
    const char* label;
    std::function<void(const fs::path& file, const fs::path& dir)> apply;
    const char* reason;
};

const UserChange kChanges[] = {
    {"new content",
     [](const fs::path& file, const fs::path&) {
         std::ofstream(file, std::ios::binary | std::ios::app) << " and the user's own line";
     },
     "文件已被改动"},
    {"a link in its place",
     [](const fs::path& file, const fs::path& dir) {
         Write(dir / "elsewhere.txt", "another document");
         fs::remove(file);
         fs::create_symlink(dir / "elsewhere.txt", file);
     },
     "文件已被改动"},
    {"deleted", [](const fs::path& file, const fs::path&) { fs::remove(file); }, "文件不存在"},
};

}  // namespace

TEST(UndoLeavesLaterWork, WhatTheUserChangedAfterTheRunStaysAndIsNamed)
{
    for (const ColumnCase& column : Columns()) {
        for (const UserChange& change : kChanges) {
            SCOPED_TRACE(std::string(column.column) + ", " + change.label);
            TempDir dir;
            RecordingHosts hosts;
            MemoryFileList list;
            BatchRequest request;
            column.prepare(dir.path(), list, request);
            RunBatch(hosts.services, request, list, BatchMode::Execute);
            ASSERT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
            ASSERT_EQ(hosts.services.History().Size(), 1u);
            const fs::path result = dir / column.result;
            ASSERT_TRUE(fs::exists(result));

            change.apply(result, dir.path());
            const std::string userVersion = ItemFacts(result);
            const auto elsewhere = fs::exists(dir / "elsewhere.txt") ? Read(dir / "elsewhere.txt") : "";
            MemoryFileList undone;
            ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));

            EXPECT_EQ(ItemFacts(result), userVersion) << "the user's version is untouched";
            if (!elsewhere.empty()) {
                EXPECT_EQ(Read(dir / "elsewhere.txt"), elsewhere) << "nothing is written through the link";
            }
            EXPECT_EQ(hosts.services.History().Size(), 1u) << "the entry stays";
            ASSERT_EQ(hosts.summaries.size(), 1u);
            EXPECT_NE(hosts.summaries[0].body.ToUtf8().find(S(result) + "（" + change.reason + "）"),
                      std::string::npos)
                << hosts.summaries[0].body.ToUtf8();
        }
    }
}

TEST(UndoLeavesLaterWork, AnUnchangedResultIsUndoneAsBefore)
{
    for (const ColumnCase& column : Columns()) {
        SCOPED_TRACE(column.column);
        TempDir dir;
        RecordingHosts hosts;
        MemoryFileList list;
        BatchRequest request;
        column.prepare(dir.path(), list, request);
        const auto before = FolderFacts(dir.path());
        RunBatch(hosts.services, request, list, BatchMode::Execute);
        ASSERT_EQ(hosts.services.History().Size(), 1u);
        MemoryFileList undone;
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
        EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
        EXPECT_TRUE(hosts.services.History().Empty());
        // A rewritten file comes back with a new inode; everything else as it was.
        auto after = FolderFacts(dir.path());
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [name, facts] : before)
            EXPECT_EQ(after[name].substr(after[name].find(" mode")), facts.substr(facts.find(" mode")))
                << name;
    }
}

// Two runs on one file, undone newest first: the later undo gives back what the earlier run left
// (a new file with the same bytes and times), and the earlier undo must then go through.
TEST(UndoLeavesLaterWork, RunsOnOneFileAreUndoneOneAfterAnother)
{
    const struct {
        const char* column;
        ColumnSettings first;
        ColumnSettings second;
    } cases[] = {
        {"文本", Replace("beta", "BETA"), Replace("alpha", "ALPHA")},
        {"快捷", ShortcutSettings{.description = "一"_t}, ShortcutSettings{.description = "二"_t}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        TempDir dir;
        Write(dir / "b.txt", "b");
        Write(dir / "a.txt", "alpha beta");
        platform::ShellLinkFields fields;
        fields.target = S(dir / "b.txt");
        fields.description = "old";
        std::string link = S(dir / "a.lnk");
        ASSERT_TRUE(platform::WriteShortcutFile(link, fields));
        const std::string name = std::holds_alternative<ShortcutSettings>(c.first) ? "a.lnk" : "a.txt";
        const std::string original = Read(dir / name);
        RecordingHosts hosts;
        std::ifstream holdsFirstResult;  // its inode cannot be handed out again meanwhile
        for (const ColumnSettings& settings : {c.first, c.second}) {
            MemoryFileList list;
            AddRows(list, dir.path(), {name});
            BatchRequest request;
            request.settings = settings;
            RunBatch(hosts.services, request, list, BatchMode::Execute);
            if (!holdsFirstResult.is_open())
                holdsFirstResult.open(dir / name);
        }
        ASSERT_EQ(hosts.services.History().Size(), 2u);
        MemoryFileList undone;
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undone));
        EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
        EXPECT_EQ(Read(dir / name), original);
        EXPECT_TRUE(hosts.services.History().Empty());
    }
}
