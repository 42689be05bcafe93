// The columns that change things, used through the main window on real files: a folder is
// listed, the column chosen in the function tree, its panel set with clicks and keys, and 预览,
// 执行 and 撤销 clicked; outside tools (stat's mode, getfattr) check what was written.

#include "MainWindowSession.h"
#include "support/widgets/ChooseFunctionItem.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/tree/DirectoryTree.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "core/RunState.h"
#include "panels/ui/FunctionPanel.h"
#include "support/BatchTestKit.h"
#include "support/ItemFacts.h"
#include "support/ProgramPlaceholders.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Items of the function tree.
constexpr int kTextItem = 13;        // 文本
constexpr int kTimesItem = 14;       // 时间x
constexpr int kAttributesItem = 15;  // 属性
constexpr int kShortcutItem = 16;    // 快捷
constexpr int kClassifyItem = 20;    // 归类
constexpr int kCreateItem = 21;      // 创建

// The output of a program run with an argument list (never a shell); nothing when it is missing.
std::optional<std::string> ToolOutput(const char* program, const QStringList& arguments)
{
    const QString found = QStandardPaths::findExecutable(QString::fromUtf8(program));
    if (found.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(found, arguments);
    if (!process.waitForFinished(10000))
        return std::nullopt;
    return process.readAllStandardOutput().toStdString() + process.readAllStandardError().toStdString();
}

// lnkinfo's report of a shortcut file split into its field lines ("\tDescription\t: text"), with
// the line naming the file left out.
std::map<std::string, std::string> LnkFields(const fs::path& link)
{
    std::map<std::string, std::string> fields;
    const std::optional<std::string> report = ToolOutput("lnkinfo", {QString::fromStdString(link.string())});
    std::istringstream lines(report.value_or(std::string()));
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(": ");
        const std::size_t start = line.find_first_not_of(" \t");
        if (colon == std::string::npos || start >= colon)
            continue;
        std::string name = line.substr(start, colon - start);
        name.erase(name.find_last_not_of(" \t") + 1);
        fields[name] = line.substr(colon + 2);
    }
    return fields;
}

mode_t Mode(const fs::path& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

class FileOperationsRoad : public testing::Test {
protected:
    void SetUp() override
    {
        folder = session.dir / "work";
        fs::create_directory(folder);
        for (const char* name : {"a.txt", "b.txt"}) {
            std::ofstream(folder / name) << name;
            ::chmod((folder / name).c_str(), 0644);
        }
        window().show();
        ASSERT_TRUE(
            WaitUntil([&] { return !window().Loader().IsLoading() && !session.host->asked.empty(); }));
        window().Loader().StartLoad({Text::FromFsName(folder.string())}, false);
        ASSERT_TRUE(WaitUntil([&] { return !window().Loader().IsLoading() && model().RowCount() >= 2; }));
    }

    MainWindow& window() { return *session.window; }
    const FileListModel& model() { return window().ListModel(); }
    FunctionPanel& panel() { return *window().Panel(); }
    template <typename T>
    T* Control(const char* name)
    {
        return panel().CurrentPanel()->findChild<T*>(QString::fromUtf8(name));
    }

    int RowOf(const char* name)
    {
        for (int row = 0; row < model().RowCount(); ++row)
            if (model().CellText(row, kColumnName) == Text::FromUtf8(name))
                return row;
        return -1;
    }

    void Tick(const char* name, bool on)
    {
        auto* box = Control<QCheckBox>(name);
        ASSERT_NE(box, nullptr) << name;
        if (box->isChecked() != on)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        ASSERT_EQ(box->isChecked(), on);
    }

    void ClickToolbar(const char* action) { ClickToolbarAndWait(window(), action); }

    void Load(const fs::path& from, int rows)
    {
        window().Loader().StartLoad({Text::FromFsName(from.string())}, false);
        ASSERT_TRUE(WaitUntil([&] {
            int shown = 0;
            for (int row = 0; row < model().RowCount(); ++row)
                shown += model().CellText(row, kColumnName) != Text("..");
            return !window().Loader().IsLoading() && shown == rows;
        }));
    }

    void Choose(const char* radio)
    {
        auto* button = Control<QAbstractButton>(radio);
        ASSERT_NE(button, nullptr) << radio;
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        ASSERT_TRUE(button->isChecked()) << radio;
    }

    void Type(const char* box, const std::string& utf8)
    {
        auto* edit = Control<QLineEdit>(box);
        ASSERT_NE(edit, nullptr) << box;
        ASSERT_TRUE(edit->isEnabled()) << box;
        edit->setFocus();
        QTest::keySequence(edit, QKeySequence::SelectAll);
        TypeText(edit, QString::fromStdString(utf8));
    }

    // Fills the list held by a button of the 创建 panel through the dialog the button opens.
    void EnterLines(const char* button, const std::vector<std::string>& lines)
    {
        WhenModalOpens([lines](QWidget* dialog) {
            auto* body = dialog->findChild<QPlainTextEdit*>(QStringLiteral("编辑框正文"));
            body->setFocus();
            body->selectAll();
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (i > 0)
                    QTest::keyClick(body, Qt::Key_Return);
                TypeText(body, QString::fromStdString(lines[i]));
            }
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("按钮确定")), Qt::LeftButton);
        });
        QTest::mouseClick(Control<QAbstractButton>(button), Qt::LeftButton);
    }

    // Makes the row the only selected one, as a click on it does.
    void ClickRow(const char* name)
    {
        auto* list = Child<QAbstractItemView>(window(), "列表框");
        const int row = RowOf(name);
        ASSERT_GE(row, 0) << name;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 0)).center());
    }

    MainWindowSession session;
    fs::path folder;
};

}  // namespace

