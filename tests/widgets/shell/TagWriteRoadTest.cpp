// The column 曲目x in the main window: the artist from the template "[主名]" is previewed,
// written (an outside reader sees it) and undone byte for byte; a ticked 图片 with an empty path
// removes the pictures of every format and nothing else; the genre list follows the window's
// genre language.

#include "MainWindowSession.h"
#include "support/widgets/ChooseFunctionItem.h"
#include "support/widgets/ExecuteToolbarClicks.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "naming/store/PlaceholderPersistence.h"
#include "naming/store/PlaceholderStore.h"
#include "panels/ui/FunctionPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

constexpr int kTagWriteTreeItem = 17;

// Silent MPEG frames after an ID3v2 title: a file that outside readers take as MP3.
std::string Mp3Bytes(const std::string& title)
{
    std::string frames = "TIT2" + std::string("\0\0\0", 3) + static_cast<char>(title.size() + 1) +
                         std::string(3, '\0') + title;
    std::string tag = std::string("ID3\x03\0\0\0\0\0", 9) + static_cast<char>(frames.size()) + frames;
    for (int i = 0; i < 20; ++i)
        tag += std::string("\xFF\xFB\x90\x64", 4) + std::string(413, '\0');
    return tag;
}

QByteArray Sha256(const fs::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The artist that mutagen reads from the file's ID3v2 tag; nothing without mutagen.
std::optional<QString> MutagenArtist(const fs::path& path)
{
    QProcess python;
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, mutagen.id3\n"
                        "sys.stdout.buffer.write(str(mutagen.id3.ID3(sys.argv[1])['TPE1']).encode())"),
         QString::fromStdString(path.string())});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(python.readAllStandardOutput());
}

// Runs a program to its end; false when it could not run or failed.
bool RunTool(const QString& program, const QStringList& args, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

// Gives each file of the folder a title and pictures the way other taggers store them: FLAC
// PICTURE blocks, Vorbis METADATA_BLOCK_PICTURE, WM/Picture, ID3v2 APIC frames (front and back
// cover) and an APEv2 cover item on the MP3, an APEv2 cover item on the APE file.
const char* const kAddPictures = R"(
import base64, struct, sys
from mutagen.flac import FLAC, Picture
from mutagen.oggvorbis import OggVorbis
from mutagen.asf import ASF, ASFByteArrayAttribute
from mutagen.id3 import ID3, APIC, TIT2
from mutagen.apev2 import APEv2, APEValue, BINARY
d = sys.argv[1] + '/'
jpeg = b'\xff\xd8\xff\xe0' + b'a picture' * 20
pic = Picture()
pic.type, pic.mime, pic.data = 3, 'image/jpeg', jpeg
f = FLAC(d + 'a.flac'); f['TITLE'] = 'kept'; f.add_picture(pic); f.save()
o = OggVorbis(d + 'b.ogg'); o['TITLE'] = 'kept'
o['METADATA_BLOCK_PICTURE'] = [base64.b64encode(pic.write()).decode()]; o.save()
w = ASF(d + 'c.wma'); w['Title'] = 'kept'
w['WM/Picture'] = [ASFByteArrayAttribute(struct.pack('<BI', 3, len(jpeg)) +
                   'image/jpeg\0\0'.encode('utf-16-le') + jpeg)]
w.save()
t = ID3(); t.add(TIT2(encoding=3, text='kept'))
t.add(APIC(encoding=3, mime='image/jpeg', type=3, desc='', data=jpeg))
t.add(APIC(encoding=3, mime='image/jpeg', type=4, desc='back', data=jpeg))
t.save(d + 'd.mp3', v2_version=3)
for name in ('d.mp3', 'e.ape'):
    a = APEv2(); a['Title'] = 'kept'
    a['Cover Art (Front)'] = APEValue(b'cover.jpg\0' + jpeg, BINARY); a.save(d + name)
)";

