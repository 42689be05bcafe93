// The undo record viewer: undo, delete and clear through its buttons, rows that follow the
// history, and the toolbar's undo running while the viewer is open.

#include "batch/run/BatchServices.h"
#include "batch/run/BatchUi.h"
#include "batch/run/MemoryFileList.h"
#include "batch/ui/UndoViewerWindow.h"
#include "batch/undo/UndoEngine.h"
#include "batch/undo/UndoHistory.h"
#include "core/RunState.h"
#include "core/files/FolderNaming.h"
#include "support/MessageRecorder.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

// Runs 1 to `runs` as recorded renames of real files: run r renamed r-a.txt and r-b.txt to
// r-a.new and r-b.new. Run `runs` is entry 1.
struct RenamedRuns {
    explicit RenamedRuns(int runs)
    {
        services.Run().taskIdle = true;
        for (int r = 1; r <= runs; ++r) {
            UndoRecord record;
            for (const char* item : {"a", "b"}) {
                const std::string stem = std::to_string(r) + "-" + item;
                std::ofstream(dir / (stem + ".new")) << stem;
                record.Add(RenameUndoEntry::Local(std::make_shared<const std::string>(dir.path().string()),
                                                  stem + ".txt", stem + ".new", false));
            }
            services.History().Push(std::move(record));
        }
    }
    Text Folder() const { return Text::FromFsName(dir.path().string()); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(dir / name); }

    BatchServices services;
    TempDir dir;
    MemoryFileList list;
};

QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* text : texts)
        out << QString::fromUtf8(text);
    return out;
}

QStringList Column(const QTreeWidget* rows, int column)
{
    QStringList texts;
    for (int i = 0; i < rows->topLevelItemCount(); ++i)
        texts << rows->topLevelItem(i)->text(column);
    return texts;
}

UndoRecord ContentsRecord(const RenamedRuns& runs)
{
    UndoRecord record;
    record.Add(ContentUndoEntry{runs.Folder() + Text("/x.txt"), "old"});
    return record;
}

// Runs `action` once in the middle of an undo's replay, when the progress bar moves after the
// first restored item (the replay lets window events run there).
class DuringReplay : public BatchUi {
public:
    DuringReplay(BatchServices& services, std::function<void()> action)
        : services_(services), action_(std::move(action))
    {
        services_.SetUi(this);
    }
    ~DuringReplay() override { services_.SetUi(nullptr); }
    void ShowProgress(int) override {}
    void SetProgressPosition(int) override
    {
        if (auto action = std::exchange(action_, {}))
            action();
    }
    void HideProgress() override {}
    void ShowFailureSummary(const Text&, const Text&, const Text&, SummaryOwner) override {}
    bool Ran() const { return !action_; }

private:
    BatchServices& services_;
    std::function<void()> action_;
};

struct Viewer {
    Viewer(BatchServices& services, FileListAccess& list) : window(new UndoViewerWindow(services, list))
    {
        window->show();
        rows = window->findChild<QTreeWidget*>(QStringLiteral("列表框"));
    }
    ~Viewer() { delete window.data(); }
    void Click(const char* button)
    {
        QTest::mouseClick(window->findChild<QPushButton*>(QString::fromUtf8(button)), Qt::LeftButton);
    }
    void Choose(int row) { rows->setCurrentItem(rows->topLevelItem(row)); }

    QPointer<UndoViewerWindow> window;
    QTreeWidget* rows = nullptr;
};

}  // namespace

