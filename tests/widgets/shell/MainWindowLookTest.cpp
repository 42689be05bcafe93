// What the main window shows on a Linux desktop: the 常用 panel whole at the first-start size and
// growing with the window, a status bar of one line, row icons without an icon theme, texts that
// name this desktop's components, and a send-to entry that leaves the default openers alone.

#include "MainWindowSession.h"

#include "batch/run/FailureSummary.h"
#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/list/FileListMenus.h"
#include "core/ui/QtUiHost.h"
#include "naming/store/ParameterCatalogue.h"
#include "panels/ui/FunctionPanel.h"
#include "support/SourceTree.h"

#include "shell/ui/controllers/ListCommandsController.h"
#include "support/widgets/ChooseFunctionItem.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

QRect InClient(const MainWindow& window, const QWidget* widget)
{
    const QWidget* client = Child<QWidget>(window, "客户区");
    return QRect(widget->mapTo(client, QPoint(0, 0)), widget->size());
}

// The controls of the form (named in it), not the parts Qt builds inside them.
QList<QWidget*> NamedControls(QWidget* panel)
{
    QList<QWidget*> controls;
    for (QWidget* child : panel->findChildren<QWidget*>())
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QStringLiteral("qt_")) &&
            child->isVisibleTo(panel))
            controls << child;
    return controls;
}

// Shows status texts in the window's pane as the program does; boxes are answered with OK.
class PaneHost : public QtUiHost {
public:
    PaneHost() { InstallUiHost(this); }
    ~PaneHost() override { InstallUiHost(nullptr); }
    int ShowMessage(const Text&, int, const Text&) override { return kButtonOk; }
};

}  // namespace

TEST(MainWindowLook, TheCommonPanelIsWholeAtTheFirstStartSizeAndGrowsWithTheWindow)
{
    MainWindowSession session(false);
    PaneHost host;
    for (const char* name : {"一月报告.txt", "照片.jpg", "歌曲.mp3"})
        WriteFileBytes(session.dir / "home/Desktop" / name, "x");
    fs::create_directories(session.dir / "home/Desktop/相册");
    MainWindow& window = *session.window;
    host.SetStatusPane(window.StatusPane(2));
    window.resize(960, 640);
    ASSERT_TRUE(ShowActive(window));
    ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); }));
    ASSERT_EQ(window.ListModel().RowCount(), 5) << "the desktop was read";
    ASSERT_NE(window.Panel(), nullptr);
    ColumnPanel* panel = window.Panel()->CurrentPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Column(), ColumnId::Common);

    const QRect shown =
        InClient(window, panel) & InClient(window, window.Panel()) & Child<QWidget>(window, "客户区")->rect();
    const QRect functionTree = window.FunctionTree()->geometry();
    const QList<QWidget*> controls = NamedControls(panel);
    ASSERT_GE(controls.size(), 28);
    for (QWidget* control : controls) {
        const QRect at = InClient(window, control);
        EXPECT_TRUE(shown.contains(at)) << control->objectName().toStdString() << " lies outside the panel";
        EXPECT_FALSE(at.intersects(functionTree))
            << control->objectName().toStdString() << " lies under the tree";
        if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control)) {
            EXPECT_GE(control->width(), control->sizeHint().width())
                << control->objectName().toStdString() << " is clipped";
        }
    }
    EXPECT_GE(window.FileList()->height(), 100) << "the list keeps room";

    // A filter engine's help of several lines leaves the status bar one line high.
    const int barHeight = window.statusBar()->height();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(Child<QComboBox>(window, "组合框过滤"), Qt::Key_Down);  // to 高级通配
    ASSERT_EQ(Child<QComboBox>(window, "组合框过滤")->currentIndex(), 3);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.StatusPane(2)->toolTip().contains(QLatin1Char('\n')));
    EXPECT_FALSE(window.StatusPane(2)->text().contains(QLatin1Char('\n')));
    EXPECT_EQ(window.statusBar()->height(), barHeight);
    EXPECT_EQ(window.width(), 960);

    if (const char* screenshot = std::getenv("ZB_SCREENSHOT"))
        window.grab().save(QString::fromLocal8Bit(screenshot));

    // A larger window gives the panel more room, and the panel takes it.
    const QSize before = panel->size();
    window.resize(1600, 1000);
    QCoreApplication::processEvents();
    EXPECT_GT(panel->width(), before.width() + 400);
    EXPECT_EQ(panel->width(), window.Panel()->width());
    for (const char* box : {"分组框文件名", "分组框编号"})
        EXPECT_GT(panel->findChild<QWidget*>(QString::fromUtf8(box))->width(), 300) << box;
}