TEST_F(FileOperationsRoad, AttributesReadOnlyAndHiddenAreWrittenShownAndUndone)
{
    ChooseTreeItem(window(), kAttributesItem);
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::Attributes);
    for (const char* box : {"选择框只读", "选择框隐藏", "选择框系统", "选择框存档"})
        Tick(box, false);
    Tick("选择框只读", true);

    const auto before = FolderFacts(folder);
    ClickToolbar("动作预览");
    EXPECT_EQ(FolderFacts(folder), before) << "a preview changes nothing";

    ClickToolbar("动作执行");
    EXPECT_EQ(Mode(folder / "a.txt"), 0444u);
    EXPECT_EQ(Mode(folder / "b.txt"), 0444u);
    EXPECT_EQ(model().CellText(RowOf("a.txt"), kColumnAttributes), "只读"_t);
    EXPECT_EQ(model().CellText(RowOf("a.txt"), kColumnPreview), "√"_t);

    Tick("选择框只读", false);
    Tick("选择框隐藏", true);
    ClickToolbar("动作执行");
    EXPECT_EQ(Mode(folder / "a.txt"), 0644u);
    if (const auto shown = ToolOutput("getfattr", {QStringLiteral("-n"), QStringLiteral("user.DOSATTRIB"),
                                                   QString::fromStdString((folder / "a.txt").string())}))
        EXPECT_NE(shown->find("user.DOSATTRIB=\"0x2\""), std::string::npos) << *shown;
    else
        GTEST_LOG_(INFO) << "getfattr is missing: the value is not checked from outside";

    ClickToolbar("动作撤销");
    ClickToolbar("动作撤销");
    EXPECT_EQ(FolderFacts(folder), before) << "both runs undone: the modes are back";
    EXPECT_EQ(
        ToolOutput("getfattr", {QStringLiteral("-d"), QString::fromStdString((folder / "a.txt").string())})
            .value_or(std::string()),
        std::string())
        << "the value the file never had is gone";

    session.Restart();
    ChooseTreeItem(window(), kAttributesItem);
    EXPECT_TRUE(Control<QCheckBox>("选择框隐藏")->isChecked()) << "the settings text survives a restart";
    EXPECT_FALSE(Control<QCheckBox>("选择框只读")->isChecked());
}

