// The image viewer as the user meets it: pictures fitted and zoomed, the walk through the list's
// picture rows, saved copies in the format their names ask for, and deleting to the trash.

#include "PreviewKit.h"

#include "browser/list/FileListModel.h"
#include "shell/ui/preview/ImageViewerWindow.h"
#include "shell/ui/preview/ItemPreview.h"
#include "support/NoPermissionOverride.h"
#include "support/widgets/FileDialogAnswer.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

void WritePicture(const std::filesystem::path& path, int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    ASSERT_TRUE(image.save(QString::fromStdString(path.string()), format));
}

// The viewer opened on a row as the popup item 查看内容 opens it, its picture area resized to
// the given size.
ImageViewerWindow* OpenViewer(PreviewSession& session, int row, QSize area = {700, 372})
{
    session.ClickRow(row);
    session.window->Preview().ShowItemPreview(true);
    ImageViewerWindow* viewer = session.window->Preview().ImageViewer();
    EXPECT_NE(viewer, nullptr);
    if (!viewer)
        return nullptr;
    QWidget* client = viewer->centralWidget();
    viewer->resize(viewer->size() + area - client->size());
    EXPECT_TRUE(WaitUntil([client, area] { return client->size() == area; }));
    return viewer;
}

QAction* Tool(ImageViewerWindow* viewer, const char* name)
{
    return viewer->findChild<QAction*>(QString::fromUtf8(name));
}

