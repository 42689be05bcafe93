// The columns 分割, 合并, 图片 and 路径 driven through the main window: the function tree, the
// panels' controls and the execute toolbar, with the files on disk and the list checked after.

#include "MainWindowSession.h"
#include "support/widgets/ChooseFunctionItem.h"
#include "support/widgets/ExecuteToolbarClicks.h"

#include "batch/cipher/FileCipher.h"
#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "panels/ui/FunctionPanel.h"
#include "panels/ui/ImagePanel.h"
#include "panels/ui/ImagePreviewWindow.h"
#include "panels/ui/SchemeBar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> NamesInOrder(const FileListModel& model)
{
    std::vector<std::string> names;
    for (int row = 0; row < model.RowCount(); ++row)
        if (model.CellText(row, kColumnName) != Text(".."))
            names.push_back(model.CellText(row, kColumnName).ToUtf8());
    return names;
}

class FileOpColumnsRoad : public testing::Test {
protected:
    void SetUp() override
    {
        folder = session.dir / "work";
        fs::create_directory(folder);
        source = std::string(95, '\0');
        for (std::size_t i = 0; i < source.size(); ++i)
            source[i] = static_cast<char>(i * 7);
        std::ofstream(folder / "in.bin", std::ios::binary) << source;
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(QString::fromStdString((folder / "x.png").string())));
        window().show();
        ASSERT_TRUE(
            WaitUntil([&] { return !window().Loader().IsLoading() && !session.host->asked.empty(); }));
        Load(folder, 2);
    }

    void Load(const fs::path& from, std::size_t rows)
    {
        window().Loader().StartLoad({Text::FromFsName(from.string())}, false);
        ASSERT_TRUE(WaitUntil(
            [&] { return !window().Loader().IsLoading() && NamesInOrder(model()).size() == rows; }));
    }

    MainWindow& window() { return *session.window; }
    const FileListModel& model() { return window().ListModel(); }
    FunctionPanel& panel() { return *window().Panel(); }
    template <typename T>
    T* Control(const char* name)
    {
        T* control = panel().CurrentPanel()->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Tick(const char* name)
    {
        auto* box = Control<QAbstractButton>(name);
        ASSERT_TRUE(box->isEnabled()) << name;
        QTest::mouseClick(box, Qt::LeftButton);
    }
    void Type(const char* name, const QString& text)
    {
        QWidget* box = Control<QWidget>(name);
        if (auto* line = qobject_cast<QLineEdit*>(box))
            line->clear();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
            plain->clear();
        TypeText(box, text);
    }

    // The run then works on that row alone.
    void SelectOnly(const char* name)
    {
        auto* list = Child<QAbstractItemView>(window(), "列表框");
        list->selectionModel()->clearSelection();
        for (int row = 0; row < model().RowCount(); ++row)
            if (model().CellText(row, kColumnName) == Text::FromUtf8(name))
                list->selectionModel()->select(list->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    void ClickToolbar(const char* action) { ClickToolbarAndWait(window(), action); }

    MainWindowSession session;
    fs::path folder;
    std::string source;
};

QRect InClient(const MainWindow& window, const QWidget* widget)
{
    const QWidget* client = Child<QWidget>(window, "客户区");
    return QRect(widget->mapTo(client, QPoint(0, 0)), widget->size());
}

}  // namespace

// At the first-start size every control of these panels lies inside the shown panel, and no label
// or button is cut. ZB_SCREENSHOT_DIR, when set, receives a picture of the window per column.
TEST_F(FileOpColumnsRoad, EveryControlOfThePanelsIsWhole)
{
    window().resize(960, 640);
    struct Case {
        int item;
        ColumnId column;
        const char* file;
    };
    for (const Case& c :
         {Case{22, ColumnId::Split, "split.png"}, Case{23, ColumnId::Merge, "merge.png"},
          Case{18, ColumnId::Image, "image.png"}, Case{24, ColumnId::PathTransfer, "path.png"},
          Case{27, ColumnId::Cipher, "cipher.png"}}) {
        ChooseTreeItem(window(), c.item);
        ASSERT_EQ(panel().CurrentPanel()->Column(), c.column);
        QCoreApplication::processEvents();
        QWidget* shownPanel = panel().CurrentPanel();
        const QRect shown = InClient(window(), shownPanel) & InClient(window(), window().Panel()) &
                            Child<QWidget>(window(), "客户区")->rect();
        for (QWidget* control : shownPanel->findChildren<QWidget*>()) {
            const std::string name = control->objectName().toStdString();
            if (name.empty() || name.starts_with("qt_") || !control->isVisibleTo(shownPanel))
                continue;
            EXPECT_TRUE(shown.contains(InClient(window(), control)))
                << c.file << ": " << name << " lies outside";
            if (qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control)) {
                EXPECT_GE(control->width(), control->sizeHint().width())
                    << c.file << ": " << name << " is clipped";
            }
        }
        if (const char* dir = std::getenv("ZB_SCREENSHOT_DIR"))
            window().grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') +
                                 QString::fromLatin1(c.file));
    }
}

