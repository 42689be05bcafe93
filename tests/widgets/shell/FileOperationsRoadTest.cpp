// The columns that change things, used through the main window on real files: a folder is
// listed, the column chosen in the function tree, its panel set with clicks and keys, and 预览,
// 执行 and 撤销 clicked; outside tools (stat's mode, getfattr) check what was written.

#include "MainWindowSession.h"
#include "support/widgets/ChooseFunctionItem.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/TaskRunState.h"
#include "panels/ui/FunctionPanel.h"
#include "support/ItemFacts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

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

TEST_F(FileOperationsRoad, TimesModifiedTimeIsSetCreationTimeRefusedAndUndoPutsThemBack)
{
    ChooseTreeItem(window(), kTimesItem);
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::FileTimes);
    Tick("选择框置创建", true);
    Tick("选择框置修改", true);
    Tick("选择框置访问", false);
    const QDateTime newYear(QDate(2020, 1, 1), QTime(0, 0), Qt::LocalTime);
    Control<QDateTimeEdit>("日期框修改")->setDateTime(newYear);
    const auto before = FolderFacts(folder);

    std::string summary;
    WhenModalOpens([&](QWidget* dialog) {
        for (const QPlainTextEdit* edit : dialog->findChildren<QPlainTextEdit*>())
            summary += edit->toPlainText().toStdString();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            summary += label->text().toStdString();
        dialog->close();
    });
    ClickToolbar("动作执行");
    EXPECT_NE(summary.find("本系统不能设置创建时间"), std::string::npos) << summary;
    const auto shown = ToolOutput("stat", {QStringLiteral("-c"), QStringLiteral("%Y"),
                                           QString::fromStdString((folder / "a.txt").string())});
    if (shown) {
        EXPECT_EQ(std::stoll(*shown), newYear.toSecsSinceEpoch());
    }
    EXPECT_EQ(model().CellText(RowOf("a.txt"), kColumnPreview), "×√"_t);
    EXPECT_EQ(model().CellText(RowOf("a.txt"), kColumnModified), Text("2020-01-01 00:00:00"));

    ClickToolbar("动作撤销");
    EXPECT_EQ(FolderFacts(folder), before);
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