TEST(UndoViewerWindow, UndoingRowThreeRestoresThatRunAndRemovesOnlyItsEntry)
{
    MessageRecorder answers;
    RenamedRuns runs(4);
    Viewer viewer(runs.services, runs.list);
    EXPECT_EQ(Column(viewer.rows, 0), Texts({"1", "2", "3", "4"}));
    EXPECT_EQ(Column(viewer.rows, 1).first(), QStringLiteral("文件改名"));
    EXPECT_EQ(Column(viewer.rows, 2).first(), QStringLiteral("2"));

    viewer.Choose(2);  // entry 3: run 2
    viewer.Click("按钮撤销");
    EXPECT_TRUE(runs.Exists("2-a.txt") && runs.Exists("2-b.txt"));
    EXPECT_FALSE(runs.Exists("2-a.new"));
    for (const char* other : {"1-a.new", "3-a.new", "4-b.new"})
        EXPECT_TRUE(runs.Exists(other)) << other;
    EXPECT_EQ(runs.list.RowCount(), 2);  // the restored items are listed
    ASSERT_EQ(runs.services.History().Size(), 3u);
    EXPECT_EQ(runs.services.History().Entry(3).EntriesOf<RenameUndoEntry>()[0].newName, "1-a.new");
    EXPECT_EQ(Column(viewer.rows, 0), Texts({"1", "2", "3"}));
    EXPECT_EQ(viewer.rows->currentIndex().row(), 2);  // the row that moved into its place
    EXPECT_TRUE(viewer.window->isEnabled());
    EXPECT_TRUE(answers.messages.empty());
}

TEST(UndoViewerWindow, DeleteRenumbersClearAsksAndEmptyListsSayWhy)
{
    RenamedRuns runs(3);
    Viewer viewer(runs.services, runs.list);
    {
        MessageRecorder answers;
        viewer.rows->setCurrentItem(nullptr);
        viewer.Click("按钮撤销");
        viewer.Click("按钮删除");
        EXPECT_EQ(answers.messages,
                  (std::vector<Text>{"请先选中要还原的撤销记录！"_t, "请先选中要删除的撤销记录！"_t}));
    }
    viewer.Choose(1);
    viewer.Click("按钮删除");
    ASSERT_EQ(runs.services.History().Size(), 2u);
    EXPECT_EQ(runs.services.History().Entry(2).EntriesOf<RenameUndoEntry>()[0].newName, "1-a.new");
    EXPECT_EQ(Column(viewer.rows, 0), Texts({"1", "2"}));
    EXPECT_EQ(viewer.rows->currentIndex().row(), 1);
    EXPECT_TRUE(runs.Exists("2-a.new"));  // deleting an entry changes no file
    {
        MessageRecorder cancel(kButtonCancel);
        viewer.Click("按钮清空");
        EXPECT_EQ(cancel.messages, std::vector<Text>{"确定要清空全部撤销记录吗？"_t});
        EXPECT_EQ(runs.services.History().Size(), 2u);
    }
    MessageRecorder ok;
    viewer.Click("按钮清空");
    EXPECT_TRUE(runs.services.History().Empty());
    EXPECT_EQ(viewer.rows->topLevelItemCount(), 0);
    viewer.Click("按钮清空");
    EXPECT_EQ(ok.messages.back(), "不存在撤销记录！"_t);
}

TEST(UndoViewerWindow, RowsFollowNewRunsAndARefusedUndoKeepsItsRow)
{
    MessageRecorder answers;
    RenamedRuns runs(2);
    Viewer viewer(runs.services, runs.list);
    viewer.Choose(1);  // run 1
    runs.services.History().Push(ContentsRecord(runs));
    EXPECT_EQ(Column(viewer.rows, 1), Texts({"文本修改", "文件改名", "文件改名"}));
    EXPECT_EQ(viewer.rows->currentIndex().row(), 2);  // still run 1

    // A batch run holds the task: the undo is refused and its row stays.
    runs.services.Run().taskIdle = false;
    runs.services.Run().taskRunning = true;
    runs.services.Run().batchRunning = true;
    viewer.window->UndoSelectedRecord();
    EXPECT_EQ(runs.services.History().Size(), 3u);
    EXPECT_EQ(viewer.rows->topLevelItemCount(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer.window->isEnabled(); }));
    runs.services.Run().batchRunning = false;
    runs.services.Run().taskRunning = false;
    runs.services.Run().taskIdle = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.window->isEnabled(); }));
    EXPECT_TRUE(runs.Exists("1-a.new"));
}