TEST_F(FileOpColumnsRoad, SplitIntoPartsThenMergeThemAndUndoTheMerge)
{
    ChooseTreeItem(window(), 22);  // 分割
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::Split);
    Control<QComboBox>("组合框类型")->setCurrentIndex(1);  // 按字节
    Type("编辑框数", QStringLiteral("10"));
    Tick("选择框路径");
    Type("编辑框路径", QString::fromStdString((folder / "parts" / "in_*.bin").string()));
    Tick("选择框输出");
    SelectOnly("in.bin");
    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作执行"));

    const std::vector<std::string> parts = {"in_01.bin", "in_02.bin", "in_03.bin", "in_04.bin", "in_05.bin",
                                            "in_06.bin", "in_07.bin", "in_08.bin", "in_09.bin", "in_10.bin"};
    EXPECT_EQ(NamesInOrder(model()), parts) << "输出分割子列表 lists the parts in order";
    for (const std::string& part : parts)
        EXPECT_EQ(fs::file_size(folder / "parts" / part), part == "in_10.bin" ? 5u : 10u) << part;

    ChooseTreeItem(window(), 23);  // 合并
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::Merge);
    Tick("单选框全部");
    Tick("选择框路径");
    Type("编辑框路径", QString::fromStdString((folder / "merged.bin").string()));
    Tick("选择框删除");
    Child<QAbstractItemView>(window(), "列表框")->selectionModel()->clearSelection();
    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作执行"));
    EXPECT_EQ(ReadAll(folder / "merged.bin"), source);
    for (const auto& entry : fs::directory_iterator(folder / "parts"))
        EXPECT_TRUE(entry.path().filename().string().starts_with(".zb-kept-"))
            << "only the hidden items kept for undo stay: " << entry.path();

    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作撤销"));
    EXPECT_FALSE(fs::exists(folder / "merged.bin"));
    std::string joined;
    for (const std::string& part : parts)
        joined += ReadAll(folder / "parts" / part);
    EXPECT_EQ(joined, source) << "the parts come back byte for byte";
    EXPECT_EQ(NamesInOrder(model()), parts);
}

// The two ways a split could write over what it must keep: every part at one existing path, and a
// part at the source. The run refuses before writing; a split that deletes its source is undone
// with the source back as itself.
TEST_F(FileOpColumnsRoad, ASplitNeverWritesOverItsOwnPartsOrSourceAndUndoGivesTheSourceBack)
{
    std::ofstream(folder / "old", std::ios::binary) << "old";
    const auto facts = [&](const char* name) {
        struct stat st {};
        ::lstat((folder / name).c_str(), &st);
        return std::to_string(st.st_ino) + " " + std::to_string(st.st_mode) + " " +
               std::to_string(st.st_mtim.tv_nsec) + " " + ReadAll(folder / name);
    };
    const std::string oldBefore = facts("old");
    const std::string sourceBefore = facts("in.bin");
    ChooseTreeItem(window(), 22);                          // 分割
    Control<QComboBox>("组合框类型")->setCurrentIndex(1);  // 按字节
    Type("编辑框数", QStringLiteral("40"));
    Tick("选择框路径");
    Tick("选择框删除");
    for (const char* target : {"old", "in.bin"}) {
        SCOPED_TRACE(target);
        Type("编辑框路径", QString::fromStdString((folder / target).string()));
        SelectOnly("in.bin");
        std::string summary;
        WhenModalOpens([&](QWidget* dialog) {
            summary = DialogTexts(dialog);
            dialog->close();
        });
        ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作执行"));
        EXPECT_NE(summary.find((folder / "in.bin").string() + "（分割出的各份文件路径相同）"),
                  std::string::npos)
            << summary;
        EXPECT_EQ(facts("old"), oldBefore);
        EXPECT_EQ(facts("in.bin"), sourceBefore);
    }

    Type("编辑框路径", QString::fromStdString((folder / "in_*.bin").string()));
    SelectOnly("in.bin");
    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作执行"));
    ASSERT_FALSE(fs::exists(folder / "in.bin"));
    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作撤销"));
    EXPECT_EQ(facts("in.bin"), sourceBefore) << "the source is back as itself";
    EXPECT_FALSE(fs::exists(folder / "in_1.bin"));
    EXPECT_EQ(facts("old"), oldBefore);
}