// Each name panel shows every control whole at the first-start size; ZB_SCREENSHOT_DIR keeps a
// picture of each.
TEST(MainWindowLook, TheNamePanelsAreWholeAtTheFirstStartSize)
{
    MainWindowSession session(false);
    PaneHost host;
    MainWindow& window = *session.window;
    window.resize(960, 640);
    ASSERT_TRUE(ShowActive(window));
    ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); }));
    const QRect functionTree = window.FunctionTree()->geometry();
    for (int item = 4; item <= 11; ++item) {  // 删除 … 提取
        ChooseTreeItem(window, item);
        QCoreApplication::processEvents();
        ColumnPanel* panel = window.Panel()->CurrentPanel();
        ASSERT_NE(panel, nullptr) << item;
        SCOPED_TRACE(panel->Info().stem);
        const QRect shown = InClient(window, panel) & InClient(window, window.Panel()) &
                            Child<QWidget>(window, "客户区")->rect();
        for (QWidget* control : NamedControls(panel)) {
            const QRect at = InClient(window, control);
            EXPECT_TRUE(shown.contains(at))
                << control->objectName().toStdString() << " lies outside the panel";
            EXPECT_FALSE(at.intersects(functionTree))
                << control->objectName().toStdString() << " lies under the tree";
            if (qobject_cast<QLabel*>(control) || qobject_cast<QCheckBox*>(control) ||
                qobject_cast<QRadioButton*>(control)) {
                EXPECT_GE(control->width(), control->sizeHint().width())
                    << control->objectName().toStdString() << " is clipped";
            }
        }
        if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"))
            window.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/") +
                               QString::fromLatin1(panel->Info().stem) + QStringLiteral(".png"));
    }
}

// A desktop without an icon theme still shows file and folder icons, at every icon size.
TEST(MainWindowLook, RowsHaveIconsWithAndWithoutAnIconTheme)
{
    const QString theme = QIcon::themeName();
    const QString fallback = QIcon::fallbackThemeName();
    for (const bool plainDesktop : {true, false}) {
        SCOPED_TRACE(plainDesktop ? "no icon theme" : "the desktop's theme");
        if (plainDesktop) {
            QIcon::setThemeName(QStringLiteral("无此主题"));
            QIcon::setFallbackThemeName(QStringLiteral("无此主题"));
        }
        {
            MainWindowSession session;
            MainWindow& window = *session.window;
            FileListModel& model = window.ListModel();
            model.AddFileRow(Text::FromFsName(FixturePath("shell/folder-a/b.txt").string()), false);
            model.AddFileRow(Text::FromFsName(FixturePath("shell/folder-a/c.log").string()), false);
            model.AddFileRow(Text::FromFsName(FixturePath("shell/folder-a").string()), true);
            for (const char* size : {"图标32", "图标24", "图标16"}) {
                window.Action(size)->trigger();
                const int pixels = window.FileList()->iconSize().width();
                EXPECT_GE(window.FileList()->rowHeight(0), pixels)
                    << size << ": the rows show their icons whole";
                for (int row = 0; row < model.RowCount(); ++row) {
                    const QIcon icon =
                        qvariant_cast<QIcon>(model.data(model.index(row, 0), Qt::DecorationRole));
                    EXPECT_FALSE(icon.pixmap(pixels, pixels).isNull()) << size << " row " << row;
                }
            }
        }
        QIcon::setThemeName(theme);
        QIcon::setFallbackThemeName(fallback);
    }
}

TEST(MainWindowLook, TextsNameThisDesktopsComponentsAndOfferNoPaidSupport)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    EXPECT_EQ(window.Action("按钮打开")->toolTip(),
              QStringLiteral("打开选定项目，点小三角则在文件管理器定位"));
    EXPECT_EQ(window.Action("按钮求助")->toolTip(), QStringLiteral("有问题时从这里找帮助"));

    QString heading;
    WhenModalOpens([&](QWidget* dialog) {
        for (const QPlainTextEdit* edit : dialog->findChildren<QPlainTextEdit*>())
            heading += edit->toPlainText();
        dialog->close();
    });
    window.Action("设置媒体类型")->trigger();
    EXPECT_TRUE(heading.contains(QStringLiteral("基本上 GStreamer 支持的本程序都支持")))
        << heading.toStdString();
    EXPECT_FALSE(heading.contains(QStringLiteral("WMP")));
}

