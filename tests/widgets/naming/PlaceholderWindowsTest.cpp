// The popup tree that the panels' placeholder buttons open, and the manager window 元符设置 with
// its parameter grid, over a store loaded with the default definitions.

#include "core/config/ConfigStore.h"
#include "core/services/Messages.h"
#include "naming/rules/RenameEngine.h"
#include "naming/store/PlaceholderPersistence.h"
#include "naming/store/PlaceholderRoots.h"
#include "naming/store/ReferenceDelimiters.h"
#include "naming/ui/PlaceholderManagerWindow.h"
#include "naming/ui/PlaceholderPopupTree.h"
#include "support/TempDir.h"
#include "support/widgets/PlaceholderTreeAndGridClicks.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// Answers every box with OK and keeps its text.
class AnsweringHost : public UiHost {
public:
    AnsweringHost() { InstallUiHost(this); }
    ~AnsweringHost() override { InstallUiHost(nullptr); }
    int ShowMessage(const Text& text, int, const Text&) override
    {
        asked.push_back(text);
        return kButtonOk;
    }
    void ShowStatus(const Text&) override {}
    std::vector<Text> asked;
};

struct DefaultStore {
    PlaceholderStore store;
    DefaultStore()
    {
        ConfigStore empty;
        empty.Open(Text("/nonexistent/unused.ini"), 1);
        PersistPlaceholderStore(store, empty, 0);
        SetDelimiters({});
    }
    ~DefaultStore() { SetDelimiters({}); }
};

}  // namespace

TEST(PlaceholderPopupTree, PickedNamesGoIntoTheEditBoxAtTheCaretWithTheCurrentDelimiters)
{
    DefaultStore defaults;
    QWidget window;
    window.resize(600, 500);
    auto* edit = new QLineEdit(QStringLiteral("ab-c"), &window);
    edit->setGeometry(10, 450, 200, 24);
    auto* tree = new PlaceholderPopupTree(defaults.store, &window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    edit->setCursorPosition(2);
    tree->ShowFor(QPoint(10, 450), edit);
    EXPECT_TRUE(tree->isVisible());
    EXPECT_EQ(tree->geometry().bottom() + 1, 450) << "the tree's bottom at the button's top";
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("全部元符"));
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 8);
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->child(0)->text(0), QStringLiteral("名称Sha1"));

    ClickItem(tree, "主名");
    EXPECT_EQ(edit->text(), QStringLiteral("ab[主名]-c"));

    // The arrow keys move without inserting; a category inserts nothing.
    QTest::keyClick(tree, Qt::Key_Down);
    ClickItem(tree, "文件名称");
    EXPECT_EQ(edit->text(), QStringLiteral("ab[主名]-c"));

    SetDelimiters({"【"_t, "】"_t});
    edit->setSelection(0, 2);
    ClickItem(tree, "主名");
    EXPECT_EQ(edit->text(), QStringLiteral("【主名】[主名]-c")) << "the selection is replaced";
    EXPECT_TRUE(tree->isVisible()) << "the tree stays after an insertion";

    // Clicking the selected name again inserts nothing; a double-click does.
    edit->setCursorPosition(0);
    ClickItem(tree, "主名", true);
    EXPECT_EQ(edit->text(), QStringLiteral("【主名】【主名】[主名]-c"));

    // A derived placeholder made since shows after "全部元符" is picked.
    PlaceholderDefinition copy = defaults.store.Definition(root_slot::kMainName, 0);
    copy[0] = "主名2"_t;
    defaults.store.AddDefinition(root_slot::kMainName, copy);
    ClickItem(tree, "全部元符");
    QCoreApplication::processEvents();
    EXPECT_NE(ItemNamed(tree, "主名2"), nullptr);

    edit->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tree->isVisible()) << "hidden when it loses the focus";
}