void ClickTool(ImageViewerWindow* viewer, const char* name)
{
    QWidget* button =
        viewer->findChild<QToolBar*>(QStringLiteral("工具条"))->widgetForAction(Tool(viewer, name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Saves through the save dialog, answered with `target`.
void SaveAs(ImageViewerWindow* viewer, Qt::Key key, const std::filesystem::path& target,
            bool replacing = false)
{
    WhenModalOpens([target, replacing](QWidget* modal) {
        ASSERT_TRUE(AnswerFileDialog(modal, target.string(), replacing));
    });
    QTest::keyClick(viewer, key);
}

}  // namespace

TEST(ImageViewer, FitsThePictureZoomsAroundItsCentreAndNamesTheSizes)
{
    TempDir files;
    WritePicture(files / "p.png", 800, 600, "PNG");
    PreviewSession session({files / "p.png"});
    ImageViewerWindow* viewer = OpenViewer(session, 0);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->PictureBox(), QRect(102, 0, 496, 372));
    EXPECT_EQ(viewer->windowTitle(),
              QStringLiteral("图片浏览器 - p.png - 原始：800:600  显示：496:372  比例：62%"));

    ClickTool(viewer, "按钮放大");
    EXPECT_EQ(viewer->PictureBox(), QRect(22, -60, 656, 492)) << "one step is a fifth of the picture";
    EXPECT_FALSE(Tool(viewer, "按钮适合")->isChecked());
    EXPECT_FALSE(Tool(viewer, "按钮原始")->isChecked());
    QTest::keyClick(viewer, Qt::Key_Minus);
    EXPECT_EQ(viewer->PictureBox(), QRect(102, 0, 496, 372));

    QTest::keyClick(viewer, Qt::Key_Y);
    EXPECT_EQ(viewer->PictureBox(), QRect(-50, -114, 800, 600)) << "own size, centred";
    EXPECT_TRUE(viewer->windowTitle().endsWith(QStringLiteral("比例：100%")));
    QTest::keyClick(viewer, Qt::Key_S);
    EXPECT_EQ(viewer->PictureBox().size(), QSize(496, 372));
}

TEST(ImageViewer, AnAnimatedGifPlaysInTheBox)
{
    if (!ToolPresent("convert"))
        GTEST_SKIP() << "convert (imagemagick) is not installed";
    TempDir files;
    ASSERT_TRUE(ToolOutput(
        {"convert", "-size", "40x30", "xc:red", "xc:blue", "-loop", "0", (files / "anim.gif").string()}));
    WritePicture(files / "still.png", 40, 30, "PNG");
    PreviewSession session({files / "anim.gif", files / "still.png"});
    ImageViewerWindow* viewer = OpenViewer(session, 0);
    ASSERT_NE(viewer, nullptr);
    auto* box = viewer->findChild<QLabel*>(QStringLiteral("图片框"));
    ASSERT_NE(box->movie(), nullptr);
    EXPECT_EQ(box->movie()->state(), QMovie::Running);
    EXPECT_EQ(viewer->PictureBox(), QRect(330, 171, 40, 30));
    QTest::keyClick(viewer, Qt::Key_Right);
    EXPECT_EQ(box->movie(), nullptr) << "a still picture after it";
    EXPECT_FALSE(box->pixmap().isNull());
}

TEST(ImageViewer, WalksThePictureRowsAroundTheListsEnds)
{
    TempDir files;
    WritePicture(files / "a.png", 40, 30, "PNG");
    WriteFileBytes(files / "b.txt", "not a picture");
    WritePicture(files / "c.JPG", 40, 30, "JPEG");
    PreviewSession session({files / "a.png", files / "b.txt", files / "c.JPG"});
    ImageViewerWindow* viewer = OpenViewer(session, 0);
    ASSERT_NE(viewer, nullptr);
    const auto shown = [viewer] { return viewer->windowTitle().section(QStringLiteral(" - "), 1, 1); };
    EXPECT_EQ(shown(), QStringLiteral("a.png"));
    QTest::keyClick(viewer, Qt::Key_Right);
    EXPECT_EQ(shown(), QStringLiteral("c.JPG")) << "the text row is passed over";
    EXPECT_EQ(session.List()->currentIndex().row(), 2);
    QTest::keyClick(viewer, Qt::Key_Down);
    EXPECT_EQ(shown(), QStringLiteral("a.png")) << "after the last row comes the first";
    QTest::keyClick(viewer, Qt::Key_Up);
    EXPECT_EQ(shown(), QStringLiteral("c.JPG")) << "before the first row comes the last";

    // Clicks at the window's edges walk too; in the middle they do nothing.
    QWidget* client = viewer->centralWidget();
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(690, 10));
    EXPECT_EQ(shown(), QStringLiteral("a.png"));
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(350, 10));
    EXPECT_EQ(shown(), QStringLiteral("a.png"));
    QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(shown(), QStringLiteral("c.JPG"));

    // The slide show moves on at once; closing the window ends it and keeps the settings.
    ClickTool(viewer, "按钮自动");
    EXPECT_TRUE(Tool(viewer, "按钮自动")->isChecked());
    EXPECT_EQ(shown(), QStringLiteral("a.png"));
    viewer->close();
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_FALSE(Tool(viewer, "按钮自动")->isChecked());
    EXPECT_EQ(session.IniValue("图片浏览器"_t, "适合"_t), "真"_t);
    EXPECT_EQ(session.IniValue("图片浏览器"_t, "切换间隔"_t), Text("3000"));
    EXPECT_EQ(session.IniValue("图片浏览器"_t, "向上切换"_t), "真"_t);
}

// The save dialog proposes a copy of the picture beside it; once a copy was saved elsewhere, a
// copy in that folder.
TEST(ImageViewer, SavingProposesACopyOfThePictureInTheFolderChosenLast)
{
    TempDir files;
    WritePicture(files / "p.png", 80, 60, "PNG");
    std::filesystem::create_directory(files / "copies");
    PreviewSession session({files / "p.png"});
    ImageViewerWindow* viewer = OpenViewer(session, 0);
    ASSERT_NE(viewer, nullptr);
    auto proposal = [&](bool saving) {
        QString name;
        std::string folder;
        WhenModalOpens([&, saving](QWidget* modal) {
            name = modal->findChild<QLineEdit*>(QStringLiteral("编辑框文件夹"))->text();
            auto* tree = modal->findChild<QTreeWidget*>(QStringLiteral("文件夹树"));
            folder = AsFolderTreeItem(tree->currentItem())->FsPath();
            if (saving)
                AnswerFileDialog(modal, (files / "copies" / "q.png").string());
            else
                static_cast<QDialog*>(modal)->reject();
        });
        QTest::keyClick(viewer, Qt::Key_L);
        return std::make_pair(name, folder);
    };
    EXPECT_EQ(proposal(true), std::make_pair(QStringLiteral("p - 副本.png"), files.path().string()));
    EXPECT_EQ(proposal(false), std::make_pair(QStringLiteral("p - 副本.png"), (files / "copies").string()));
}

