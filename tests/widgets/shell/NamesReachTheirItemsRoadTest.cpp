// Every surface of the window that shows or opens an item by a name the user sees reaches the
// real item, whatever the name's bytes: UTF-8 Chinese, Chinese in GBK bytes (archives made on
// Chinese Windows), UTF-8 with an accent and an emoji, and bytes valid in no encoding; in a
// UTF-8 folder and in a GBK one. Surfaces: the path box, the tree, the path bar, a double-click
// in the list, the text reader, the image viewer, the media player and 打开. (The folder dialog
// has its own table in the dialog tests, the opener's programs in the platform tests.)

#include "MainWindowSession.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/files/FolderNaming.h"
#include "platform/FsPath.h"
#include "platform/ShellOpen.h"
#include "shell/ui/PathBar.h"
#include "shell/ui/preview/ImageViewerWindow.h"
#include "shell/ui/preview/ItemPreview.h"
#include "shell/ui/preview/MediaPlayerWindow.h"
#include "shell/ui/preview/TextReaderWindow.h"

#include "support/PictureBytes.h"
#include "support/ScopedEnvironment.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

namespace {

namespace fs = std::filesystem;

struct NamedBytes {
    const char* what;
    std::string bytes;
};

const NamedBytes kNames[] = {
    {"UTF-8 Chinese", "\xE6\xB5\x8B\xE8\xAF\x95"},      // 测试
    {"GBK Chinese", "\xB2\xE2\xCA\xD4\xD2\xBB"},        // 测试一 in GBK
    {"UTF-8 accented", "caf\xC3\xA9\xF0\x9F\x98\x80"},  // café😀
    {"bytes valid in no encoding", "x\xFF\xFEy"},
};

const NamedBytes kFolders[] = {
    {"a UTF-8 folder", "\xE6\x96\x87\xE6\xA1\xA3"},  // 文档
    {"a GBK folder", "\xCE\xC4\xBC\xFE"},            // 文件 in GBK
};

// A PCM WAV of a second of silence: a medium any player backend reads.
std::string SilentWav()
{
    const auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    const std::uint32_t rate = 8000, samples = 8000;
    std::string wav = "RIFF" + le(36 + samples * 2, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
                      le(rate, 4) + le(rate * 2, 4) + le(2, 2) + le(16, 2) + "data" + le(samples * 2, 4);
    wav += std::string(samples * 2, '\0');
    return wav;
}

// The work folder: in each folder of kFolders, for each name of kNames, a folder holding
// "inside.txt" and the files <name>.txt, <name>.png and <name>.wav.
class Items {
public:
    explicit Items(const fs::path& root) : root_(root)
    {
        for (const NamedBytes& folder : kFolders)
            for (const NamedBytes& name : kNames) {
                const fs::path place = root / folder.bytes;
                fs::create_directories(place / name.bytes);
                WriteFileBytes(place / name.bytes / "inside.txt", "inside");
                WriteFileBytes(place / (name.bytes + ".txt"), "正文：" + std::string(name.what));
                WriteFileBytes(place / (name.bytes + ".png"), RedPngBytes(8, 6));
                WriteFileBytes(place / (name.bytes + ".wav"), SilentWav());
            }
    }
    std::string Folder(const NamedBytes& folder) const { return (root_ / folder.bytes).string(); }
    std::string Item(const NamedBytes& folder, const std::string& name) const
    {
        return JoinFsPath(Folder(folder), name);
    }

private:
    fs::path root_;
};

// The path as the window shows it: each name read as the list reads it.
QString Shown(const std::string& fsPath)
{
    return FsPathTextInFolders(fsPath).toQString();
}

// Types the path as it shows into the path box and presses Enter.
void TypeIntoPathBox(MainWindow& window, const std::string& fsPath)
{
    auto* box = Child<QLineEdit>(window, "编辑框路径");
    box->setText(Shown(fsPath));
    QTest::keyClick(box, Qt::Key_Return);
}

// Whether the list holds the items of the folder (by their bytes) and nothing else but "..".
bool ListsFolder(MainWindow& window, const std::string& fsFolder)
{
    const FileListModel& list = window.ListModel();
    if (window.Loader().IsLoading())
        return false;
    int items = 0;
    for (int row = 0; row < list.RowCount(); ++row) {
        if (list.CellText(row, kColumnName) == Text(".."))
            continue;
        if (list.RowFsFolder(row) != fsFolder)
            return false;
        ++items;
    }
    return items > 0;
}

std::string TreeSelection(MainWindow& window)
{
    DirectoryTreeWindow* tree = window.DirectoryTree();
    return tree->Model().TreeNodeFsPath(tree->Driver().GetSelectedItem());
}

int RowNamed(MainWindow& window, const std::string& fsName)
{
    const FileListModel& list = window.ListModel();
    for (int row = 0; row < list.RowCount(); ++row)
        if (list.RowFsName(row) == fsName)
            return row;
    return -1;
}

QTableView* ListView(MainWindow& window)
{
    return Child<QTableView>(window, "列表框");
}

void ClickRow(MainWindow& window, int row, bool twice = false)
{
    QTableView* view = ListView(window);
    const QModelIndex index = window.ListModel().index(row, 0);
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    if (twice)
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

class NamesReachTheirItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        items_.emplace(session_.dir / "work");
        window().show();
        ASSERT_TRUE(WaitUntil([&] { return !window().Loader().IsLoading(); }));
    }
    MainWindow& window() { return *session_.window; }
    // Goes to a folder through the path box; false when the list does not come to hold it.
    bool GoTo(const std::string& fsFolder)
    {
        TypeIntoPathBox(window(), fsFolder);
        return WaitUntil([&] { return ListsFolder(window(), fsFolder); });
    }
    bool Warned(const char* words)
    {
        for (const Text& status : session_.host->statuses)
            if (status.ToUtf8().find(words) != std::string::npos)
                return true;
        return false;
    }

    MainWindowSession session_;
    std::optional<Items> items_;
};

// The path box takes a folder's path as it shows; the tree and the path bar go there too, and
// the path bar's segment of its parent leads back.
TEST_F(NamesReachTheirItems, PathBoxTreeAndPathBar)
{
    for (const NamedBytes& folder : kFolders)
        for (const NamedBytes& name : kNames) {
            SCOPED_TRACE(std::string(name.what) + " in " + folder.what);
            const std::string target = items_->Item(folder, name.bytes);
            ASSERT_TRUE(GoTo(target)) << "the list shows the folder's own items";
            EXPECT_FALSE(Warned("文件夹不存在"));
            EXPECT_EQ(TreeSelection(window()), target);
            const std::vector<QToolButton*>& segments = window().Path().SegmentButtons();
            ASSERT_GE(segments.size(), 2u);
            EXPECT_EQ(PathBar::SegmentPath(segments.back()).toQString(), Shown(target));

            QTest::mouseClick(segments[segments.size() - 2], Qt::LeftButton);
            EXPECT_TRUE(WaitUntil([&] { return ListsFolder(window(), items_->Folder(folder)); }));
            EXPECT_EQ(TreeSelection(window()), items_->Folder(folder));
        }
}

// A double-click on a folder's row reads the folder, and the tree and the path bar follow it.
TEST_F(NamesReachTheirItems, DoubleClickIntoAFolder)
{
    for (const NamedBytes& folder : kFolders)
        for (const NamedBytes& name : kNames) {
            SCOPED_TRACE(std::string(name.what) + " in " + folder.what);
            ASSERT_TRUE(GoTo(items_->Folder(folder)));
            const int row = RowNamed(window(), name.bytes);
            ASSERT_GE(row, 0);
            ClickRow(window(), row, true);
            const std::string target = items_->Item(folder, name.bytes);
            ASSERT_TRUE(WaitUntil([&] { return ListsFolder(window(), target); }));
            EXPECT_TRUE(WaitUntil([&] { return TreeSelection(window()) == target; }))
                << "the tree stays at " << TreeSelection(window());
            EXPECT_EQ(PathBar::SegmentPath(window().Path().SegmentButtons().back()).toQString(),
                      Shown(target));
        }
}

// The three previewers open the files themselves.
TEST_F(NamesReachTheirItems, ThePreviewersOpenTheFiles)
{
    const bool mediaBackend = QMediaPlayer().isAvailable();
    for (const NamedBytes& folder : kFolders) {
        ASSERT_TRUE(GoTo(items_->Folder(folder)));
        for (const NamedBytes& name : kNames) {
            SCOPED_TRACE(std::string(name.what) + " in " + folder.what);
            ItemPreview& preview = window().Preview();

            ClickRow(window(), RowNamed(window(), name.bytes + ".txt"));
            preview.ShowItemPreview(true);
            auto* text = preview.TextReader()->findChild<QPlainTextEdit*>(QStringLiteral("编辑框正文"));
            EXPECT_TRUE(WaitUntil([&] {
                return text->toPlainText() == QString::fromStdString("正文：" + std::string(name.what));
            })) << text->toPlainText().toStdString();

            ClickRow(window(), RowNamed(window(), name.bytes + ".png"));
            preview.ShowItemPreview(true);
            EXPECT_TRUE(preview.ImageViewer()->windowTitle().contains(QStringLiteral("原始：8:6")))
                << preview.ImageViewer()->windowTitle().toStdString();
            preview.ImageViewer()->close();

            if (!mediaBackend)
                continue;
            ClickRow(window(), RowNamed(window(), name.bytes + ".wav"));
            preview.ShowItemPreview(true);
            auto* status = preview.MediaPlayer()->findChild<QLabel*>(QStringLiteral("标签信息"));
            EXPECT_TRUE(WaitUntil(
                [&] { return status->text().startsWith(QStringLiteral("总时间 00:00:01")); }, 20000))
                << status->text().toStdString();
            preview.MediaPlayer()->close();
        }
    }
}

// Sets environment variables for its lifetime.
// 打开 hands every name's own bytes to the program that opens its type (a desktop of the test's
// own gives plain texts to a viewer).
TEST_F(NamesReachTheirItems, OpenHandsTheProgramTheItemsBytes)
{
    const fs::path desktop = session_.dir / "desktop";
    fs::create_directories(desktop / "data" / "applications");
    fs::create_directories(desktop / "config");
    fs::create_directories(desktop / "system");
    fs::create_directory_symlink("/usr/share/mime", desktop / "system" / "mime");
    WriteFileBytes(desktop / "data" / "applications" / "viewer.desktop",
                   "[Desktop Entry]\nType=Application\nName=Viewer\nExec=viewer %f\nMimeType=text/plain;\n");
    WriteFileBytes(desktop / "config" / "mimeapps.list",
                   "[Default Applications]\ntext/plain=viewer.desktop\n");
    ScopedEnvironment env;
    env.Set("XDG_DATA_HOME", (desktop / "data").string());
    env.Set("XDG_CONFIG_HOME", (desktop / "config").string());
    env.Set("XDG_DATA_DIRS", (desktop / "system").string());
    env.Set("XDG_CONFIG_DIRS", (desktop / "system").string());
    env.Set("XDG_CURRENT_DESKTOP", std::nullopt);

    std::mutex mutex;
    std::vector<platform::ProgramStart> started;
    const platform::DesktopLaunchers saved =
        platform::SetDesktopLaunchers({.startProgram =
                                           [&](const platform::ProgramStart& start) {
                                               std::lock_guard lock(mutex);
                                               started.push_back(start);
                                               return true;
                                           },
                                       .showItem = {}});
    std::vector<std::string> expected;
    for (const NamedBytes& folder : kFolders) {
        ASSERT_TRUE(GoTo(items_->Folder(folder)));
        for (const NamedBytes& name : kNames) {
            const int row = RowNamed(window(), name.bytes + ".txt");
            ASSERT_GE(row, 0);
            ClickRow(window(), row);
            Child<QAction>(window(), "按钮打开")->trigger();
            expected.push_back(items_->Item(folder, name.bytes + ".txt"));
        }
    }
    // A name that is not UTF-8 is opened through a thread that asks xdg-mime twice (two shell
    // scripts each): on a loaded machine under the sanitizers that took longer than 20 s.
    WaitUntil(
        [&] {
            std::lock_guard lock(mutex);
            return started.size() >= expected.size();
        },
        60000);
    platform::SetDesktopLaunchers(saved);
    std::lock_guard lock(mutex);
    ASSERT_EQ(started.size(), expected.size());
    for (const std::string& item : expected) {
        SCOPED_TRACE(Shown(item).toStdString());
        const auto start = std::find_if(started.begin(), started.end(), [&](const platform::ProgramStart& s) {
            return !s.arguments.empty() && s.arguments.back() == item;
        });
        ASSERT_NE(start, started.end()) << "the item's bytes reach a program";
        // A UTF-8 path goes to xdg-open, any other to the program xdg-open's tools choose.
        const bool utf8 = QString::fromStdString(item).toStdString() == item;
        EXPECT_EQ(start->program, utf8 ? "xdg-open" : "viewer");
    }
}

}  // namespace