// Every panel of these columns lies whole inside the function panel at the first-start size, with
// no caption cut; ZB_SCREENSHOT_DIR=<folder> keeps a picture of each.
TEST_F(FileOperationsRoad, EachPanelIsWholeAtTheFirstStartSize)
{
    window().resize(960, 640);
    QCoreApplication::processEvents();
    for (const int item :
         {kTextItem, kTimesItem, kAttributesItem, kShortcutItem, kClassifyItem, kCreateItem}) {
        ChooseTreeItem(window(), item);
        QCoreApplication::processEvents();
        ColumnPanel* shown = panel().CurrentPanel();
        ASSERT_NE(shown, nullptr) << item;
        const QRect area = QRect(QPoint(0, 0), panel().size());
        for (QWidget* control : shown->findChildren<QWidget*>()) {
            const QString name = control->objectName();
            if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) || !control->isVisibleTo(shown))
                continue;
            const QRect at(control->mapTo(&panel(), QPoint(0, 0)), control->size());
            EXPECT_TRUE(area.contains(at)) << name.toStdString() << " lies outside the panel";
            if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control)) {
                EXPECT_GE(control->width(), control->sizeHint().width())
                    << name.toStdString() << " is clipped";
            }
        }
        if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"))
            window().grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/column-%1.png").arg(item));
    }
}

// 置创建 cannot be ticked here (its tip says why); a tick from stored settings can be cleared, and
// until then the run sets the other times and the row says that the creation time was left out.
TEST_F(FileOperationsRoad, TimesModifiedTimeIsSetCreationTimeLeftOutAndUndoPutsThemBack)
{
    ChooseTreeItem(window(), kTimesItem);
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::FileTimes);
    auto* created = Control<QCheckBox>("选择框置创建");
    ASSERT_FALSE(created->isChecked());
    EXPECT_FALSE(created->isEnabled());
    EXPECT_NE(created->toolTip().toStdString().find("本系统不能设置创建时间"), std::string::npos);
    QTest::mouseClick(created, Qt::LeftButton, {}, QPoint(6, created->height() / 2));
    EXPECT_FALSE(created->isChecked()) << "a click cannot tick it";

    created->setChecked(true);  // as the panel's stored settings tick it
    EXPECT_TRUE(created->isEnabled()) << "a stored tick can be cleared";
    EXPECT_FALSE(Control<QDateTimeEdit>("日期框创建")->isEnabled());
    Tick("选择框置修改", true);
    Tick("选择框置访问", false);
    const QDateTime newYear(QDate(2020, 1, 1), QTime(0, 0), Qt::LocalTime);
    Control<QDateTimeEdit>("日期框修改")->setDateTime(newYear);
    const auto before = FolderFacts(folder);

    bool boxShown = false;
    QTimer watch;  // a failure box would open during the run
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            boxShown = true;
            box->close();
        }
    });
    watch.start();
    ClickToolbar("动作执行");
    watch.stop();
    EXPECT_FALSE(boxShown) << "no row failed";
    const auto shown = ToolOutput("stat", {QStringLiteral("-c"), QStringLiteral("%Y"),
                                           QString::fromStdString((folder / "a.txt").string())});
    if (shown) {
        EXPECT_EQ(std::stoll(*shown), newYear.toSecsSinceEpoch());
    }
    EXPECT_EQ(model().CellText(RowOf("a.txt"), kColumnPreview), "√（未设置创建时间，本系统不能设置）"_t);
    EXPECT_EQ(model().CellText(RowOf("a.txt"), kColumnModified), Text("2020-01-01 00:00:00"));

    ClickToolbar("动作撤销");
    EXPECT_EQ(FolderFacts(folder), before);

    Tick("选择框置创建", false);
    EXPECT_FALSE(created->isEnabled()) << "once cleared it stays clear";
}

TEST_F(FileOperationsRoad, TextReplacementKeepsAUtf16FileAndUndoGivesBackItsBytes)
{
    const std::string utf16 = std::string("\xFF\xFE", 2) + std::string("a\0 \0x\0", 6);
    std::ofstream(folder / "a.txt", std::ios::binary) << utf16;
    ChooseTreeItem(window(), kTextItem);
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::TextContent);
    Control<QTabWidget>("选择夹")->setCurrentIndex(2);
    Tick("选择框正则", false);
    auto* find = Control<QPlainTextEdit>("编辑框匹配式");
    find->setFocus();
    find->selectAll();
    TypeText(find, QStringLiteral("x"));
    auto* replacement = Control<QPlainTextEdit>("编辑框替换式");
    replacement->setFocus();
    replacement->selectAll();
    TypeText(replacement, QStringLiteral("中"));
    const auto bytes = [&] {
        std::ifstream in(folder / "a.txt", std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };

    ClickToolbar("动作预览");
    EXPECT_EQ(bytes(), utf16);
    ClickToolbar("动作执行");
    EXPECT_EQ(bytes(), std::string("\xFF\xFE", 2) + std::string("a\0 \0\x2D\x4E", 6))
        << "UTF-16LE, no terminator";
    EXPECT_EQ(model().CellText(RowOf("a.txt"), kColumnPreview), "√"_t);
    ClickToolbar("动作撤销");
    EXPECT_EQ(bytes(), utf16) << "byte for byte";
}

