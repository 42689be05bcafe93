// The list commands that work with the directory tree and inside files, through the window: new
// files and folders in the tree's current folder, the search by names in the ticked folders, the
// title edit of a web page and the tips that the list shows over a row.

#include "ListRoadFixture.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/list/FileListMenus.h"
#include "browser/ui/list/PathListCommands.h"
#include "core/RunState.h"
#include "naming/store/PlaceholderPersistence.h"
#include "net/http/HttpFetch.h"
#include "platform/ShellLinkWriter.h"
#include "shell/ui/controllers/ListCommandsController.h"
#include "shell/ui/controllers/ListViewController.h"
#include "support/PeFixtures.h"
#include "support/SourceTree.h"
#include "support/widgets/ListTestKit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What a tool prints for the file; nothing when the tool is missing.
std::optional<std::string> ToolOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return process.readAllStandardOutput().toStdString();
}

// The value after "Label" and the colon on the line of a tool's output.
std::string FieldOf(const std::string& output, const std::string& label)
{
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const auto trimmed = line.find_first_not_of(" \t");
        if (trimmed == std::string::npos || line.compare(trimmed, label.size(), label) != 0)
            continue;
        auto colon = line.find(':', trimmed + label.size());
        if (colon == std::string::npos)
            continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(" \t"));
        while (!value.empty() && (value.back() == ' ' || value.back() == '\r'))
            value.pop_back();
        return value;
    }
    return {};
}

class ListItemsRoad : public ListRoadFixture {
protected:
    // The tip the list shows when the mouse rests on the row.
    std::string TipOver(int row)
    {
        // A tip that is hidden stays visible a moment; the row with no tip must not read it.
        QToolTip::hideText();
        EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
        const QPoint at = RowCenter(row);
        QHelpEvent event(QEvent::ToolTip, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    }
    void RightClickBeside()
    {
        const QPoint at(5, view()->viewport()->height() - 3);
        ASSERT_FALSE(view()->indexAt(at).isValid());
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &event);
    }
    void ClickPopupItem(QMenu* menu, const char* name)
    {
        ASSERT_TRUE(menu->isVisible());
        auto* action = menu->findChild<QAction*>(QString::fromUtf8(name));
        ASSERT_NE(action, nullptr) << name;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }
    // Selects the row by a click, runs 更多功能 > 修改网页标题 from its popup menu and answers the
    // dialog with the typed title; the title the dialog offered.
    std::string EditPageTitle(int row, const QString& typed)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, RowCenter(row));
        std::string shownTitle = "<no dialog>";
        WhenModalOpens([&](QWidget* dialog) {
            auto* body = dialog->findChild<QPlainTextEdit*>(QStringLiteral("编辑框正文"));
            shownTitle = body->toPlainText().toStdString();
            body->setPlainText(typed);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("按钮确定")), Qt::LeftButton);
        });
        const QPoint at = RowCenter(row);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view()->viewport(), &event);
        QMenu* top = window().ListCommandControl().Menus().SelectedMenu();
        QMenu* more = top->findChild<QMenu*>(QStringLiteral("更多功能"));
        EXPECT_NE(more, nullptr);
        if (!more)
            return shownTitle;
        QTest::mouseClick(top, Qt::LeftButton, {}, top->actionGeometry(more->menuAction()).center());
        EXPECT_TRUE(WaitUntil([&] { return more->isVisible(); }));
        ClickPopupItem(more, "更多功能_修改网页标题");
        return shownTitle;
    }
    QLineEdit* OpenNameEditor() { return listtest::OpenNameEditor(*view()); }
};

TEST_F(ListItemsRoad, NewFileAndFolderTakeTheFirstFreeNumberAndOpenTheNameForEditing)
{
    const fs::path folder = session.dir / "new";
    fs::create_directories(folder);
    WriteFileBytes(folder / "新文件_1.txt", "one");
    WriteFileBytes(folder / "新文件_2.txt", "two");
    ASSERT_NO_FATAL_FAILURE(GoTo(folder));

    RightClickBeside();
    ClickPopupItem(window().ListCommandControl().Menus().UnselectedMenu(), "未选定_新建文件");
    ASSERT_TRUE(fs::exists(folder / "新文件_3.txt"));
    EXPECT_EQ(fs::file_size(folder / "新文件_3.txt"), 0u);
    EXPECT_EQ(ReadFileBytes(folder / "新文件_1.txt"), "one");
    // The new row's name is open for editing: typing names the file.
    QLineEdit* editor = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (editor = OpenNameEditor()) != nullptr; }));
    EXPECT_EQ(editor->text().toStdString(), "新文件_3.txt");
    editor->selectAll();
    TypeText(editor, QStringLiteral("notes.txt"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    EXPECT_FALSE(fs::exists(folder / "新文件_3.txt"));
    EXPECT_GE(RowOf("notes.txt"), 0);

    QTest::keyClick(view(), Qt::Key_J, Qt::ControlModifier);
    ASSERT_TRUE(fs::is_directory(folder / "新文件夹_1"))
        << (session.host->asked.empty() ? std::string() : session.host->asked.back().text.ToUtf8());
    QLineEdit* folderEditor = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (folderEditor = OpenNameEditor()) != nullptr; }));
    QTest::keyClick(folderEditor, Qt::Key_Escape);  // cancelled: the folder keeps its name
    EXPECT_TRUE(fs::is_directory(folder / "新文件夹_1"));
    EXPECT_GE(RowOf("新文件夹_1"), 0);
}

