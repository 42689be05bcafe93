// Names that are not valid UTF-8 (GBK names unpacked from Windows archives) through the main
// window: the tree opens such a folder, the list shows its file decoded from GBK, 常用 renames it
// and undo gives its bytes back. Beside them lie a folder and a file literally named like their
// lossy texts ("?" where a byte does not convert); the program never touches those strangers.

#include "MainWindowSession.h"
#include "support/widgets/ChooseFunctionItem.h"
#include "support/widgets/ExecuteToolbarClicks.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/tree/DirectoryTreeWindow.h"
#include "browser/ui/tree/TreeViewDriver.h"
#include "core/RunState.h"
#include "panels/ui/FunctionPanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every item below root by the bytes of its relative path: its content, or "<folder>".
std::map<std::string, std::string> TreePicture(const fs::path& root)
{
    std::map<std::string, std::string> picture;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string content = "<folder>";
        if (!entry.is_directory()) {
            std::ifstream in(entry.path(), std::ios::binary);
            content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        picture[fs::relative(entry.path(), root).string()] = content;
    }
    return picture;
}

// The picture without the items below `folder` (a relative path).
std::map<std::string, std::string> Outside(std::map<std::string, std::string> picture,
                                           const std::string& folder)
{
    std::erase_if(picture, [&](const auto& item) { return item.first.rfind(folder + "/", 0) == 0; });
    return picture;
}

// The list's rows other than "..".
std::vector<int> FileRows(const FileListModel& model)
{
    std::vector<int> rows;
    for (int row = 0; row < model.RowCount(); ++row)
        if (model.CellText(row, kColumnName) != Text(".."))
            rows.push_back(row);
    return rows;
}

// A click on a tree item's caption, as the mouse gives it, once the view has laid the item out.
// The item's rectangle is as wide as the tree's column, which a long caption elsewhere (another
// program's mount among the drives) makes wider than the view: the click stays inside the view.
void ClickTreeItem(QTreeWidget* tree, QTreeWidgetItem* item)
{
    tree->scrollToItem(item);
    QPoint at;
    ASSERT_TRUE(WaitUntil([&] {
        const QRect rect = tree->visualItemRect(item).intersected(tree->viewport()->rect());
        at = QPoint(rect.left() + rect.width() * 7 / 10, rect.center().y());
        return !rect.isEmpty() && tree->itemAt(at) == item;
    }));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Closes every modal window that opens while it lives (a failure summary would wait for the user)
// and counts them.
class ModalCloser {
public:
    ModalCloser()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++closed;
                modal->close();
            }
        });
        timer_.start(5);
    }
    int closed = 0;

private:
    QTimer timer_;
};

}  // namespace

