#include "batch/columns/ClassifySettings.h"
#include "batch/run/BatchServices.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "browser/list/FilterHistory.h"
#include "browser/ui/list/FilterHistoryBox.h"
#include "browser/ui/list/ListHoverTips.h"
#include "browser/ui/list/ListRowStatus.h"
#include "core/config/ConfigStore.h"
#include "naming/store/PlaceholderPersistence.h"
#include "support/TempDir.h"
#include "support/widgets/ListTestKit.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

using namespace listtest;
namespace fs = std::filesystem;

TEST(ListNames, NameOutsideGbkIsListedShownAndRenamedByTheBatchEngine)
{
    RecordingHost host;
    BatchServices services;
    services.Run().taskIdle = true;  // the loads and the run share the program's run state
    TempDir dir;
    WriteFileBytes(dir / "café☕.txt", "content");
    WriteFileBytes(dir / "other.txt", "other");
    QTableView view;
    FileListModel model;
    view.setModel(&model);
    model.SetSelectionModel(view.selectionModel());
    ListLoader loader(model, services.Run());
    loader.StartLoad({Text::FromFsName(dir.path().string())}, false);
    ASSERT_TRUE(WaitForLoads(loader));
    ASSERT_EQ(Column(model, kColumnName), (std::vector<std::string>{"..", "café☕.txt", "other.txt"}));
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), QStringLiteral("café☕.txt"));

    // The 常用 column giving the selected row a new main name that keeps the character.
    view.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    BatchRequest request;
    request.settings = CommonRenameSettings{.changeMainName = true,
                                            .mainNameMode = CommonRenameSettings::MainName::TemplateOnly,
                                            .mainNameTemplate = "新☕名"_t};
    RunBatch(services, request, model, BatchMode::Execute);

    EXPECT_TRUE(fs::exists(dir / "新☕名.txt"));
    EXPECT_FALSE(fs::exists(dir / "café☕.txt"));
    EXPECT_EQ(ReadFileBytes(dir / "新☕名.txt"), "content");
    EXPECT_EQ(model.CellText(1, kColumnName).ToUtf8(), "新☕名.txt");
    EXPECT_EQ(model.RowFsPath(1), (dir / "新☕名.txt").string());
    EXPECT_TRUE(fs::exists(dir / "other.txt")) << "only the selected row";
}

TEST(ListNames, NameThatIsNotUtf8IsListedAndReachedThroughItsRealBytes)
{
    RecordingHost host;
    TempDir dir;
    const std::string latin1("caf\xE9.txt");
    WriteFileBytes(dir / latin1, "x");
    FileListModel model;
    ListLoader loader(model, host.run);
    loader.StartLoad({Text::FromFsName(dir.path().string())}, false);
    ASSERT_TRUE(WaitForLoads(loader));
    ASSERT_EQ(Column(model, kColumnName), (std::vector<std::string>{"..", "caf?.txt"}));
    EXPECT_EQ(model.CellText(1, kColumnSize), Text("1 B"));
    const std::string real = model.RowFsPath(1);
    EXPECT_EQ(real, (dir / latin1).string());
    ASSERT_EQ(std::rename(real.c_str(), (dir / "renamed.txt").c_str()), 0);
    EXPECT_TRUE(fs::exists(dir / "renamed.txt"));
}

