// The column 曲目x in the main window: the artist from the template "[主名]" is previewed,
// written (an outside reader sees it) and undone byte for byte; the genre list follows the
// window's genre language.

#include "MainWindowSession.h"
#include "support/widgets/ChooseFunctionItem.h"
#include "support/widgets/ExecuteToolbarClicks.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/TaskRunState.h"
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
    PersistPlaceholderStore(PlaceholderStoreObject(), *session.store, 0);  // as the program's start does
    const fs::path folder = session.dir / "music";
    fs::create_directories(folder);
    const std::vector<std::string> names = {"甲乙.mp3", "second song.mp3"};
    std::map<std::string, QByteArray> before;
    for (const std::string& name : names) {
        std::ofstream(folder / name, std::ios::binary) << Mp3Bytes("old");
        before[name] = Sha256(folder / name);
    }

    MainWindow& window = *session.window;
    window.resize(960, 640);
    ASSERT_TRUE(ShowActive(window));
    ASSERT_TRUE(WaitUntil([&] { return window.FirstActivationDone() && !window.Loader().IsLoading(); }));
    window.Loader().StartLoad({Text::FromFsName(folder.string())}, false);
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading(); }));

    ChooseTreeItem(window, kTagWriteTreeItem);
    FunctionPanel& panel = *window.Panel();
    ColumnPanel* tagPanel = panel.CurrentPanel();
    ASSERT_EQ(tagPanel->Column(), ColumnId::TagWrite);
    QAction* placeholders = ToolbarAction(panel, "动作元符");
    if (!placeholders->isChecked())
        ClickToolbarButton(panel, "动作元符");
    ASSERT_TRUE(placeholders->isChecked());

    auto* artistBox = tagPanel->findChild<QCheckBox*>(QStringLiteral("选歌手"));
    auto* artist = tagPanel->findChild<QLineEdit*>(QStringLiteral("编歌手"));
    QTest::mouseClick(artistBox, Qt::LeftButton);
    TypeText(artist, QStringLiteral("[主名]"));
    ClickToolbarButton(panel, "动作预览");
    ASSERT_TRUE(WaitUntil([&] { return !gTaskRunState.batchRunning; }));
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
    ASSERT_TRUE(WaitUntil([&] { return !gTaskRunState.batchRunning; }));
    for (const auto& [name, mark] : PreviewByName(window.ListModel()))
        EXPECT_EQ(mark, "√") << name;
    if (const std::optional<QString> read = MutagenArtist(folder / "甲乙.mp3"))
        EXPECT_EQ(*read, QStringLiteral("甲乙"));
    else
        ADD_FAILURE() << "mutagen (python3-mutagen) could not read the written file";
    EXPECT_NE(Sha256(folder / "second song.mp3"), before["second song.mp3"]);

    ClickToolbarButton(panel, "动作撤销");
    ASSERT_TRUE(WaitUntil([&] { return !gTaskRunState.batchRunning; }));
    for (const std::string& name : names)
        EXPECT_EQ(Sha256(folder / name), before[name]) << name << " is given back byte for byte";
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
