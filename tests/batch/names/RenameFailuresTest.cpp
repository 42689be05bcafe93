// Plain renames that fail, in a run and in its undo, through the batch engine on real folders: the
// row is marked ×, nothing on disk changes, and the summary names the item and why.
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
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

void TakeName(const fs::path& path)
{
    Write(path, "taken");
}

void DenyWriting(const fs::path& folder)
{
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
}

struct Case {
    const char* label;
    const char* mainName;                               // the new main name of a.txt
    bool undo;                                          // the rename succeeds and its undo is what fails
    std::function<void(const fs::path& folder)> block;  // done after the rename when undoing
    const char* failedItem;                             // in the folder, as the summary names it
    const char* reason;
    bool asOrdinaryUser = false;
};

}  // namespace

TEST(RenameFailures, RowIsMarkedAndTheSummarySaysWhy)
{
    const Case cases[] = {
        {"rename onto a taken name", "b", false, [](const fs::path& f) { TakeName(f / "b.txt"); }, "a.txt",
         "目标已存在"},
        {"rename in a folder without write permission", "b", false, DenyWriting, "a.txt", "没有权限", true},
        {"new name with a separator", "x/b", false, [](const fs::path& f) { fs::create_directory(f / "x"); },
         "a.txt", "新名称不合法"},
        {"undo onto an old name taken meanwhile", "b", true, [](const fs::path& f) { TakeName(f / "a.txt"); },
         "b.txt", "目标已存在"},
        {"undo in a folder without write permission", "b", true, DenyWriting, "b.txt", "没有权限", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir root;
        RecordingHosts hosts;
        const fs::path folder = root / "folder";
        Write(folder / "a.txt", "a");
        MemoryFileList list;
        AddRows(list, folder, {"a.txt"});
        const BatchRequest request = NewMainNameRequest(Text::FromUtf8(c.mainName));
        if (c.undo) {
            RunBatch(hosts.services, request, list, BatchMode::Execute);
            ASSERT_EQ(Read(folder / "b.txt"), "a");
        }
        c.block(folder);
        const auto before = TreePicture(root.path());
        MemoryFileList undoList;
        {
            std::optional<NoPermissionOverride> ordinaryUser;
            if (c.asOrdinaryUser)
                ordinaryUser.emplace();
            if (c.undo)
                EXPECT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
            else
                RunBatch(hosts.services, request, list, BatchMode::Execute);
        }
        EXPECT_EQ(TreePicture(root.path()), before);
        if (c.undo) {
            EXPECT_EQ(undoList.RowCount(), 0);
            EXPECT_EQ(hosts.services.History().Size(), 1u) << "what was not restored stays in the history";
        } else {
            EXPECT_EQ(list.CellText(0, kColumnPreview).ToUtf8(), "×");
            EXPECT_TRUE(hosts.services.History().Empty());
        }
        ASSERT_EQ(hosts.summaries.size(), 1u);
        EXPECT_EQ(hosts.summaries[0].heading.ToUtf8().rfind("总共 1 个文件，失败 1 个", 0), 0u);
        EXPECT_EQ(hosts.summaries[0].body.ToUtf8(),
                  (folder / c.failedItem).string() + "（" + c.reason + "）\r\n");
    }
}
