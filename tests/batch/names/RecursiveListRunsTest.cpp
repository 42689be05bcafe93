// Runs over a list read with its sub-folders (遍历子目录): a folder's row comes with the rows of
// the items inside it. Every row is renamed or moved as previewed, whatever the order of the
// rows, the list names each item where it is afterwards, and undo gives the tree back exactly,
// also after a stop in the middle.

#include "batch/columns/ClassifySettings.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/UndoHistory.h"
#include "support/BatchTestKit.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace batchtest;
namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 12;
constexpr int kFilesPerLevel = 3;

// 第1层/…/第12层 under `root`, three files in each level; the items in the order the recursive
// load lists them (a folder's files, then its sub-folder's row, then what that holds).
std::vector<fs::path> WriteTree(const fs::path& root)
{
    std::vector<fs::path> items;
    fs::path folder = root;
    for (int level = 1; level <= kLevels; ++level) {
        folder /= "第" + std::to_string(level) + "层";
        fs::create_directories(folder);
        items.push_back(folder);
        for (int file = 1; file <= kFilesPerLevel; ++file) {
            const fs::path path =
                folder / ("文件" + std::to_string(level) + "-" + std::to_string(file) + ".txt");
            Write(path, std::to_string(level * 10 + file));
            items.push_back(path);
        }
    }
    // The loader's order: each folder's files before the row of its sub-folder.
    std::vector<fs::path> loaded;
    for (int level = 0; level < kLevels; ++level) {
        const std::size_t at = static_cast<std::size_t>(level) * (kFilesPerLevel + 1);
        if (level == 0)
            loaded.push_back(items[at]);
        for (int file = 1; file <= kFilesPerLevel; ++file)
            loaded.push_back(items[at + static_cast<std::size_t>(file)]);
        if (level + 1 < kLevels)
            loaded.push_back(items[at + kFilesPerLevel + 1]);
    }
    return loaded;
}

void ListItems(MemoryFileList& list, const std::vector<fs::path>& items)
{
    for (const fs::path& item : items)
        list.AddFsRow(S(item.parent_path()), item.filename().string(), fs::is_directory(item));
}

// 常用 as its panel starts: the old main name after a four-digit number and "、".
BatchRequest CommonDefaultsRequest()
{
    NumberingSettings numbering{.digitsOrLetters = true,
                                .onLeft = true,
                                .lowerCase = true,
                                .start = 1,
                                .step = 1,
                                .position = 1,
                                .replaceAtPosition = true,
                                .zeroCount = 3,
                                .autoAlign = true,
                                .append = true,
                                .appendText = "、"_t};
    BatchRequest request;
    request.settings = CommonRenameSettings{.changeMainName = true, .numbering = numbering};
    return request;
}

// The tree as `picture` shows it after each row's item got the name its row previewed: every
// part of a path that was a row's item takes that row's previewed name.
std::map<std::string, std::string> RenamedPicture(const std::map<std::string, std::string>& picture,
                                                  const fs::path& root, const MemoryFileList& list,
                                                  const std::vector<std::string>& previews)
{
    std::map<std::string, std::string> newNames;  // relative path of an item -> its new name
    for (int row = 0; row < list.RowCount(); ++row)
        newNames[fs::relative(fs::path(list.RowFsPath(row)), root).string()] = previews[row];
    std::map<std::string, std::string> renamed;
    for (const auto& [relative, content] : picture) {
        fs::path now;
        fs::path was;
        for (const fs::path& part : fs::path(relative)) {
            was /= part;
            const auto found = newNames.find(was.string());
            now /= found == newNames.end() ? part.string() : found->second;
        }
        renamed[now.string()] = content;
    }
    return renamed;
}

// Every row names an item that is there.
void ExpectRowsNameTheirItems(const MemoryFileList& list)
{
    for (int row = 0; row < list.RowCount(); ++row)
        EXPECT_TRUE(fs::exists(list.RowFsPath(row))) << "row " << row << ": " << list.RowFsPath(row);
}

}  // namespace