// "name pictures title" for each file, as mutagen reads them (an MP3 counts its ID3v2 and APEv2
// pictures and shows both titles).
const char* const kCountPictures = R"(
import sys
from mutagen.flac import FLAC
from mutagen.oggvorbis import OggVorbis
from mutagen.asf import ASF
from mutagen.id3 import ID3
from mutagen.apev2 import APEv2
d = sys.argv[1] + '/'
def covers(a): return sum(1 for k in a.keys() if k.lower().startswith('cover'))
f = FLAC(d + 'a.flac'); print('a.flac', len(f.pictures), f['TITLE'][0])
o = OggVorbis(d + 'b.ogg'); print('b.ogg', len(o.get('METADATA_BLOCK_PICTURE', [])), o['TITLE'][0])
w = ASF(d + 'c.wma'); print('c.wma', len(w.get('WM/Picture', [])), w['Title'][0])
t, a = ID3(d + 'd.mp3'), APEv2(d + 'd.mp3')
print('d.mp3', len(t.getall('APIC')) + covers(a), str(t['TIT2']) + '|' + str(a['Title']))
a = APEv2(d + 'e.ape'); print('e.ape', covers(a), a['Title'])
)";

std::map<std::string, std::string> PicturesAndTitles(const fs::path& folder)
{
    QByteArray out;
    if (!RunTool(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(kCountPictures),
                  QString::fromStdString(folder.string())},
                 &out))
        return {};
    std::map<std::string, std::string> files;
    for (const QByteArray& line : out.split('\n'))
        if (const qsizetype space = line.indexOf(' '); space > 0)
            files[line.left(space).toStdString()] = line.mid(space + 1).toStdString();
    return files;
}

// The five formats, each with a title and pictures; false when a tool is missing or failed.
bool MakeTaggedFiles(const fs::path& folder)
{
    const auto path = [&](const char* name) { return QString::fromStdString((folder / name).string()); };
    std::ofstream(folder / "e.ape", std::ios::binary) << "MAC " << std::string(60, '\0');
    return RunTool(QStringLiteral("sox"),
                   {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"),
                    QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"), path("tone.wav"),
                    QStringLiteral("synth"), QStringLiteral("0.3"), QStringLiteral("sine"),
                    QStringLiteral("440")}) &&
           RunTool(QStringLiteral("flac"), {QStringLiteral("-s"), QStringLiteral("-f"), QStringLiteral("-o"),
                                            path("a.flac"), path("tone.wav")}) &&
           RunTool(QStringLiteral("oggenc"),
                   {QStringLiteral("-Q"), QStringLiteral("-o"), path("b.ogg"), path("tone.wav")}) &&
           RunTool(QStringLiteral("ffmpeg"),
                   {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-i"),
                    path("tone.wav"), QStringLiteral("-c:a"), QStringLiteral("wmav2"), path("c.wma")}) &&
           RunTool(QStringLiteral("lame"), {QStringLiteral("--quiet"), path("tone.wav"), path("d.mp3")}) &&
           RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(kAddPictures),
                                                        QString::fromStdString(folder.string())}) &&
           fs::remove(folder / "tone.wav");
}

// The main window at 960 x 640 listing the folder, with the panel of 曲目x shown; null when one
// of the steps fails.
ColumnPanel* ShowTagColumnOver(MainWindow& window, const fs::path& folder)
{
    window.resize(960, 640);
    if (!ShowActive(window) ||
        !WaitUntil([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); }))
        return nullptr;
    window.Loader().StartLoad({Text::FromFsName(folder.string())}, false);
    if (!WaitUntil([&] { return !window.Loader().IsLoading(); }))
        return nullptr;
    ChooseTreeItem(window, kTagWriteTreeItem);
    ColumnPanel* tagPanel = window.Panel()->CurrentPanel();
    return tagPanel && tagPanel->Column() == ColumnId::TagWrite ? tagPanel : nullptr;
}

std::map<std::string, std::string> PreviewByName(const FileListModel& model)
{
    std::map<std::string, std::string> rows;
    for (int row = 0; row < model.RowCount(); ++row)
        if (model.CellText(row, kColumnName) != Text(".."))
            rows[model.CellText(row, kColumnName).ToUtf8()] = model.CellText(row, kColumnPreview).ToUtf8();
    return rows;
}

}  // namespace

