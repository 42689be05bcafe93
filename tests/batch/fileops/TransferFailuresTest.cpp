// Rows whose copy or move fails, run through the batch engine on real folders: the row is marked
// ×, nothing at the destination changes, and the summary names the row's path and why.
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoHistory.h"
#include "support/BatchTestKit.h"
#include "support/NoPermissionOverride.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

// 常用 giving the extension "md", copying each row into the folder.
BatchRequest CopyInto(const fs::path& folder)
{
    BatchRequest request = NewExtensionRequest(Text("md"));
    request.functionPanel.moveButtonChecked = true;
    request.functionPanel.targetFolder = P(folder);
    return request;
}

// 替换路径 moving each row from folder "from" to folder "to" beside it.
BatchRequest MoveFromTo()
{
    BatchRequest request;
    request.settings =
        ReplaceRenameSettings{.findText = Text("/from/"), .replacement = Text("/to/"), .replacePath = true};
    return request;
}

struct Case {
    const char* label;
    const char* item;  // below the case's folder: "from/..." for moves
    bool itemIsFolder;
    std::function<BatchRequest(const fs::path& root)> request;
    std::function<void(const fs::path& root)> prepare;  // what is in the way
    std::optional<int> answer;                          // the duplicate prompt's, when it is asked
    const char* reason;
    bool asOrdinaryUser = false;
};

}  // namespace

TEST(TransferFailures, RowIsMarkedAndTheSummarySaysWhy)
{
    const Case cases[] = {
        {"copy into a read-only folder", "a.txt", false,
         [](const fs::path& root) { return CopyInto(root / "ro"); },
         [](const fs::path& root) {
             fs::create_directory(root / "ro");
             fs::permissions(root / "ro", fs::perms::owner_read | fs::perms::owner_exec);
         },
         std::nullopt, "没有权限", true},
        {"target folder below a file", "a.txt", false,
         [](const fs::path& root) { return CopyInto(root / "plain" / "sub"); },
         [](const fs::path& root) { Write(root / "plain", "a file"); }, std::nullopt,
         "路径中有一段不是文件夹"},
        {"folder moved onto a taken name", "from/box", true, [](const fs::path&) { return MoveFromTo(); },
         [](const fs::path& root) { Write(root / "to" / "box", "a file"); }, std::nullopt, "目标已存在"},
        {"file moved onto a folder, answered 覆盖", "from/a.txt", false,
         [](const fs::path&) { return MoveFromTo(); },
         [](const fs::path& root) { fs::create_directories(root / "to" / "a.txt"); }, kDuplicateOverwrite,
         "目标是文件夹"},
        {"answered 停止全部", "from/a.txt", false, [](const fs::path&) { return MoveFromTo(); },
         [](const fs::path& root) { Write(root / "to" / "a.txt", "there"); }, kDuplicateStopAll,
         "已停止全部"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir root;
        RecordingHosts hosts;
        const fs::path item = root / c.item;
        if (c.itemIsFolder)
            Write(item / "inside", "i");
        else
            Write(item, "a");
        c.prepare(root.path());
        const auto before = TreePicture(root.path());
        if (c.answer)
            hosts.duplicateReplies.push_back({*c.answer, false});
        MemoryFileList list;
        AddRows(list, item.parent_path(), {item.filename().string()});
        {
            std::optional<NoPermissionOverride> ordinaryUser;
            if (c.asOrdinaryUser)
                ordinaryUser.emplace();
            RunBatch(hosts.services, c.request(root.path()), list, BatchMode::Execute);
        }
        EXPECT_EQ(hosts.asked.size(), c.answer ? 1u : 0u);
        EXPECT_EQ(TreePicture(root.path()), before);
        EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), "×");
        ASSERT_EQ(hosts.summaries.size(), 1u);
        EXPECT_EQ(hosts.summaries[0].heading.ToUtf8().rfind("总共 1 个文件，失败 1 个", 0), 0u);
        EXPECT_EQ(hosts.summaries[0].body.ToUtf8(), item.string() + "（" + c.reason + "）\r\n");
        EXPECT_TRUE(hosts.services.History().Empty());
    }
}

// 路径 has no marks: its summary alone names each failed source line and why.
TEST(TransferFailures, PathColumnLinesSayWhy)
{
    TempDir root;
    RecordingHosts hosts;
    Write(root / "a.txt", "a");
    Write(root / "b.txt", "b");
    fs::create_directory(root / "taken");
    const auto before = TreePicture(root.path());
    BatchRequest request;
    request.settings = PathTransferSettings{.sourcePaths = P(root / "a.txt") + Text("\n") + P(root / "b.txt"),
                                            .targetPaths = P(root / "taken"),
                                            .copy = true};
    hosts.duplicateReplies.push_back({kDuplicateOverwrite, false});
    MemoryFileList list;
    RunBatch(hosts.services, request, list, BatchMode::Execute);
    EXPECT_EQ(TreePicture(root.path()), before);
    ASSERT_EQ(hosts.summaries.size(), 1u);
    EXPECT_EQ(hosts.summaries[0].body.ToUtf8(), (root / "a.txt").string() + "（目标是文件夹）\r\n" +
                                                    (root / "b.txt").string() + "（没有目标路径）\r\n");
}