TEST_F(ListItemsRoad, NameSearchListsTheMatchesAndReportsTheNamesNotFound)
{
    const fs::path folder = session.dir / "search";
    fs::create_directories(folder / "empty");
    fs::create_directories(folder / "deep");
    WriteFileBytes(folder / "abc.txt", "");
    WriteFileBytes(folder / "deep" / "xabcx.doc", "");
    WriteFileBytes(folder / "other.txt", "");
    ASSERT_NO_FATAL_FAILURE(GoTo(folder));

    session.host->answers.push_back(kButtonNo);  // no file for the names not found
    window().ListCommandControl().PathLists().SearchFoldersForNames({Text("abc"), Text("xyz")});

    std::vector<std::string> found;
    for (int row = 0; row < model().RowCount(); ++row)
        found.push_back(model().RowFsPath(row));
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{(folder / "abc.txt").string(),
                                               (folder / "deep/xabcx.doc").string()}));
    ASSERT_EQ(session.host->asked.size(), 1u);
    EXPECT_EQ(session.host->asked[0].text.ToUtf8(), "xyz\r\n\r\n\r\n是否需要写出到 Txt 文件");
    EXPECT_EQ(session.host->asked[0].buttons, kButtonsYesNo);
    EXPECT_TRUE(window().Loader().Run().taskIdle);

    // The range "" + name + ".*" finds abc.txt alone.
    window().ListCommandControl().PathLists().Range() = {Text(""), Text(".*")};
    session.host->answers.push_back(kButtonNo);
    window().ListCommandControl().PathLists().SearchFoldersForNames({Text("abc")});
    ASSERT_EQ(model().RowCount(), 1);
    EXPECT_EQ(model().RowFsPath(0), (folder / "abc.txt").string());
}

TEST_F(ListItemsRoad, PageTitleEditReplacesTheTitleAndKeepsTheRestOfThePage)
{
    const fs::path folder = session.dir / "page";
    fs::create_directories(folder);
    const std::string bom = "\xEF\xBB\xBF";
    WriteFileBytes(folder / "p.html", bom + "<html><head><TITLE>Home</TITLE></head><body>x</body></html>");
    ASSERT_NO_FATAL_FAILURE(GoTo(folder));
    const int row = RowOf("p.html");
    ASSERT_GE(row, 0);
    const std::string shownTitle = EditPageTitle(row, QStringLiteral("首页"));

    EXPECT_EQ(shownTitle, "Home");
    EXPECT_EQ(ReadFileBytes(folder / "p.html"),
              bom + "<html><head><TITLE>首页</TITLE></head><body>x</body></html>");
}