TEST(PlaceholderManager, AddEditDeleteAndCloseWriteTheStore)
{
    DefaultStore defaults;
    AnsweringHost host;
    TempDir dir;
    ConfigStore config;
    config.Open(Text::FromFsName((dir / "z.ini").string()), 0);
    PlaceholderStore& store = defaults.store;
    const TagEngine tags;
    RenameEngine engine(store, tags);

    auto* window = new PlaceholderManagerWindow(store, config);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* tree = window->findChild<QTreeWidget*>(QStringLiteral("树型框元符"));
    auto* grid = window->findChild<QTableWidget*>(QStringLiteral("表"));
    ASSERT_TRUE(tree && grid);
    const auto action = [window](const char* name) {
        auto* a = window->findChild<QAction*>(QString::fromUtf8(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    };

    // A category shows its description only.
    ClickItem(tree, "数值数量");
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("与数量、数值有关的一些功能"));

    // Adding from the root 编号 makes 编号2, then 编号3, with the root's parameters.
    ClickItem(tree, "编号");
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("编号"));
    EXPECT_EQ(grid->item(4, 0)->text(), QStringLiteral("初始"));
    action("添加新元符")->trigger();
    action("添加新元符")->trigger();
    ASSERT_EQ(store.DefinitionCount(root_slot::kNumbering), 3);
    EXPECT_EQ(store.Definition(root_slot::kNumbering, 1)[0], "编号2"_t);
    EXPECT_EQ(store.Definition(root_slot::kNumbering, 2)[0], "编号3"_t);
    EXPECT_EQ(store.Definition(root_slot::kNumbering, 1)[3], Text("1"));
    EXPECT_EQ(ItemNamed(tree, "编号")->childCount(), 2);

    // The grid: a typed number is stored as typed, a boolean flips without an editor, the root's
    // name cannot be edited.
    ClickItem(tree, "编号2");
    TypeIntoCell(grid, 4, "007");  // 初始
    EXPECT_EQ(store.Definition(root_slot::kNumbering, 1)[3], Text("007"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid->item(4, 1)->text() == QStringLiteral("7"); }))
        << "shown normalised";
    const QRect boolCell = grid->visualItemRect(grid->item(2, 1));  // 数字, "真"
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      boolCell.center());  // a double-click's first click
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, boolCell.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(store.Definition(root_slot::kNumbering, 1)[1], "假"_t);
    EXPECT_FALSE(grid->item(2, 1)->flags() & Qt::ItemIsEditable) << "a boolean opens no editor";
    ClickItem(tree, "编号");
    EXPECT_FALSE(grid->item(1, 1)->flags() & Qt::ItemIsEditable);

    // A parameter changed in the grid changes the next expansion.
    const RowPath path(Text("/tmp/ab.txt"));
    EXPECT_EQ(engine.ExpandPlaceholders("[主名]"_t, path), Text("ab"));
    ClickItem(tree, "主名");
    TypeIntoCell(grid, 2, "2");  // 大小写
    EXPECT_EQ(engine.ExpandPlaceholders("[主名]"_t, path), Text("AB"));

    // Delete 编号2: 编号3 becomes definition 2 and keeps its item.
    ClickItem(tree, "编号2");
    action("删除元符")->trigger();
    EXPECT_EQ(host.asked.back(), "确定要删除当前元符【编号2】吗？"_t);
    ASSERT_EQ(store.DefinitionCount(root_slot::kNumbering), 2);
    EXPECT_EQ(store.Definition(root_slot::kNumbering, 1)[0], "编号3"_t);
    ClickItem(tree, "编号3");
    EXPECT_EQ(grid->item(1, 1)->text(), QStringLiteral("编号3"));

    // Copy and paste travel as text; the reference copies with the delimiters.
    action("复制元符")->trigger();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QStringLiteral("编号3|*|真|*|真|*|1"))) << copied.toStdString();
    action("粘贴元符")->trigger();
    EXPECT_EQ(store.DefinitionCount(root_slot::kNumbering), 3);
    EXPECT_EQ(store.Definition(root_slot::kNumbering, 2)[0], "编号3"_t);
    action("复制元符名称")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("[编号3]"));

    window->close();  // deletes itself and writes the store
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const Text row = config.ReadValue("元符"_t, "编号"_t);
    EXPECT_NE(row.find("|nr|"_t + "编号3|*|真"_t), Text::npos) << row.ToUtf8();
    EXPECT_NE(config.ReadValue("元符"_t, "主名"_t).find(Text("|*|2")), Text::npos);
}
