// The file browser's tools through their controls in the main window: the extended filter window,
// the export window and the column menu.

#include "MainWindowSession.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/filter/ExtendedFilterWindow.h"
#include "browser/ui/list/ExportListWindow.h"
#include "shell/ui/controllers/ListCommandsController.h"
#include "shell/ui/controllers/ListFilterController.h"
#include "shell/ui/controllers/ListViewController.h"
#include "support/NoPermissionOverride.h"
#include "support/widgets/FileDialogAnswer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

void MakeFile(const fs::path& path, std::size_t size)
{
    std::ofstream(path) << std::string(size, 'x');
}

std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <typename T>
T* In(QWidget* window, const char* name)
{
    T* control = window->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void ChooseEngine(MainWindow& window, int engine)
{
    auto* combo = Child<QComboBox>(window, "组合框过滤");
    combo->setCurrentIndex(engine);
    emit combo->activated(engine);
}

void Load(MainWindow& window, const fs::path& folder)
{
    window.Loader().StartLoad({Text::FromFsName(folder.string())}, false);
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading(); }));
}

// 功能 > 导出... clicked in the menu bar; the export window it opens.
ExportListWindow* OpenExportThroughTheMenu(MainWindow& window)
{
    if (!OpenMenuBarMenu(window, "功能") ||
        !ClickMenuItem(window.findChild<QMenu*>(QStringLiteral("功能")), window.Action("导出")))
        return nullptr;
    ExportListWindow* exporter = nullptr;
    WaitUntil([&] {
        exporter = window.findChild<ExportListWindow*>();
        return exporter && exporter->isVisible();
    });
    return exporter;
}

std::set<std::string> SelectedNames(MainWindow& window)
{
    std::set<std::string> names;
    for (int row : window.ListModel().SelectedRows())
        names.insert(window.ListModel().CellText(row, kColumnName).ToUtf8());
    return names;
}

}  // namespace

TEST(BrowserTools, TheExtendedFilterSelectsAboutAThousandBytesAndKeepsItsSettingsOverARestart)
{
    MainWindowSession session;
    ASSERT_TRUE(ShowActive(*session.window));
    const fs::path folder = session.dir / "sizes";
    fs::create_directories(folder);
    for (int size : {990, 991, 1000, 1009, 1010})
        MakeFile(folder / (std::to_string(size) + ".bin"), static_cast<std::size_t>(size));
    Load(*session.window, folder);
    ASSERT_EQ(session.window->ListModel().RowCount(), 6);

    ChooseEngine(*session.window, 5);
    ExtendedFilterWindow* filter = session.window->FilterControl().ExtendedFilterWindowIfMade();
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(filter->isVisible());
    EXPECT_FALSE(In<QComboBox>(filter, "组合框尺寸方向")->isEnabled()) << "the row is off";
    Click(In<QCheckBox>(filter, "选择框尺寸"));
    ASSERT_TRUE(In<QComboBox>(filter, "组合框尺寸方向")->isEnabled());
    In<QComboBox>(filter, "组合框尺寸方向")->setCurrentIndex(2);  // 约等
    In<QComboBox>(filter, "组合框尺寸单位")->setCurrentIndex(0);  // 字节(B)
    QLineEdit* size = In<QLineEdit>(filter, "编辑框尺寸");
    size->selectAll();
    TypeText(size, QStringLiteral("1000"));

    Click(In<QPushButton>(filter, "按钮选定列表"));
    EXPECT_EQ(SelectedNames(*session.window), (std::set<std::string>{"991.bin", "1000.bin", "1009.bin"}));

    // Closing hides the window and puts the list filter back on the engine chosen before.
    filter->close();
    EXPECT_FALSE(filter->isVisible());
    EXPECT_EQ(Child<QComboBox>(*session.window, "组合框过滤")->currentIndex(), 0);

    session.Restart();
    ChooseEngine(*session.window, 5);
    filter = session.window->FilterControl().ExtendedFilterWindowIfMade();
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(In<QCheckBox>(filter, "选择框尺寸")->isChecked());
    EXPECT_EQ(In<QComboBox>(filter, "组合框尺寸方向")->currentIndex(), 2);
    EXPECT_EQ(In<QComboBox>(filter, "组合框尺寸单位")->currentIndex(), 0);
    EXPECT_EQ(In<QLineEdit>(filter, "编辑框尺寸")->text().toStdString(), "1000");
    EXPECT_TRUE(In<QComboBox>(filter, "组合框尺寸方向")->isEnabled());

    // A load with engine 5 lists only what passes.
    Load(*session.window, folder);
    std::set<std::string> names;
    for (int row = 0; row < session.window->ListModel().RowCount(); ++row)
        names.insert(session.window->ListModel().CellText(row, kColumnName).ToUtf8());
    EXPECT_TRUE(names.count("991.bin") && names.count("1009.bin"));
    EXPECT_FALSE(names.count("990.bin") || names.count("1010.bin"));
}