TEST(ImageViewer, SavedCopiesTakeTheFormatOfTheirExtension)
{
    if (!ToolPresent("identify"))
        GTEST_SKIP() << "identify (imagemagick) is not installed";
    TempDir files;
    WritePicture(files / "photo.jpg", 800, 600, "JPEG");
    PreviewSession session({files / "photo.jpg"});
    ImageViewerWindow* viewer = OpenViewer(session, 0);
    ASSERT_NE(viewer, nullptr);
    session.host->asked.clear();  // the first-start notice

    SaveAs(viewer, Qt::Key_L, files / "x.png");
    EXPECT_EQ(ToolOutput({"identify", "-format", "%m %wx%h", (files / "x.png").string()}), "PNG 800x600");
    SaveAs(viewer, Qt::Key_K, files / "shown.gif");
    EXPECT_EQ(ToolOutput({"identify", "-format", "%m %wx%h", (files / "shown.gif").string()}), "GIF 496x372");
    ASSERT_EQ(session.host->asked.size(), 2u);
    EXPECT_EQ(session.host->asked[0].text, "保存成功！"_t);
    // Into a folder named in GBK, under a name in GBK that is there already (the dialog asks
    // first): that very file.
    const std::filesystem::path gbk = files / "\xCD\xBC\xC6\xAC";  // 图片
    std::filesystem::create_directory(gbk);
    WriteFileBytes(gbk / "\xB8\xB1\xB1\xBE.png", "old");  // 副本
    SaveAs(viewer, Qt::Key_L, gbk / "\xB8\xB1\xB1\xBE.png", true);
    // Read by its bytes (the tool's command line would take the name through a QString).
    const QByteArray saved = QByteArray::fromStdString(ReadFileBytes(gbk / "\xB8\xB1\xB1\xBE.png"));
    EXPECT_TRUE(saved.startsWith("\x89PNG"));
    EXPECT_EQ(QImage::fromData(saved).size(), QSize(800, 600));
    ASSERT_EQ(session.host->asked.size(), 3u);
    EXPECT_EQ(session.host->asked[2].text, "保存成功！"_t);
    session.host->asked.pop_back();

    std::filesystem::create_directory(files / "locked");
    std::filesystem::permissions(files / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        NoPermissionOverride asUser;
        SaveAs(viewer, Qt::Key_L, files / "locked" / "y.png");
    }
    ASSERT_EQ(session.host->asked.size(), 3u);
    EXPECT_EQ(session.host->asked[2].text, "保存失败！"_t);
    EXPECT_FALSE(std::filesystem::exists(files / "locked" / "y.png"));
    std::filesystem::permissions(files / "locked", std::filesystem::perms::owner_all);
}

TEST(ImageViewer, DeleteAsksFirstAndMovesThePictureToTheTrash)
{
    TempDir files;
    WritePicture(files / "a.png", 40, 30, "PNG");
    WritePicture(files / "b.png", 40, 30, "PNG");
    PreviewSession session({files / "a.png", files / "b.png"});
    ImageViewerWindow* viewer = OpenViewer(session, 0);
    ASSERT_NE(viewer, nullptr);
    session.host->asked.clear();  // the first-start notice

    session.host->answers = {kButtonNo};
    QTest::keyClick(viewer, Qt::Key_Delete);
    ASSERT_EQ(session.host->asked.size(), 1u);
    EXPECT_EQ(session.host->asked[0].buttons, kButtonsYesNo);
    EXPECT_TRUE(std::filesystem::exists(files / "a.png")) << "the answer No keeps the file";

    session.host->answers = {kButtonYes};
    ClickTool(viewer, "按钮删除");
    EXPECT_FALSE(std::filesystem::exists(files / "a.png"));
    EXPECT_TRUE(std::filesystem::exists(session.dir / "home/.local/share/Trash/files/a.png"))
        << "in the trash";
    EXPECT_EQ(session.window->ListModel().RowCount(), 1);
    EXPECT_TRUE(viewer->windowTitle().contains(QStringLiteral("b.png"))) << "the next picture is shown";
}