// 归类 makes a shortcut that lnkinfo reads; 快捷 then rewrites its description alone, and lnkinfo
// finds every other field as it was. A preview of either changes nothing on disk.
TEST_F(FileOperationsRoad, ClassifyMakesAShortcutAndShortcutRewritesOneOfItsFields)
{
    if (QStandardPaths::findExecutable(QStringLiteral("lnkinfo")).isEmpty())
        GTEST_SKIP() << "lnkinfo is missing";
    const fs::path links = folder / "links";
    const fs::path link = links / "b.txt.lnk";
    ChooseTreeItem(window(), kClassifyItem);
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::Classify);
    Choose("单选框lnk");
    Type("编辑框目录", links.string());
    const auto untouched = batchtest::TreePicture(folder);
    ClickToolbar("动作预览");
    EXPECT_EQ(model().CellText(RowOf("b.txt"), kColumnPreview), Text::FromFsName(link.string()));
    EXPECT_EQ(batchtest::TreePicture(folder), untouched) << "a preview changes nothing";
    ClickToolbar("动作执行");
    const auto made = LnkFields(link);
    EXPECT_EQ(made.count("Local path") ? made.at("Local path") : std::string(), (folder / "b.txt").string());
    EXPECT_EQ(made.count("Description") ? made.at("Description") : std::string(), "b.txt");

    Load(links, 2);
    ChooseTreeItem(window(), kShortcutItem);
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::Shortcut);
    Tick("选择框描述", true);
    Type("编辑框描述", "新的说明");
    ASSERT_TRUE(WaitUntil([&] {
        return model().CellText(RowOf("b.txt.lnk"), kColumnPreview).ToUtf8().find("新的说明") !=
               std::string::npos;
    })) << "the automatic preview";
    const auto linkBytes = batchtest::TreePicture(folder);
    ClickToolbar("动作预览");
    EXPECT_EQ(batchtest::TreePicture(folder), linkBytes) << "a preview changes nothing";
    ClickToolbar("动作执行");
    EXPECT_EQ(model().CellText(RowOf("b.txt.lnk"), kColumnPreview), "√"_t);
    auto rewritten = LnkFields(link);
    EXPECT_EQ(rewritten["Description"], "新的说明");
    auto kept = made;
    kept.erase("Description");
    rewritten.erase("Description");
    EXPECT_EQ(rewritten, kept) << "every other field as it was";

    ClickToolbar("动作撤销");
    EXPECT_EQ(batchtest::TreePicture(folder), linkBytes) << "the shortcut's bytes come back";
    ClickToolbar("动作撤销");
    EXPECT_EQ(batchtest::TreePicture(folder), untouched) << "the folder of shortcuts goes";
}

TEST_F(FileOperationsRoad, ClassifyMovesASongIntoAFolderOfItsNameAndUndoRemovesOnlyThatFolder)
{
    const ProgramPlaceholders placeholders(session.services->Placeholders(), *session.store);
    const fs::path a = folder / "a";
    fs::create_directories(a / "keep");
    std::ofstream(a / "song.mp3") << "song";
    std::ofstream(a / "keep" / "x") << "x";
    Load(a, 2);
    ChooseTreeItem(window(), kClassifyItem);
    Choose("单选框移动");
    Type("编辑框目录", a.string() + "/[主名]");
    ClickRow("song.mp3");
    ASSERT_TRUE(WaitUntil([&] {
        return model().CellText(RowOf("song.mp3"), kColumnPreview) ==
               Text::FromFsName((a / "song" / "song.mp3").string());
    })) << "the automatic preview";
    EXPECT_TRUE(model().CellText(RowOf("keep"), kColumnPreview).empty()) << "not selected";
    const auto before = batchtest::TreePicture(folder);
    ClickToolbar("动作预览");
    EXPECT_EQ(batchtest::TreePicture(folder), before) << "a preview changes nothing";

    ClickToolbar("动作执行");
    EXPECT_FALSE(fs::exists(a / "song.mp3"));
    EXPECT_EQ(batchtest::Read(a / "song" / "song.mp3"), "song");
    EXPECT_EQ(batchtest::Read(a / "keep" / "x"), "x");
    EXPECT_EQ(model().CellText(RowOf("song.mp3"), kColumnPreview), "√"_t);

    ClickToolbar("动作撤销");
    EXPECT_EQ(batchtest::TreePicture(folder), before) << "moved back, a/song gone, a/keep kept";
}