TEST(TagWriteRoad, ArtistFromTheMainNamePreviewedWrittenAndUndone)
{
    MainWindowSession session;
    PersistPlaceholderStore(session.services->Placeholders(), *session.store,
                            0);  // as the program's start does
    const fs::path folder = session.dir / "music";
    fs::create_directories(folder);
    const std::vector<std::string> names = {"甲乙.mp3", "second song.mp3"};
    std::map<std::string, QByteArray> before;
    for (const std::string& name : names) {
        std::ofstream(folder / name, std::ios::binary) << Mp3Bytes("old");
        before[name] = Sha256(folder / name);
    }

    MainWindow& window = *session.window;
    ColumnPanel* tagPanel = ShowTagColumnOver(window, folder);
    ASSERT_NE(tagPanel, nullptr);
    FunctionPanel& panel = *window.Panel();
    QAction* placeholders = ToolbarAction(panel, "动作元符");
    if (!placeholders->isChecked())
        ClickToolbarButton(panel, "动作元符");
    ASSERT_TRUE(placeholders->isChecked());

    auto* artistBox = tagPanel->findChild<QCheckBox*>(QStringLiteral("选歌手"));
    auto* artist = tagPanel->findChild<QLineEdit*>(QStringLiteral("编歌手"));
    QTest::mouseClick(artistBox, Qt::LeftButton);
    TypeText(artist, QStringLiteral("[主名]"));
    // The list's own work settles first, as a user sees it before pressing the button: a preview
    // pressed earlier would stop that work.
    ASSERT_TRUE(WaitUntil([&] { return window.Loader().Run().taskIdle.load(); }));
    ClickToolbarButton(panel, "动作预览");
    ASSERT_TRUE(WaitUntil([&] { return !session.services->Run().batchRunning; }));
    const std::map<std::string, std::string> previewed = PreviewByName(window.ListModel());
    EXPECT_EQ(previewed.at("甲乙.mp3"), "<歌手：甲乙>");
    EXPECT_EQ(previewed.at("second song.mp3"), "<歌手：second song>");

    // The whole panel, each page of it, is shown in a window of 960 x 640, nothing clipped.
    auto* pages = tagPanel->findChild<QTabWidget*>(QStringLiteral("选择夹"));
    for (int page : {1, 0}) {
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(page).center());
        ASSERT_EQ(pages->currentIndex(), page);
        QCoreApplication::processEvents();
        const QRect shown(tagPanel->mapTo(&window, QPoint(0, 0)), tagPanel->size());
        for (QWidget* control : tagPanel->findChildren<QWidget*>()) {
            if (control->objectName().isEmpty() || !control->isVisible())
                continue;  // the hidden page's controls, Qt's own parts
            const QRect at(control->mapTo(&window, QPoint(0, 0)), control->size());
            EXPECT_TRUE(shown.contains(at))
                << control->objectName().toStdString() << " lies outside the panel";
            if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control)) {
                EXPECT_GE(control->width(), control->sizeHint().width())
                    << control->objectName().toStdString();
            }
        }
        if (const char* screenshot = std::getenv("ZB_SCREENSHOT"))
            window.grab().save(QString::fromLocal8Bit(screenshot) + QString::number(page) +
                               QStringLiteral(".png"));
    }

    ClickToolbarButton(panel, "动作执行");
    ASSERT_TRUE(WaitUntil([&] { return !session.services->Run().batchRunning; }));
    for (const auto& [name, mark] : PreviewByName(window.ListModel()))
        EXPECT_EQ(mark, "√") << name;
    if (const std::optional<QString> read = MutagenArtist(folder / "甲乙.mp3"))
        EXPECT_EQ(*read, QStringLiteral("甲乙"));
    else
        ADD_FAILURE() << "mutagen (python3-mutagen) could not read the written file";
    EXPECT_NE(Sha256(folder / "second song.mp3"), before["second song.mp3"]);

    ClickToolbarButton(panel, "动作撤销");
    ASSERT_TRUE(WaitUntil([&] { return !session.services->Run().batchRunning; }));
    for (const std::string& name : names)
        EXPECT_EQ(Sha256(folder / name), before[name]) << name << " is given back byte for byte";
}