TEST(UndoViewerWindow, DeletingOrClearingWhileTheToolbarUndoRunsNeverHitsTheWrongEntry)
{
    MessageRecorder answers;
    RenamedRuns runs(3);  // entry 1, run 3, is undone by the toolbar
    Viewer viewer(runs.services, runs.list);
    bool clickedDuringUndo = false;
    DuringReplay clicks(runs.services, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer.window->isEnabled(); }));
        viewer.Choose(2);
        viewer.Click("按钮删除");
        viewer.Click("按钮清空");
        EXPECT_EQ(runs.services.History().Size(), 3u);
        clickedDuringUndo = true;
    });
    UndoNewestRun(runs.services, runs.list);
    EXPECT_TRUE(clickedDuringUndo);
    ASSERT_EQ(runs.services.History().Size(), 2u);
    EXPECT_EQ(runs.services.History().Entry(1).EntriesOf<RenameUndoEntry>()[0].newName, "2-a.new");
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.window->isEnabled(); }));
    EXPECT_EQ(Column(viewer.rows, 1), Texts({"文件改名", "文件改名"}));
    EXPECT_TRUE(answers.messages.empty());
}

TEST(UndoViewerWindow, AnUndoTakesItsOwnEntryEvenWhenAnEarlierOneLeavesMeanwhile)
{
    MessageRecorder answers;
    RenamedRuns runs(3);  // run 3, run 2, run 1
    Viewer viewer(runs.services, runs.list);
    DuringReplay leave(runs.services,
                       [&] { runs.services.History().Remove(1); });  // run 3 leaves while run 2 is undone
    viewer.Choose(1);
    viewer.Click("按钮撤销");
    EXPECT_TRUE(leave.Ran());
    ASSERT_EQ(runs.services.History().Size(), 1u);
    EXPECT_EQ(runs.services.History().Entry(1).EntriesOf<RenameUndoEntry>()[0].newName, "1-a.new");
    EXPECT_EQ(Column(viewer.rows, 1), Texts({"文件改名"}));
}

namespace {

class SummaryRecorder : public BatchUi {
public:
    explicit SummaryRecorder(BatchServices& services) : services_(services) { services_.SetUi(this); }
    ~SummaryRecorder() override { services_.SetUi(nullptr); }
    void ShowProgress(int) override {}
    void SetProgressPosition(int) override {}
    void HideProgress() override {}
    void ShowFailureSummary(const Text&, const Text& body, const Text&, SummaryOwner) override
    {
        bodies.push_back(body);
    }
    std::vector<Text> bodies;

private:
    BatchServices& services_;
};

}  // namespace