// A folder typed with "~" is the home folder in the preview and in the run alike, in each mode
// that puts items into it.
TEST_F(FileOperationsRoad, ClassifyIntoAFolderUnderTheHomeFolderTypedWithATilde)
{
    const fs::path home = session.dir / "home";
    const std::pair<const char*, const char*> modes[] = {{"单选框lnk", "b.txt.lnk"}, {"单选框移动", "b.txt"}};
    for (const auto& [mode, made] : modes) {
        SCOPED_TRACE(mode);
        const fs::path target = home / "素材" / "快捷方式";
        ChooseTreeItem(window(), kClassifyItem);
        Choose(mode);
        Type("编辑框目录", "~/素材/快捷方式/");
        ClickToolbar("动作预览");
        EXPECT_EQ(model().CellText(RowOf("b.txt"), kColumnPreview),
                  Text::FromFsName((target / made).string()));
        ClickToolbar("动作执行");
        EXPECT_TRUE(fs::is_regular_file(target / made)) << "made where the preview said";
        // The user opens the new folder in the tree; the undo that removes it removes its node.
        DirectoryTree& tree = window().DirectoryTree()->Model();
        ASSERT_TRUE(tree.ExpandTreeToPath(Text::FromFsName(target.string()), true));
        const auto nodesUnder = [&](const fs::path& top) {
            int found = 0;
            for (int item = 0; item < tree.Nodes().Count(); ++item)
                found += tree.TreeNodeFsPath(item).rfind(top.string(), 0) == 0;
            return found;
        };
        ASSERT_GE(nodesUnder(home / "素材"), 2);
        ClickToolbar("动作撤销");
        EXPECT_FALSE(fs::exists(home / "素材")) << "the folders the run made go with its undo";
        EXPECT_TRUE(WaitUntil([&] { return nodesUnder(home / "素材") == 0; })) << "and their tree nodes";
        EXPECT_GT(nodesUnder(home), 0) << "the home folder's node stays";
        EXPECT_TRUE(fs::exists(folder / "b.txt"));
        Load(folder, 2);
    }
}

// In .bat mode a "%" of a name is doubled so the launcher cannot expand it; a name holding a
// quote cannot be written into one: its row fails with the reason and no file is made.
TEST_F(FileOperationsRoad, ClassifyBatLaunchersEscapePercentAndRefuseAQuote)
{
    const fs::path names = folder / "names";
    const fs::path out = folder / "out";
    fs::create_directories(names);
    std::ofstream(names / "100%PATH%.txt") << "p";
    std::ofstream(names / "say \"%PATH%\".txt") << "q";
    Load(names, 2);
    ChooseTreeItem(window(), kClassifyItem);
    Choose("单选框bat");
    Tick("选择框相对", false);
    Type("编辑框目录", out.string());
    const auto before = batchtest::TreePicture(folder);
    ClickToolbar("动作预览");
    EXPECT_EQ(batchtest::TreePicture(folder), before) << "a preview changes nothing";

    std::string summary;
    WhenModalOpens([&](QWidget* dialog) {
        summary = DialogTexts(dialog);
        dialog->close();
    });
    ClickToolbar("动作执行");
    EXPECT_EQ(batchtest::Read(out / "100%PATH%.txt.bat"),
              "start \"\" \"" + names.string() + "/100%%PATH%%.txt\"");
    EXPECT_FALSE(fs::exists(out / "say \"%PATH%\".txt.bat"));
    const int made = RowOf("100%PATH%.txt.bat");  // the row shows what the run made
    ASSERT_GE(made, 0);
    EXPECT_EQ(model().CellText(made, kColumnPreview), "√"_t);
    EXPECT_EQ(model().CellText(made, kColumnFolder), Text::FromFsName(out.string()));
    EXPECT_EQ(model().CellText(RowOf("say \"%PATH%\".txt"), kColumnPreview), "×"_t);
    EXPECT_NE(summary.find("say \"%PATH%\".txt（路径含有引号或换行，不能写入批处理）"), std::string::npos)
        << summary;

    ClickToolbar("动作撤销");
    EXPECT_EQ(batchtest::TreePicture(folder), before);
}