// Pages as a web server gives them (fetched with the program's HTTP client): the title between
// upper-case markers is replaced in the page's own encoding, placeholders in the typed title are
// expanded for that file, and every other byte stays; a page without a title is left as it was.
TEST_F(ListItemsRoad, PageTitleEditOnServedPagesKeepsTheirEncodingAndExpandsPlaceholders)
{
    TempDir served;
    const std::string bom = "\xEF\xBB\xBF";
    const std::string gbkHead = "<html><head><meta charset=\"gbk\"><TITLE>"_t.bytes();
    const struct {
        const char* name;
        std::string page;
        std::string title;  // shown in the dialog, UTF-8
        QString typed;
        std::string written;  // the page afterwards
    } cases[] = {
        {"utf8.htm", bom + "<html><HEAD><TITLE>旧的标题</TITLE></HEAD><body>正文 é</body></html>\r\n",
         "旧的标题", QStringLiteral("[主名] - 新"),
         bom + "<html><HEAD><TITLE>utf8 - 新</TITLE></HEAD><body>正文 é</body></html>\r\n"},
        {"gbk.htm", gbkHead + "旧标题</TITLE></head><body>中文正文</body></html>"_t.bytes(), "旧标题",
         QStringLiteral("新标题[主名]"),
         gbkHead + "新标题gbk</TITLE></head><body>中文正文</body></html>"_t.bytes()},
    };
    for (const auto& c : cases)
        WriteFileBytes(served / c.name, c.page);
    WriteFileBytes(served / "none.htm", "<html><head></head><body>no title</body></html>");
    QProcess server;
    server.start(QStringLiteral("python3"),
                 {QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                  QStringLiteral("--bind"), QStringLiteral("127.0.0.1"), QStringLiteral("--directory"),
                  QString::fromStdString(served.path().string()), QStringLiteral("0")});
    ASSERT_TRUE(server.waitForStarted(5000));
    // "Serving HTTP on 127.0.0.1 port N (http://127.0.0.1:N/) ..."
    QByteArray banner;
    ASSERT_TRUE(WaitUntil(
        [&] {
            banner += server.readAllStandardOutput();
            return banner.contains("port ");
        },
        10000))
        << "the server did not start";
    const QByteArray port = banner.mid(banner.indexOf("port ") + 5).split(' ').front();

    const fs::path folder = session.dir / "pages";
    fs::create_directories(folder);
    for (const char* name : {"utf8.htm", "gbk.htm", "none.htm"}) {
        Text url = Text("http://127.0.0.1:") + Text::FromBytes(port.toStdString()) + Text("/") +
                   Text::FromUtf8(name);
        const std::string body = HttpFetch(url);
        ASSERT_EQ(body, ReadFileBytes(served / name)) << name;
        WriteFileBytes(folder / name, body);
    }
    server.kill();
    server.waitForFinished(5000);
    PersistPlaceholderStore(session.services->Placeholders(), *session.store,
                            0);  // as the program's start does
    ASSERT_NO_FATAL_FAILURE(GoTo(folder));

    for (const auto& c : cases) {
        const int row = RowOf(c.name);
        ASSERT_GE(row, 0) << c.name;
        EXPECT_EQ(EditPageTitle(row, c.typed), c.title) << c.name;
        EXPECT_EQ(ReadFileBytes(folder / c.name), c.written) << c.name;
    }
    EXPECT_TRUE(session.host->asked.empty()) << session.host->asked.front().text.ToUtf8();

    const std::string untitled = ReadFileBytes(folder / "none.htm");
    EditPageTitle(RowOf("none.htm"), QStringLiteral("标题"));
    EXPECT_EQ(ReadFileBytes(folder / "none.htm"), untitled);
    ASSERT_EQ(session.host->asked.size(), 1u);
    EXPECT_EQ(session.host->asked[0].text.ToUtf8(),
              "修改网页标题失败！\r\n\r\n" + (folder / "none.htm").string());
}

TEST_F(ListItemsRoad, TipsOfASongAPictureAndABrokenShortcutAgreeWithTheTools)
{
    const fs::path folder = session.dir / "tips";
    fs::create_directories(folder);
    // A constant-rate MP3 stream with an ID3v1 tag at its end. The fixture's first frame is an
    // encoder's Info frame whose header states another rate than the audio frames after it: a
    // tool that reads one frame header and a reader that averages over the stream would differ.
    const std::string fixture = ReadFileBytes(FixturePath("naming/silence-2.5s.mp3"));
    const size_t audio = fixture.find("\xFF\xE3", fixture.find("Info"));
    ASSERT_NE(audio, std::string::npos);
    std::string song = fixture.substr(audio);
    std::string tag(128, '\0');
    tag.replace(0, 3, "TAG");
    tag.replace(3, 5, "Night");
    tag.replace(33, 4, "Mila");
    song += tag;
    WriteFileBytes(folder / "song.mp3", song);
    fs::copy_file(FixturePath("coreui/picture.png"), folder / "picture.png");
    platform::ShellLinkFields fields;
    fields.target = (folder / "gone.txt").string();
    fields.description = "a gone file";
    std::string link = (folder / "broken.lnk").string();
    ASSERT_TRUE(platform::WriteShortcutFile(link, fields));
    ASSERT_NO_FATAL_FAILURE(GoTo(folder));

    const auto exif =
        ToolOutput(QStringLiteral("exiftool"),
                   {QStringLiteral("-s"), QString::fromStdString((folder / "song.mp3").string())});
    const auto identify =
        ToolOutput(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w %h"),
                                                QString::fromStdString((folder / "picture.png").string())});
    const auto lnk = ToolOutput(QStringLiteral("lnkinfo"), {QString::fromStdString(link)});
    if (!exif || !identify || !lnk)
        GTEST_SKIP() << "exiftool, identify or lnkinfo is missing";

    const std::string songTip = TipOver(RowOf("song.mp3"));
    EXPECT_NE(songTip.find("歌名：" + FieldOf(*exif, "Title")), std::string::npos) << songTip;
    EXPECT_NE(songTip.find("歌手：" + FieldOf(*exif, "Artist")), std::string::npos) << songTip;
    EXPECT_NE(songTip.find(FieldOf(*exif, "SampleRate")), std::string::npos) << songTip;
    const std::string bitrate = FieldOf(*exif, "AudioBitrate");  // "24 kbps"
    EXPECT_NE(songTip.find("码率：" + bitrate.substr(0, bitrate.find(' '))), std::string::npos) << songTip;

    const std::string width = identify->substr(0, identify->find(' '));
    const std::string height = identify->substr(identify->find(' ') + 1);
    EXPECT_EQ(TipOver(RowOf("picture.png")), "宽：" + width + "   高：" + height);

    const std::string linkTip = TipOver(RowOf("broken.lnk"));
    EXPECT_NE(linkTip.find("目标路径：" + FieldOf(*lnk, "Local path") + "(已失效)"), std::string::npos)
        << linkTip << "\n"
        << *lnk;
    EXPECT_NE(linkTip.find("描述信息：" + FieldOf(*lnk, "Description")), std::string::npos) << linkTip;

    // A folder row shows none.
    fs::create_directories(folder / "sub");
    window().ListViewControl().AddPathsToList({Text::FromFsName((folder / "sub").string())}, false, true);
    EXPECT_EQ(TipOver(RowOf("sub")), "");
}