TEST(NamesNotUtf8Road, TheTreeOpensTheFolderAndARenameComesBackByTheBytes)
{
    MainWindowSession session;
    const fs::path work = session.dir / "home/work";
    const std::string gbkFile = "\xb3\xa3\xd3\xc3.txt";  // "常用.txt" in GBK
    const std::string gbkFolder = "\xce\xc4\xbc\xfe";    // "文件" in GBK
    const std::string strangerFile = Text::FromFsName(gbkFile).ToFsName();
    const std::string strangerFolder = Text::FromFsName(gbkFolder).ToFsName();
    Write(work / gbkFolder / gbkFile, "the real file");
    Write(work / strangerFolder / strangerFile, "a stranger inside");
    Write(work / strangerFile, "a stranger beside");
    const auto before = TreePicture(work);

    MainWindow& window = *session.window;
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading() && !session.host->asked.empty(); }));

    // Go to the folder by its typed path, open its node, and click the GBK folder's node.
    auto* pathBox = Child<QLineEdit>(window, "编辑框路径");
    pathBox->setText(QString::fromStdString(work.string()));
    QTest::keyClick(pathBox, Qt::Key_Return);
    FileListModel& list = window.ListModel();
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading() && FileRows(list).size() == 3; }));
    TreeViewDriver& driver = window.DirectoryTree()->Driver();
    QTreeWidget* tree = window.DirectoryTree()->TreeControl();
    const int workNode = driver.GetSelectedItem();
    ASSERT_EQ(window.DirectoryTree()->Model().TreeNodePath(workNode), Text::FromFsName(work.string()));
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Right);  // opens the node
    ASSERT_TRUE(WaitUntil([&] { return driver.GetChildItems(workNode).size() == 2; }));
    const std::vector<int> children = driver.GetChildItems(workNode);
    DirectoryTreeNodes& nodes = window.DirectoryTree()->Nodes();
    const int gbkNode = nodes.NameOf(children[0]) == gbkFolder ? children[0] : children[1];
    ASSERT_EQ(nodes.NameOf(gbkNode), gbkFolder);
    EXPECT_EQ(driver.GetItemText(gbkNode), "文件"_t) << "the GBK name shows decoded, unlike the stranger";
    ClickTreeItem(tree, driver.ItemOf(gbkNode));

    ASSERT_TRUE(WaitUntil([&] {
        return !window.Loader().IsLoading() && FileRows(list).size() == 1 &&
               list.RowFsFolder(FileRows(list)[0]) == (work / gbkFolder).string();
    })) << "the ticked folder lists its own file, not the stranger's; the tree is at "
        << window.DirectoryTree()->Model().TreeNodePath(driver.GetSelectedItem()).ToUtf8();
    const int row = FileRows(list)[0];
    EXPECT_EQ(list.RowFsName(row), gbkFile);
    EXPECT_EQ(list.CellText(row, kColumnName), "常用.txt"_t) << "shown decoded from its GBK bytes";

    ModalCloser failureSummaries;
    // 常用 with a new main name: previewed, then executed by the toolbar's button.
    ChooseTreeItem(window, 1);
    ASSERT_NE(window.Panel(), nullptr);
    FunctionPanel& panel = *window.Panel();
    ASSERT_EQ(panel.CurrentPanel()->Column(), ColumnId::Common);
    auto* mode = panel.CurrentPanel()->findChild<QComboBox*>(QStringLiteral("组合框主名"));
    auto* mainName = panel.CurrentPanel()->findChild<QPlainTextEdit*>(QStringLiteral("编辑框新主名"));
    ASSERT_TRUE(mode && mainName);
    QTest::keyClick(mode, Qt::Key_Home);
    QTest::keyClick(mode, Qt::Key_Down);  // template + number
    ASSERT_EQ(mode->currentIndex(), 1);
    QTest::keyClick(mainName, Qt::Key_A, Qt::ControlModifier);
    TypeText(mainName, QStringLiteral("新名"));
    ASSERT_TRUE(WaitUntil(
        [&] { return list.CellText(row, kColumnPreview).ToUtf8().find("新名") != std::string::npos; }));
    const std::string newName = list.CellText(row, kColumnPreview).ToUtf8();

    ClickToolbarButton(panel, "动作执行");
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().Run().batchRunning; }));
    auto after = TreePicture(work);
    EXPECT_EQ(Outside(after, gbkFolder), Outside(before, gbkFolder)) << "the strangers are untouched";
    EXPECT_EQ(after.count(gbkFolder + "/" + newName), 1u) << "the GBK file has its new name";
    EXPECT_EQ(after[gbkFolder + "/" + newName], "the real file");
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(list.CellText(row, kColumnPreview), "√"_t);
    EXPECT_EQ(failureSummaries.closed, 0) << "no row failed";

    ClickToolbarButton(panel, "动作撤销");
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().Run().batchRunning; }));
    EXPECT_EQ(TreePicture(work), before) << "undo gives the exact bytes back";
    EXPECT_EQ(failureSummaries.closed, 0);
    ASSERT_EQ(FileRows(list).size(), 1u);
    EXPECT_EQ(list.RowFsPath(FileRows(list)[0]), (work / gbkFolder / gbkFile).string())
        << "the row lists it again";
}