// 动态路径 with a limit of 3 makes three numbered files beside one that was there; undo deletes
// the three and nothing else.
TEST_F(FileOperationsRoad, CreateMakesThreeNumberedFilesAndUndoDeletesOnlyThem)
{
    const ProgramPlaceholders placeholders(session.services->Placeholders(), *session.store);
    const fs::path made = folder / "n";
    fs::create_directories(made);
    std::ofstream(made / "keep.txt") << "there before";
    ChooseTreeItem(window(), kCreateItem);
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::Create);
    Choose("单选框文件");
    Choose("单选框动态");
    Type("编辑框动态", made.string() + "/f[编号].txt");
    Type("编辑框上限", "3");
    ASSERT_TRUE(window().Panel()->PreviewWorker().WaitUntilIdle(std::chrono::seconds(10)));
    QCoreApplication::processEvents();
    for (const char* name : {"a.txt", "b.txt"})
        EXPECT_EQ(model().CellText(RowOf(name), kColumnPreview).ToUtf8().find(made.string()),
                  std::string::npos)
            << name << ": a path to make is no preview of a listed file";
    const auto before = batchtest::TreePicture(folder);
    ClickToolbar("动作预览");
    EXPECT_EQ(batchtest::TreePicture(folder), before) << "a preview changes nothing";
    ASSERT_EQ(model().RowCount(), 3) << "the rows are the paths to make";
    std::set<std::string> previewed;
    for (int row = 0; row < 3; ++row)
        previewed.insert(model().CellText(row, kColumnPreview).ToFsName());

    ClickToolbar("动作执行");
    std::set<std::string> onDisk;
    for (const auto& entry : fs::directory_iterator(made))
        if (entry.path().filename() != "keep.txt")
            onDisk.insert(entry.path().string());
    EXPECT_EQ(onDisk.size(), 3u) << "numbered";
    EXPECT_EQ(onDisk, previewed) << "made as previewed";
    for (const std::string& path : onDisk)
        EXPECT_EQ(batchtest::Read(path), "") << path;

    ClickToolbar("动作撤销");
    EXPECT_EQ(batchtest::TreePicture(folder), before);
}

// A创建到B with the lists typed into the dialogs of 输入A列表 and 输入B列表: every A in every B.
TEST_F(FileOperationsRoad, CreateMakesListATimesListBAndUndoDeletesOnlyThem)
{
    ChooseTreeItem(window(), kCreateItem);
    Choose("单选框文件");
    Choose("单选框彼此");
    EnterLines("按钮此", {"x", "y"});
    EnterLines("按钮彼", {(folder / "b1").string(), (folder / "b2" / "deep").string()});
    Type("编辑框副名", ".md");
    const auto before = batchtest::TreePicture(folder);
    ClickToolbar("动作预览");
    EXPECT_EQ(batchtest::TreePicture(folder), before) << "a preview changes nothing";
    EXPECT_EQ(model().RowCount(), 4);

    ClickToolbar("动作执行");
    for (const fs::path& in : {folder / "b1", folder / "b2" / "deep"})
        for (const char* name : {"x.md", "y.md"})
            EXPECT_TRUE(fs::is_regular_file(in / name)) << (in / name);
    EXPECT_EQ(batchtest::TreePicture(folder / "b1").size(), 2u) << "nothing else";

    ClickToolbar("动作撤销");
    EXPECT_EQ(batchtest::TreePicture(folder), before) << "the made folders go too";
}
