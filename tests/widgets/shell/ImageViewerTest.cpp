// The image viewer as the user meets it: pictures fitted and zoomed, the walk through the list's
// picture rows, saved copies in the format their names ask for, and deleting to the trash.

#include "PreviewKit.h"

#include "browser/list/FileListModel.h"
#include "shell/ui/preview/ImageViewerWindow.h"
#include "shell/ui/preview/ItemPreview.h"
#include "support/FifoWatchdog.h"
#include "support/NoPermissionOverride.h"
#include "support/widgets/FileDialogAnswer.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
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

// The name proposed, the type 文件类型 shows and the file written agree: the copy of a PNG is
// proposed as PNG; another type chosen renames the proposal; a name typed without an extension
// gets the chosen type's, and the file is in that format (the default Bmp where the type takes
// every file); an extension typed is the format asked for.
TEST(ImageViewer, TheChosenTypeDecidesTheExtensionAndTheFormat)
{
    TempDir files;
    WritePicture(files / "p.png", 80, 60, "PNG");
    PreviewSession session({files / "p.png"});
    ImageViewerWindow* viewer = OpenViewer(session, 0);
    ASSERT_NE(viewer, nullptr);
    const struct {
        const char* type;  // chosen in 文件类型 (empty: as proposed)
        QString nameAfterChoice;
        QString typed;
        const char* written;
        QByteArray format;
    } cases[] = {
        {"", QStringLiteral("p - 副本.png"), QStringLiteral("p - 副本.png"), "p - 副本.png", "png"},
        {"流式网络高级位图 Png", QStringLiteral("p - 副本.png"), QStringLiteral("pic2"), "pic2.png", "png"},
        {"标准位图 Bmp", QStringLiteral("p - 副本.bmp"), QStringLiteral("pic3"), "pic3.bmp", "bmp"},
        {"有损压缩平台无关 Jpg", QStringLiteral("p - 副本.jpg"), QStringLiteral("pic4"), "pic4.jpg", "jpeg"},
        {"有损压缩平台无关 Jpg", QStringLiteral("p - 副本.jpg"), QStringLiteral("pic5.gif"), "pic5.gif",
         "gif"},
        {"全部文件", QStringLiteral("p - 副本.png"), QStringLiteral("pic6"), "pic6.Bmp", "bmp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        QString proposed;
        QString typeShown;
        QString nameAfterChoice;
        WhenModalOpens([&](QWidget* modal) {
            auto* box = modal->findChild<QLineEdit*>(QStringLiteral("编辑框文件夹"));
            auto* types = modal->findChild<QComboBox*>(QStringLiteral("组合框文件类型"));
            proposed = box->text();
            typeShown = types->currentText();
            if (*c.type)
                types->setCurrentIndex(types->findText(QString::fromUtf8(c.type)));
            nameAfterChoice = box->text();
            box->setText(c.typed);
            QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
        });
        QTest::keyClick(viewer, Qt::Key_L);
        EXPECT_EQ(proposed, QStringLiteral("p - 副本.png"));
        EXPECT_EQ(typeShown, QStringLiteral("流式网络高级位图 Png"));
        EXPECT_EQ(nameAfterChoice, c.nameAfterChoice);
        const std::filesystem::path written = files / c.written;
        ASSERT_TRUE(std::filesystem::exists(written));
        QFile file(QString::fromStdString(written.string()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QImageReader::imageFormat(&file), c.format) << "by its content";
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.path()), {}), 7) << "nothing else";
}

// A FIFO named like a picture among the rows is never opened for reading: the viewer says why
// it shows nothing (the watchdog releases a reader that waits, and the test fails).
TEST(ImageViewer, AFifoRowIsNotReadAndSaysWhy)
{
    TempDir files;
    WritePicture(files / "a.png", 80, 60, "PNG");
    FifoWatchdog fifo((files / "b.png").string());
    ASSERT_TRUE(fifo.Made());
    PreviewSession session({files / "a.png", files / "b.png"});
    ImageViewerWindow* viewer = OpenViewer(session, 1);
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(fifo.Fired()) << "a reader waited on the FIFO";
    auto* box = viewer->findChild<QLabel*>(QStringLiteral("图片框"));
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("不能显示："))) << box->text().toStdString();
    // The next picture shows as ever.
    viewer->ShowImage((files / "a.png").string(), Text::FromFsName((files / "a.png").string()));
    EXPECT_FALSE(box->pixmap().isNull());
    EXPECT_FALSE(fifo.Fired());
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

// The viewer shares its placement with the text reader and the regex assistant: opened after one
// of them stored a much smaller size, every button of its toolbar still shows inside it.
// ZB_SCREENSHOT_DIR=<folder> keeps a picture.
TEST(ImageViewer, ASmallerSharedSizeStillShowsEveryControl)
{
    TempDir files;
    WritePicture(files / "p.png", 80, 60, "PNG");
    PreviewSession session({files / "p.png"});
    session.store->SetSection("主界面.尺寸"_t);
    session.store->SetNumber("位置"_t, 0);
    session.store->SetNumber("宽度"_t, 300);
    session.store->SetNumber("高度"_t, 200);
    session.ClickRow(0);
    session.window->Preview().ShowItemPreview(true);
    ImageViewerWindow* viewer = session.window->Preview().ImageViewer();
    ASSERT_NE(viewer, nullptr);
    QApplication::processEvents();
    auto* toolbar = viewer->findChild<QToolBar*>(QStringLiteral("工具条"));
    const QRect client = viewer->rect();
    for (QAction* action : toolbar->actions()) {
        if (action->isSeparator())
            continue;
        QWidget* button = toolbar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisible()) << action->objectName().toStdString();
        EXPECT_TRUE(client.contains(QRect(button->mapTo(viewer, QPoint(0, 0)), button->size())))
            << action->objectName().toStdString();
    }
    EXPECT_GT(viewer->centralWidget()->height(), 0);
    if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"))
        viewer->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/image-viewer-small.png"));
}