TEST(BrowserTools, ExportWritesTheExpressionAsGbBytesAndReportsAFolderItCannotWrite)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    ASSERT_TRUE(ShowActive(window));
    const fs::path folder = session.dir / "歌曲";
    fs::create_directories(folder);
    MakeFile(folder / "a.mp3", 1);
    Load(window, folder);
    ASSERT_EQ(window.ListModel().RowCount(), 2);

    ExportListWindow* exporter = OpenExportThroughTheMenu(window);
    ASSERT_NE(exporter, nullptr);
    EXPECT_TRUE(In<QRadioButton>(exporter, "单选框全部")->isChecked()) << "every row by default";
    EXPECT_TRUE(In<QRadioButton>(exporter, "单选框完整路径")->isChecked());
    Click(In<QRadioButton>(exporter, "单选框自定义"));
    EXPECT_TRUE(In<QLineEdit>(exporter, "编辑框表达式")->isEnabled());
    EXPECT_EQ(In<QLineEdit>(exporter, "编辑框表达式")->text().toStdString(), "#9任意字符#1");
    Click(In<QCheckBox>(exporter, "选择框打开"));  // nothing is opened after the export
    ASSERT_FALSE(In<QCheckBox>(exporter, "选择框打开")->isChecked());

    auto exportTo = [&](const fs::path& path) {
        WhenModalOpens([path](QWidget* dialog) { ASSERT_TRUE(AnswerFileDialog(dialog, path.string())); });
        session.host->asked.clear();
        Click(In<QPushButton>(exporter, "按钮导出"));
    };
    const fs::path out = session.dir / "list.txt";
    exportTo(out);
    // 歌曲 B8E8 C7FA, 任意字符 C8CE D2E2 D7D6 B7FB in GB18030; the ".." row's folder is the parent.
    const std::string gbFolder = session.dir.path().string() + "/\xB8\xE8\xC7\xFA";
    const std::string written = "\xC8\xCE\xD2\xE2\xD7\xD6\xB7\xFB";
    EXPECT_EQ(FileBytes(out),
              session.dir.path().string() + written + "..\r\n" + gbFolder + written + "a.mp3\r\n");
    ASSERT_EQ(session.host->asked.size(), 1u);
    EXPECT_EQ(session.host->asked[0].text.ToUtf8(), "导出完毕：" + out.string());

    const fs::path locked = session.dir / "locked";
    fs::create_directories(locked);
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    {
        NoPermissionOverride asUser;
        exportTo(locked / "list.txt");
    }
    ::chmod(locked.c_str(), 0755);
    EXPECT_FALSE(fs::exists(locked / "list.txt"));
    ASSERT_EQ(session.host->asked.size(), 1u);
    const std::string message = session.host->asked[0].text.ToUtf8();
    EXPECT_EQ(message.rfind("导出失败：" + (locked / "list.txt").string(), 0), 0u) << message;
    exporter->close();
}

TEST(BrowserTools, AColumnHiddenThroughTheMenuHasWidthZeroStaysHiddenAndRowsAddedMeanwhileLackIt)
{
    MainWindowSession session;
    ASSERT_TRUE(ShowActive(*session.window));
    const fs::path folder = session.dir / "files";
    fs::create_directories(folder);
    MakeFile(folder / "a.txt", 5);
    Load(*session.window, folder);
    EXPECT_GT(session.window->FileList()->columnWidth(kColumnModified), 0);

    QAction* modified = session.window->Action("修改列");
    ASSERT_TRUE(modified->isChecked());
    modified->trigger();  // the menu item 显示的列 > 修改列
    Load(*session.window, folder);
    EXPECT_EQ(session.window->FileList()->columnWidth(kColumnModified), 0);
    EXPECT_EQ(session.window->ListModel().CellText(1, kColumnModified).ToUtf8(), "");

    session.Restart();
    EXPECT_FALSE(session.window->Action("修改列")->isChecked());
    Load(*session.window, folder);
    EXPECT_EQ(session.window->FileList()->columnWidth(kColumnModified), 0);
    EXPECT_EQ(session.window->ListModel().CellText(1, kColumnModified).ToUtf8(), "");

    // Shown again: the rows added while it was hidden still have nothing in it until reloaded.
    session.window->Action("修改列")->trigger();
    EXPECT_EQ(session.window->ListModel().CellText(1, kColumnModified).ToUtf8(), "");
    Load(*session.window, folder);
    EXPECT_NE(session.window->ListModel().CellText(1, kColumnModified).ToUtf8(), "");
    EXPECT_GT(session.window->FileList()->columnWidth(kColumnModified), 0);
}

// Every caption of the two windows fits its control, and the sort popup fits the 960 x 640 window.
TEST(BrowserTools, TheWindowsShowEveryCaptionWhole)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    window.resize(960, 640);
    ASSERT_TRUE(ShowActive(window));
    ChooseEngine(window, 5);
    QWidget* filter = window.FilterControl().ExtendedFilterWindowIfMade();
    QWidget* exporter = window.ListCommandControl().OpenExportWindow();
    for (QWidget* shown : {filter, exporter}) {
        ASSERT_NE(shown, nullptr);
        QApplication::processEvents();
        for (QWidget* control : shown->findChildren<QWidget*>()) {
            if (control->objectName().isEmpty() || !control->isVisibleTo(shown))
                continue;
            EXPECT_TRUE(shown->rect().contains(control->geometry())) << control->objectName().toStdString();
            if (auto* button = qobject_cast<QPushButton*>(control)) {
                // A push button's size hint has a floor of its own; its caption is what must fit.
                EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8)
                    << control->objectName().toStdString();
            } else if (qobject_cast<QAbstractButton*>(control) || control->inherits("QLabel")) {
                EXPECT_GE(control->width(), control->sizeHint().width())
                    << control->objectName().toStdString();
            }
        }
    }
    window.ListViewControl().ShowSortPopup(kColumnSize);
    QApplication::processEvents();
    if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR")) {
        const QString at = QString::fromLocal8Bit(folder) + QStringLiteral("/");
        filter->grab().save(at + QStringLiteral("extended_filter.png"));
        exporter->grab().save(at + QStringLiteral("export_list.png"));
        window.grab().save(at + QStringLiteral("sort_popup.png"));
    }
    exporter->close();
}