TEST(RecursiveListRuns, EveryRowIsRenamedAsPreviewedInAnyRowOrderAndUndoGivesTheTreeBack)
{
    struct Order {
        const char* label;
        std::function<void(std::vector<fs::path>&)> arrange;
    };
    const Order orders[] = {
        {"as the recursive load lists them", [](std::vector<fs::path>&) {}},
        {"the deepest items first",
         [](std::vector<fs::path>& items) { std::reverse(items.begin(), items.end()); }},
        {"sorted by name",
         [](std::vector<fs::path>& items) {
             std::stable_sort(items.begin(), items.end(), [](const fs::path& a, const fs::path& b) {
                 return a.filename() < b.filename();
             });
         }},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.label);
        TempDir root;
        RecordingHosts hosts;
        std::vector<fs::path> items = WriteTree(root / "树");
        ASSERT_EQ(items.size(), static_cast<std::size_t>(kLevels * (kFilesPerLevel + 1)));
        order.arrange(items);
        MemoryFileList list;
        ListItems(list, items);
        const auto before = TreePicture(root.path());

        RunBatch(hosts.services, CommonDefaultsRequest(), list, BatchMode::Preview);
        const std::vector<std::string> previews = PreviewColumn(list);
        EXPECT_EQ(previews[0].substr(0, 7), "0001、") << previews[0];
        const auto expected = RenamedPicture(before, root.path(), list, previews);

        RunBatch(hosts.services, CommonDefaultsRequest(), list, BatchMode::Execute);

        EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
        EXPECT_EQ(PreviewColumn(list), std::vector<std::string>(items.size(), "√"));
        EXPECT_EQ(TreePicture(root.path()), expected);
        ExpectRowsNameTheirItems(list);
        for (int row = 0; row < list.RowCount(); ++row)
            EXPECT_EQ(RowName(list, row).ToUtf8(), previews[row]) << "row " << row;

        MemoryFileList undoList;
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
        EXPECT_EQ(TreePicture(root.path()), before);
        EXPECT_EQ(undoList.RowCount(), list.RowCount()) << "every item is listed again";
        ExpectRowsNameTheirItems(undoList);
        EXPECT_EQ(hosts.services.History().Size(), 0u);
    }
}

TEST(RecursiveListRuns, AStopLeavesEveryFolderOverWhatItHoldsAndUndoGivesTheTreeBack)
{
    for (const int stopAt : {5, 20, 40}) {
        SCOPED_TRACE(stopAt);
        TempDir root;
        StoppingHosts hosts;
        hosts.stopAt = stopAt;
        MemoryFileList list;
        ListItems(list, WriteTree(root / "树"));
        const auto before = TreePicture(root.path());

        RunBatch(hosts.services, CommonDefaultsRequest(), list, BatchMode::Execute);

        EXPECT_NE(TreePicture(root.path()), before) << "the rows before the stop were renamed";
        ExpectRowsNameTheirItems(list);
        // A row is marked exactly when its item was renamed.
        for (int row = 0; row < list.RowCount(); ++row) {
            const bool renamed = RowName(list, row).ToUtf8().starts_with("00");
            EXPECT_EQ(list.CellText(row, kColumnPreview).ToUtf8(), renamed ? "√" : "") << "row " << row;
        }
        MemoryFileList undoList;
        hosts.stopAt = -1;  // the undo runs to its end
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
        EXPECT_EQ(TreePicture(root.path()), before);
    }
}

TEST(RecursiveListRuns, MovesOfFoldersAndOfTheItemsInsideThemEndAsPreviewed)
{
    struct Case {
        const char* label;
        std::function<BatchRequest(const fs::path& root)> request;
        // Where each item of the tree ends, relative to root, from its path relative to root.
        std::function<std::string(const fs::path& relative)> endsAt;
    };
    const Case cases[] = {
        {"替换路径 moving the whole tree elsewhere",
         [](const fs::path&) {
             BatchRequest request;
             request.settings =
                 ReplaceRenameSettings{.findText = "/树/"_t, .replacement = "/新树/"_t, .replacePath = true};
             return request;
         },
         [](const fs::path& relative) {
             return "新树" + relative.string().substr(std::string("树").size());
         }},
        {"归类 moving every item into one folder",
         [](const fs::path& root) {
             BatchRequest request;
             request.settings =
                 ClassifySettings{.mode = ClassifySettings::Move, .folderTemplate = P(root / "归档")};
             return request;
         },
         [](const fs::path& relative) {
             const std::string name = relative.filename().string();
             return "归档/" + name;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir root;
        RecordingHosts hosts;
        MemoryFileList list;
        ListItems(list, WriteTree(root / "树"));
        const auto before = TreePicture(root.path());

        RunBatch(hosts.services, c.request(root.path()), list, BatchMode::Preview);
        for (int row = 0; row < list.RowCount(); ++row) {
            const fs::path relative = fs::relative(fs::path(list.RowFsPath(row)), root.path());
            EXPECT_EQ(list.CellText(row, kColumnPreview).ToUtf8(), (root / c.endsAt(relative)).string());
        }

        RunBatch(hosts.services, c.request(root.path()), list, BatchMode::Execute);

        EXPECT_TRUE(hosts.summaries.empty()) << hosts.summaries.front().body.ToUtf8();
        // Each file ends where its row said; each folder too, holding what no row took out of it.
        for (const auto& [relative, content] : before) {
            if (relative == "树")
                continue;  // the listed folder, not a row
            if (content == "<folder>")
                EXPECT_TRUE(fs::is_directory(root / c.endsAt(relative))) << relative;
            else
                EXPECT_EQ(Read(root / c.endsAt(relative)), content) << relative;
        }
        ExpectRowsNameTheirItems(list);

        MemoryFileList undoList;
        ASSERT_TRUE(UndoBatchRun(hosts.services, 0, undoList));
        EXPECT_EQ(TreePicture(root.path()), before);
        ExpectRowsNameTheirItems(undoList);
    }
}