TEST(TagWriteRoad, AnEmptyPicturePathRemovesThePicturesOfEveryFormatAndUndoGivesThemBack)
{
    MainWindowSession session;
    const fs::path folder = session.dir / "music";
    fs::create_directories(folder);
    if (!MakeTaggedFiles(folder))
        GTEST_SKIP() << "sox, flac, oggenc, ffmpeg, lame and python3-mutagen make the files";
    const std::map<std::string, std::string> made = PicturesAndTitles(folder);
    const std::map<std::string, std::string> expectedMade = {{"a.flac", "1 kept"},
                                                             {"b.ogg", "1 kept"},
                                                             {"c.wma", "1 kept"},
                                                             {"d.mp3", "3 kept|kept"},
                                                             {"e.ape", "1 kept"}};
    ASSERT_EQ(made, expectedMade);
    std::map<std::string, QByteArray> before;
    for (const auto& [name, shown] : made)
        before[name] = Sha256(folder / name);

    MainWindow& window = *session.window;
    ColumnPanel* tagPanel = ShowTagColumnOver(window, folder);
    ASSERT_NE(tagPanel, nullptr);
    FunctionPanel& panel = *window.Panel();

    // 图片 ticked, its path emptied with the keyboard; the MP3's APEv2 tag is written as well.
    QTest::mouseClick(tagPanel->findChild<QCheckBox*>(QStringLiteral("选图片")), Qt::LeftButton);
    auto* picturePath = tagPanel->findChild<QLineEdit*>(QStringLiteral("编图片"));
    ASSERT_TRUE(picturePath->isEnabled());
    picturePath->setFocus();
    QTest::keyClick(picturePath, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(picturePath, Qt::Key_Backspace);
    ASSERT_TRUE(picturePath->text().isEmpty());
    QTest::mouseClick(tagPanel->findChild<QCheckBox*>(QStringLiteral("选v3")), Qt::LeftButton);

    ClickToolbarButton(panel, "动作预览");
    ASSERT_TRUE(WaitUntil([&] { return !session.services->Run().batchRunning; }));
    for (const auto& [name, preview] : PreviewByName(window.ListModel()))
        EXPECT_EQ(preview, "<图片：>") << name;

    ClickToolbarButton(panel, "动作执行");
    ASSERT_TRUE(WaitUntil([&] { return !session.services->Run().batchRunning; }));
    for (const auto& [name, mark] : PreviewByName(window.ListModel()))
        EXPECT_EQ(mark, "√") << name;
    const std::map<std::string, std::string> expectedAfter = {{"a.flac", "0 kept"},
                                                              {"b.ogg", "0 kept"},
                                                              {"c.wma", "0 kept"},
                                                              {"d.mp3", "0 kept|kept"},
                                                              {"e.ape", "0 kept"}};
    EXPECT_EQ(PicturesAndTitles(folder), expectedAfter) << "every picture goes, the titles stay";

    ClickToolbarButton(panel, "动作撤销");
    ASSERT_TRUE(WaitUntil([&] { return !session.services->Run().batchRunning; }));
    for (const auto& [name, sha] : before)
        EXPECT_EQ(Sha256(folder / name), sha) << name << " is given back byte for byte";
}

TEST(TagWriteRoad, TheGenreListFollowsTheGenreLanguageAndKeepsTheChosenGenre)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    ASSERT_TRUE(ShowActive(window));
    ChooseTreeItem(window, kTagWriteTreeItem);
    ColumnPanel* tagPanel = window.Panel()->CurrentPanel();
    ASSERT_EQ(tagPanel->Column(), ColumnId::TagWrite);
    auto* genre = tagPanel->findChild<QComboBox*>(QStringLiteral("组流派"));
    window.Action("流派中文")->trigger();
    genre->setCurrentIndex(7);
    EXPECT_EQ(genre->currentText(), QStringLiteral("街舞(嘻哈乐)"));
    window.Action("流派English")->trigger();
    EXPECT_EQ(genre->currentText(), QStringLiteral("Hip-Hop"));
    window.Action("流派中英文")->trigger();
    EXPECT_EQ(genre->currentText(), QStringLiteral("街舞(嘻哈乐)(Hip-Hop)"));
}