// Renames in a folder of GBK names undone from the viewer: the items it lists again and the
// failure line show the names decoded, a GBK name that reads as UTF-8 too (未知, 医药) decoded as
// GBK, and UTF-8 names (café, Москва) as they are, though their folder holds GBK names.
TEST(UndoViewerWindow, GbkNamesAreListedAndReportedDecoded)
{
    namespace fs = std::filesystem;
    MessageRecorder answers;
    RenamedRuns runs(0);
    SummaryRecorder summaries(runs.services);
    const std::string unknownGbk = "\xCE\xB4\xD6\xAA";       // 未知, valid UTF-8 too
    const std::string medicineGbk = "\xD2\xBD\xD2\xA9.txt";  // 医药.txt, valid UTF-8 too ("ҽҩ.txt")
    const std::string testGbk = "\xB2\xE2\xCA\xD4";          // 测试, not UTF-8
    fs::create_directories(runs.dir / testGbk);
    const fs::path folder = runs.dir / unknownGbk;
    fs::create_directories(folder);
    std::ofstream(folder / "a.new") << "a";
    std::ofstream(folder / "b.new") << "b";
    std::ofstream(folder / "d.new") << "d";
    std::ofstream(folder / "e.new") << "e";
    UndoRecord record;
    const auto shared = std::make_shared<const std::string>(folder.string());
    record.Add(RenameUndoEntry::Local(shared, medicineGbk, "a.new", false));
    record.Add(RenameUndoEntry::Local(shared, testGbk + ".txt", "b.new", false));
    record.Add(RenameUndoEntry::Local(shared, "café.txt", "d.new", false));
    record.Add(RenameUndoEntry::Local(shared, "Москва.txt", "e.new", false));
    record.Add(RenameUndoEntry::Local(shared, "c.txt", "gone.new", false));  // no longer there
    runs.services.History().Push(std::move(record));

    Viewer viewer(runs.services, runs.list);
    viewer.Choose(0);
    viewer.Click("按钮撤销");
    EXPECT_TRUE(fs::exists(folder / medicineGbk));
    EXPECT_TRUE(fs::exists(folder / (testGbk + ".txt")));
    const Text shownFolder = runs.Folder() + "/未知"_t;
    std::vector<std::string> listed;
    for (int row = 0; row < runs.list.RowCount(); ++row) {
        EXPECT_EQ(runs.list.CellText(row, kColumnFolder), shownFolder);
        listed.push_back(runs.list.CellText(row, kColumnName).ToUtf8());
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"café.txt", "Москва.txt", "医药.txt", "测试.txt"}));
    EXPECT_TRUE(fs::exists(folder / "café.txt"));
    EXPECT_TRUE(fs::exists(folder / "Москва.txt"));
    ASSERT_EQ(summaries.bodies.size(), 1u);
    EXPECT_NE(summaries.bodies[0].find(shownFolder + "/gone.new"_t), Text::npos)
        << summaries.bodies[0].ToUtf8();
}

// Each name of the table (UTF-8 Chinese, GBK Chinese, UTF-8 accented with an emoji, bytes valid
// in neither) renamed in a UTF-8 and in a GBK folder, undone from the viewer: the item is back
// under its own bytes, and the list shows it as the list shows that name.
TEST(UndoViewerWindow, EveryNameIsGivenBackByItsBytes)
{
    namespace fs = std::filesystem;
    const std::string names[] = {"歌曲.txt", "\xB8\xE8\xB4\xCA.txt", "caf\xC3\xA9\xF0\x9F\x98\x80.txt",
                                 "a\xFF\xFE.txt"};
    for (const std::string& folderName : {std::string("文件夹"), std::string("\xD6\xD0\xCE\xC4")}) {
        SCOPED_TRACE(folderName == "文件夹" ? "a UTF-8 folder" : "a GBK folder");
        MessageRecorder answers;
        RenamedRuns runs(0);
        const fs::path folder = runs.dir / folderName;
        fs::create_directories(folder);
        UndoRecord record;
        const auto shared = std::make_shared<const std::string>(folder.string());
        for (std::size_t i = 0; i < std::size(names); ++i) {
            const std::string renamed = std::to_string(i) + ".new";
            std::ofstream(folder / renamed) << names[i];
            record.Add(RenameUndoEntry::Local(shared, names[i], renamed, false));
        }
        runs.services.History().Push(std::move(record));

        Viewer viewer(runs.services, runs.list);
        viewer.Choose(0);
        viewer.Click("按钮撤销");
        std::vector<std::string> listed;
        for (int row = 0; row < runs.list.RowCount(); ++row)
            listed.push_back(runs.list.CellText(row, kColumnName).bytes());
        std::sort(listed.begin(), listed.end());
        std::vector<std::string> expected;
        for (const std::string& name : names) {
            std::ifstream in(folder / name);
            std::string content;
            std::getline(in, content);
            EXPECT_EQ(content, name) << "back under its bytes";
            expected.push_back(FsNameText(name, nullptr, ReadFolderNaming(folder.string())).bytes());
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(listed, expected);
    }
}