TEST_F(FileOpColumnsRoad, PicturePreviewThenHalfSizeUnderANameWithTheSize)
{
    ChooseTreeItem(window(), 18);  // 图片
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::Image);
    auto* list = Child<QAbstractItemView>(window(), "列表框");
    for (int row = 0; row < model().RowCount(); ++row)
        if (model().CellText(row, kColumnName) == Text("x.png"))
            list->setCurrentIndex(list->model()->index(row, 0));
    QTest::mouseClick(Control<QPushButton>("按钮预览"), Qt::LeftButton);
    auto* imagePanel = static_cast<ImagePanel*>(panel().CurrentPanel());
    ASSERT_NE(imagePanel->PreviewWindow(), nullptr);
    EXPECT_EQ(imagePanel->PreviewWindow()->windowTitle(),
              QStringLiteral("原尺寸：640x480 新尺寸320x240┊x_320 × 240.png"));
    imagePanel->PreviewWindow()->close();

    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作执行"));
    const fs::path made = folder / "x_320 × 240.png";
    ASSERT_TRUE(fs::exists(made));
    EXPECT_EQ(QImage(QString::fromStdString(made.string())).size(), QSize(320, 240));
    EXPECT_EQ(QImage(QString::fromStdString((folder / "x.png").string())).size(), QSize(640, 480));
    EXPECT_EQ(ReadAll(folder / "in.bin"), source) << "a file that is no picture is not touched";
}

TEST_F(FileOpColumnsRoad, PathPanelMovesByItsLinesAndUndoMovesBack)
{
    ChooseTreeItem(window(), 24);  // 路径
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::PathTransfer);
    Type("编辑框源路径", QString::fromStdString((folder / "in.bin").string()));
    Type("编辑框目标路径", QString::fromStdString((folder / "moved" / "out.bin").string()));
    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作执行"));
    EXPECT_FALSE(fs::exists(folder / "in.bin"));
    EXPECT_EQ(ReadAll(folder / "moved" / "out.bin"), source);
    EXPECT_EQ(NamesInOrder(model()), std::vector<std::string>{"out.bin"});
    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作撤销"));
    EXPECT_EQ(ReadAll(folder / "in.bin"), source);
    EXPECT_FALSE(fs::exists(folder / "moved"));
}

// 密钥 through the window: the key typed on the panel encrypts the file; after the program is
// closed and started again no byte of the key is in the ini file (settings text or schemes).
TEST_F(FileOpColumnsRoad, CipherKeyEncryptsAndIsKeptNowhere)
{
    ChooseTreeItem(window(), 27);  // 密钥
    ASSERT_EQ(panel().CurrentPanel()->Column(), ColumnId::Cipher);
    const QString key = QStringLiteral("q7Zk3secretKEY");
    Type("编辑框密文", key);
    SelectOnly("in.bin");
    ASSERT_NO_FATAL_FAILURE(ClickToolbar("动作执行"));
    EXPECT_EQ(ReadAll(folder / "in.bin"), DesEncrypt(source, Text::FromQString(key)));

    panel().findChild<QLineEdit*>(QStringLiteral("编辑框名称"))->setText(QStringLiteral("加密"));
    panel().Schemes().Add();
    panel().CopyColumnSettingsText();
    EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(key));
    session.Restart();
    EXPECT_EQ(ReadAll(session.dir / "z.ini").find(key.toStdString()), std::string::npos);
    EXPECT_EQ(session.IniValue("栏目"_t, "密钥"_t), "真|*|0|*||*|真|*|真|*|真"_t);
    EXPECT_EQ(session.IniValue("方案"_t, "密钥1数据"_t), "真|*|0|*||*|真|*|真|*|真"_t);
}