// The words a Linux user meets: the file manager (not a Windows component), Linux paths in the
// samples, advice that helps on Linux, and no program file or reinstall in the first notice.
TEST(MainWindowLook, WordsAndSamplesAreThoseOfALinuxDesktop)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone() && !session.host->asked.empty(); }));
    const std::string notice = session.host->asked[0].text.ToUtf8();
    EXPECT_NE(notice.find("主名"), std::string::npos) << "the first-start notice";
    for (const char* windowsWord : {".exe", "删除软件重新下载"})
        EXPECT_EQ(notice.find(windowsWord), std::string::npos) << windowsWord;
    EXPECT_NE(notice.find((session.dir / "z.ini").string()), std::string::npos) << "where to see it again";

    QStringList captions;
    for (const QAction* action : window.findChildren<QAction*>())
        captions << action->text() << action->toolTip();
    EXPECT_FALSE(captions.filter(QStringLiteral("文件管理器定位")).isEmpty());
    for (const QString& caption : captions)
        EXPECT_FALSE(caption.contains(QStringLiteral("资源管理器"))) << caption.toStdString();

    const std::string advice = FailureSummaryHeading(3, 1).ToUtf8();
    EXPECT_EQ(advice.find("重启电脑"), std::string::npos) << advice;
    EXPECT_NE(advice.find("原因"), std::string::npos) << advice;
    int linuxSamples = 0;
    for (int slot = 0; slot < 44; ++slot) {
        std::vector<std::string> helps{CatalogueOf(slot).description.ToUtf8()};
        for (const ParameterRow& row : CatalogueOf(slot).rows)
            helps.push_back(row.help.ToUtf8());
        for (const std::string& help : helps) {
            EXPECT_EQ(help.find(":\\"), std::string::npos) << help;
            linuxSamples += help.find("【/home/用户/文档/报告.txt】") != std::string::npos;
        }
    }
    EXPECT_EQ(linuxSamples, 6) << "the path placeholders' samples";
}

// The default type lists name the formats the program reads and plays: a right click on such a
// row offers the matching previewer.
TEST(MainWindowLook, TheDefaultTypeListsOfferTheMatchingPreviewer)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    ASSERT_TRUE(ShowActive(window));
    ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); }));
    const std::pair<const char*, const char*> cases[] = {
        {"歌.flac", "播放媒体"},  {"歌.ogg", "播放媒体"},  {"歌.opus", "播放媒体"}, {"歌.m4a", "播放媒体"},
        {"片.mp4", "播放媒体"},   {"说明.md", "阅读文本"}, {"表.csv", "阅读文本"},  {"脚本.sh", "阅读文本"},
        {"记录.log", "阅读文本"}, {"图.png", "浏览图像"},
    };
    FileListModel& model = window.ListModel();
    model.ClearRows();
    for (const auto& [name, caption] : cases) {
        WriteFileBytes(session.dir / name, "x");
        model.AddFileRow(Text::FromFsName((session.dir / name).string()), false);
    }
    auto* list = window.FileList();
    for (int row = 0; row < model.RowCount(); ++row) {
        SCOPED_TRACE(cases[row].first);
        const QPoint at = list->visualRect(model.index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
        QAction* view = window.findChild<QAction*>(QStringLiteral("选定_查看内容"));
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->text().toStdString(), cases[row].second);
        window.ListCommandControl().Menus().SelectedMenu()->close();
    }
}

// The send-to entry written at start makes no program the default opener of folders or files:
// xdg-mime answers the same with and without it.
TEST(MainWindowLook, TheSendToEntryLeavesTheDefaultOpenersAlone)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        GTEST_SKIP() << "xdg-mime (xdg-utils) is not installed";
    MainWindowSession session;
    MainWindow& window = *session.window;
    const fs::path entry = session.dir / "home/.local/share/applications/zelkbrenvik-sendto.desktop";
    ASSERT_TRUE(fs::exists(entry)) << "written at the first start";

    // A desktop whose system folders hold no opener, and no desktop environment of its own.
    fs::create_directories(session.dir / "system/applications");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       QString::fromStdString((session.dir / "system").string()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       QString::fromStdString((session.dir / "config").string()));
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"),
                       QString::fromStdString((session.dir / "config").string()));
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID", "XDG_MENU_PREFIX"})
        environment.remove(QString::fromLatin1(name));
    const auto defaults = [&] {
        QStringList answers;
        for (const char* type : {"inode/directory", "application/octet-stream", "text/plain"}) {
            QProcess query;
            query.setProcessEnvironment(environment);
            query.start(QStringLiteral("xdg-mime"),
                        {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(type)});
            EXPECT_TRUE(query.waitForFinished(10000));
            answers << QString::fromUtf8(query.readAllStandardOutput()).trimmed();
        }
        return answers;
    };
    const QStringList with = defaults();
    window.Action("右键发送到")->trigger();
    ASSERT_FALSE(fs::exists(entry));
    EXPECT_EQ(defaults(), with);
    EXPECT_FALSE(with.join(QLatin1Char(' ')).contains(QStringLiteral("zelkbrenvik")));
}