namespace {

// What iconv reads from GBK bytes, as UTF-8.
std::string IconvFromGbk(const std::string& bytes)
{
    TempDir dir;
    WriteFileBytes(dir / "in", bytes);
    const std::string command = "iconv -f GBK -t UTF-8 '" + (dir / "in").string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[256];
    for (size_t got; pipe && (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, got);
    if (pipe && pclose(pipe) != 0)
        out.clear();
    return out;
}

std::vector<std::string> NamesOnDisk(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A name in GBK bytes (what unzipping an archive made on Chinese Windows leaves): the list shows
// it decoded and its tip says it is not UTF-8; a rule works on that text and the new name is
// written in UTF-8; a rule that leaves the name as it was leaves its bytes; undo gives back the
// exact old bytes.
TEST(ListNames, GbkNameIsShownDecodedRenamedInUtf8AndUndoneToItsBytes)
{
    const std::string gbk("\xB2\xE2\xCA\xD4.txt");
    const std::string shown = IconvFromGbk(gbk);
    if (shown.empty())
        GTEST_SKIP() << "iconv is not installed";
    ASSERT_EQ(shown, "测试.txt");
    RecordingHost host;
    BatchServices services;
    services.Run().taskIdle = true;  // the loads and the run share the program's run state
    TempDir dir;
    WriteFileBytes(dir / gbk, "content");
    QTableView view;
    FileListModel model;
    view.setModel(&model);
    model.SetSelectionModel(view.selectionModel());
    ListLoader loader(model, services.Run());
    loader.StartLoad({Text::FromFsName(dir.path().string())}, false);
    ASSERT_TRUE(WaitForLoads(loader));
    ASSERT_EQ(Column(model, kColumnName), (std::vector<std::string>{"..", shown}));
    EXPECT_EQ(model.RowFsPath(1), (dir / gbk).string());
    ListHoverTips tips(&view, model, services.Tags(), [] { return HoverInfoOptions{}; });
    EXPECT_EQ(tips.RowInfo(1), "名称编码：GB18030（不是 UTF-8）"_t);
    view.selectionModel()->select(model.index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

    BatchRequest unchanged;
    unchanged.settings = ReplaceRenameSettings{.findText = Text("zzz"), .replacement = Text("y")};
    RunBatch(services, unchanged, model, BatchMode::Execute);
    EXPECT_EQ(NamesOnDisk(dir.path()), std::vector<std::string>{gbk})
        << "a name the rule leaves keeps its bytes";

    BatchRequest insert;
    insert.settings = InsertRenameSettings{.forward = true, .position = 1, .text = Text("NEW_")};
    RunBatch(services, insert, model, BatchMode::Execute);
    EXPECT_EQ(NamesOnDisk(dir.path()), std::vector<std::string>{"NEW_测试.txt"}) << "written in UTF-8";
    EXPECT_EQ(ReadFileBytes(dir / "NEW_测试.txt"), "content");
    EXPECT_EQ(model.CellText(1, kColumnName).ToUtf8(), "NEW_测试.txt");
    EXPECT_EQ(tips.RowInfo(1), Text());

    ASSERT_TRUE(UndoBatchRun(services, 0, model));
    EXPECT_EQ(NamesOnDisk(dir.path()), std::vector<std::string>{gbk}) << "the exact old bytes";
    EXPECT_EQ(ReadFileBytes(dir / gbk), "content");
}

// GBK names that happen to be valid UTF-8 too (未知 reads "δ֪") show as GBK, as iconv reads them,
// with the tip, in any folder; a name the reading rule leaves open (坦蕩 reads "̹ʎ", 医药 "ҽҩ")
// shows as GBK only in a folder that holds a GBK name that is not UTF-8; UTF-8 names (café,
// Москва, names with emoji, a lone sign: ½.txt, whose bytes are 陆.txt in GBK) stay as they are
// beside GBK names. A rename previewed, executed and undone writes every name right: what is on
// disk is the previewed name.
TEST(ListNames, GbkNamesShowDecodedAndUtf8NamesStayBesideThem)
{
    const std::string unknownGbk = "\xCE\xB4\xD6\xAA.mp3", floorGbk = "\xC2\xA5.txt";
    const std::string chineseGbk = "\xD6\xD0\xCE\xC4.txt", openGbk = "\xCC\xB9\xCA\x8E.mp3";
    const std::string medicineGbk = "\xD2\xBD\xD2\xA9.mp3";
    if (IconvFromGbk(unknownGbk).empty())
        GTEST_SKIP() << "iconv is not installed";
    ASSERT_EQ(
        IconvFromGbk(unknownGbk + "/" + floorGbk + "/" + chineseGbk + "/" + openGbk + "/" + medicineGbk),
        "未知.mp3/楼.txt/中文.txt/坦蕩.mp3/医药.mp3");
    RecordingHost host;
    BatchServices services;
    services.Run().taskIdle = true;  // the loads and the run share the program's run state
    ConfigStore empty;               // the default placeholder definitions
    empty.Open(Text("unused.ini"), 1);
    PersistPlaceholderStore(services.Engine().Store(), empty, 0);
    TempDir dir;
    struct Row {
        std::string bytes;
        std::string shown;
        bool tip;  // 名称编码
    };
    struct Case {
        const char* folder;
        std::vector<Row> rows;  // in the order of their shown names
    };
    const Case cases[] = {
        {"mixed",
         {{"café.txt", "café.txt", false},
          {"Москва.txt", "Москва.txt", false},
          {"emoji😀é.txt", "emoji😀é.txt", false},
          {"naïve😀.txt", "naïve😀.txt", false},
          {"½.txt", "½.txt", false},
          {floorGbk, "¥.txt", false},  // a lone sign as well
          {chineseGbk, "中文.txt", true},
          {openGbk, "坦蕩.mp3", true},
          {medicineGbk, "医药.mp3", true},
          {unknownGbk, "未知.mp3", true}}},
        {"utf8",
         {{"café.txt", "café.txt", false},
          {"emoji😀é.txt", "emoji😀é.txt", false},
          {"½.txt", "½.txt", false},
          {openGbk, "̹ʎ.mp3", false},
          {medicineGbk, "ҽҩ.mp3", false},
          {unknownGbk, "未知.mp3", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path folder = dir / c.folder;
        fs::create_directories(folder);
        std::vector<std::string> onDisk;
        for (const Row& row : c.rows) {
            WriteFileBytes(folder / row.bytes, row.bytes);
            onDisk.push_back(row.bytes);
        }
        std::sort(onDisk.begin(), onDisk.end());
        QTableView view;
        FileListModel model;
        view.setModel(&model);
        model.SetSelectionModel(view.selectionModel());
        ListLoader loader(model, services.Run());
        loader.StartLoad({Text::FromFsName(folder.string())}, false);
        ASSERT_TRUE(WaitForLoads(loader));
        ListHoverTips tips(&view, model, services.Tags(), [] { return HoverInfoOptions{}; });
        std::vector<std::string> expected{".."}, shown = Column(model, kColumnName);
        for (const Row& row : c.rows) {
            expected.push_back(row.shown);
            const auto at = std::find(shown.begin(), shown.end(), row.shown);
            ASSERT_NE(at, shown.end()) << row.shown;
            const int index = static_cast<int>(at - shown.begin());
            EXPECT_EQ(model.RowFsPath(index), (folder / row.bytes).string()) << row.shown;
            const Text info = tips.RowInfo(index);
            EXPECT_EQ(info.find("名称编码：GB18030（不是 UTF-8）"_t) == 0, row.tip) << info.ToUtf8();
        }
        std::sort(shown.begin() + 1, shown.end());
        std::sort(expected.begin() + 1, expected.end());
        EXPECT_EQ(shown, expected);

        // Every row renamed: each new name is the shown one, written in UTF-8; undo gives back
        // the exact old bytes.
        for (int row = 1; row < model.RowCount(); ++row)
            view.selectionModel()->select(model.index(row, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        BatchRequest rename;
        rename.settings = InsertRenameSettings{.forward = true, .position = 1, .text = "1、"_t};
        RunBatch(services, rename, model, BatchMode::Preview);
        std::vector<std::string> renamed, previewed;
        for (const Row& row : c.rows)
            renamed.push_back("1、" + row.shown);
        for (int row = 1; row < model.RowCount(); ++row)
            previewed.push_back(model.CellText(row, kColumnPreview).ToUtf8());
        std::sort(renamed.begin(), renamed.end());
        std::sort(previewed.begin(), previewed.end());
        EXPECT_EQ(previewed, renamed);
        RunBatch(services, rename, model, BatchMode::Execute);
        EXPECT_EQ(NamesOnDisk(folder), renamed);
        ASSERT_TRUE(UndoBatchRun(services, 0, model));
        EXPECT_EQ(NamesOnDisk(folder), onDisk);
        for (const Row& row : c.rows)
            EXPECT_EQ(ReadFileBytes(folder / row.bytes), row.bytes);
    }
}

// 归类 with "out/[主名]" on GBK names of one length, listed as the list reads them: one folder each,
// named with the decoded name in UTF-8; the files keep their bytes.
TEST(ListNames, ClassifyNamesFoldersAfterDecodedGbkNames)
{
    RecordingHost host;
    BatchServices services;
    services.Run().taskIdle = true;
    ConfigStore empty;  // the default placeholder definitions
    empty.Open(Text("unused.ini"), 1);
    PersistPlaceholderStore(services.Engine().Store(), empty, 0);
    TempDir dir;
    const std::vector<std::string> gbkNames = {"\xB2\xE2\xCA\xD4.txt", "\xB8\xE8\xC7\xFA.txt",
                                               "\xCE\xB4\xD6\xAA.mp3"};
    fs::create_directories(dir / "in");
    for (const std::string& name : gbkNames)
        WriteFileBytes(dir / "in" / name, name);
    FileListModel model;
    ListLoader loader(model, services.Run());
    loader.StartLoad({Text::FromFsName((dir / "in").string())}, false);
    ASSERT_TRUE(WaitForLoads(loader));

    BatchRequest request;
    request.settings =
        ClassifySettings{ClassifySettings::Move, Text::FromFsName((dir / "out").string()) + "/[主名]"_t};
    request.functionPanel.placeholdersChecked = true;
    RunBatch(services, request, model, BatchMode::Execute);

    EXPECT_EQ(NamesOnDisk(dir / "out"), (std::vector<std::string>{"未知", "歌曲", "测试"}));
    const char* folders[] = {"测试", "歌曲", "未知"};
    for (size_t i = 0; i < gbkNames.size(); ++i)
        EXPECT_EQ(ReadFileBytes(dir / "out" / folders[i] / gbkNames[i]), gbkNames[i]);
    EXPECT_TRUE(host.Messages().empty());
}

TEST(ListNames, FilterBoxShowsTheHistoryAndItsTwoFixedItems)
{
    FilterHistory history;
    history.Restore(FilterHistory::DefaultStoredText());
    QComboBox box;
    FilterHistoryBox binding(&box, &history);
    ASSERT_EQ(box.count(), 6);
    EXPECT_EQ(box.itemText(0), QStringLiteral("*.txt"));
    EXPECT_EQ(box.itemText(4), QStringLiteral("--------"));
    EXPECT_EQ(box.itemText(5), QStringLiteral("清空全部"));

    box.setEditText(QStringLiteral("*.mp3"));
    history.Add(Text("*.mp3"));
    EXPECT_EQ(box.itemText(0), QStringLiteral("*.mp3"));
    EXPECT_EQ(box.currentText(), QStringLiteral("*.mp3")) << "the typed text stays";

    emit box.activated(box.count() - 1);  // "清空全部"
    EXPECT_TRUE(history.Texts().empty());
    EXPECT_EQ(box.count(), 2);
    EXPECT_TRUE(box.currentText().isEmpty());

    history.Add(Text("*.rar"));
    box.setEditText(QStringLiteral("x"));
    emit box.activated(box.count() - 2);  // "--------"
    EXPECT_TRUE(box.currentText().isEmpty());
    EXPECT_EQ(history.Texts().size(), 1u);
}

TEST(ListNames, RowStatusPanes)
{
    EXPECT_EQ(RowPositionText(2, 120), Text("3:120"));
    EXPECT_EQ(RowPositionText(-1, 0), Text("0:0"));
    EXPECT_EQ(ThousandsText(1234567), Text("1,234,567"));
    EXPECT_EQ(ThousandsText(999), Text("999"));
    EXPECT_EQ(ThousandsText(0), Text("0"));
}