TEST_F(ListItemsRoad, TipsOfAShortcutsHotKeyAndAProgramsVersionInformation)
{
    const fs::path folder = session.dir / "programs";
    fs::create_directories(folder);
    WriteFileBytes(folder / "target.txt", "x");
    platform::ShellLinkFields fields;
    fields.target = (folder / "target.txt").string();
    fields.hotKey = "Ctrl+Alt+K";
    std::string link = (folder / "keyed.lnk").string();
    ASSERT_TRUE(platform::WriteShortcutFile(link, fields));
    // InternalName "tool" lies inside the file name shown before it, so it gets no line; the
    // file version is longer than the product version and gets its own.
    const auto exe = BuildPeFromResourceScript(folder, "tool.exe", R"(#pragma code_page(65001)
1 VERSIONINFO
FILEVERSION 1,2,3,4
PRODUCTVERSION 1,2,0,0
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "080404b0"
    BEGIN
      VALUE "ProductName", "工具箱"
      VALUE "ProductVersion", "1.2"
      VALUE "FileVersion", "1.2.3.4"
      VALUE "FileDescription", "批量工具"
      VALUE "OriginalFilename", "tool.exe"
      VALUE "InternalName", "tool"
      VALUE "CompanyName", "示例公司"
      VALUE "LegalCopyright", "(C) 2026"
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x0804, 1200
  END
END
)");
    for (const char* leftover : {"tool.exe.rc", "tool.exe.o"})
        fs::remove(folder / leftover);
    const auto lnk =
        ToolOutput(QStringLiteral("exiftool"), {QStringLiteral("-s"), QString::fromStdString(link)});
    if (!exe || !lnk)
        GTEST_SKIP() << "exiftool, or the MinGW binutils that make the program, are missing";
    ASSERT_NO_FATAL_FAILURE(GoTo(folder));

    // exiftool reads the same hot key from the file.
    EXPECT_EQ(FieldOf(*lnk, "HotKey"), "Control-Alt-K") << *lnk;
    const std::string linkTip = TipOver(RowOf("keyed.lnk"));
    EXPECT_EQ(linkTip, "目标路径：" + (folder / "target.txt").string() + "\n快捷键：Ctrl+Alt+K");

    if (const char* shots = std::getenv("ZB_SCREENSHOT_DIR")) {
        window().resize(960, 640);
        TipOver(RowOf("tool.exe"));
        QPixmap picture = window().grab();
        QPainter painter(&picture);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel") && top->isVisible())
                painter.drawPixmap(window().mapFromGlobal(top->pos()), top->grab());
        painter.end();
        picture.save(QString::fromLocal8Bit(shots) + QStringLiteral("/program-tip.png"));
    }
    EXPECT_EQ(TipOver(RowOf("tool.exe")),
              "产品名称：工具箱\n产品版本：1.2\n文件版本：1.2.3.4\n文件描述：批量工具\n"
              "语    言：中文(简体，中国)\n源文件名：tool.exe\n公司名称：示例公司\n合法版权：(C) 2026");
}

}  // namespace
