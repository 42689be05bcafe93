// The name columns 删除, 插入, 清除, 转换, 列表, 曲目, 时间 and 提取 on the main road: a folder of fixture
// files is loaded, the column is chosen in the function tree, its panel is set through its
// controls, the automatic preview fills 预览, 执行 renames the files on disk exactly as previewed
// and marks every row √, and 撤销 gives every item back as it was.

#include "MainWindowSession.h"
#include "support/widgets/ChooseFunctionItem.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "panels/ui/FunctionPanel.h"
#include "support/ItemFacts.h"
#include "support/TempDir.h"

#include "naming/store/ReferenceDelimiters.h"
#include "support/ProgramPlaceholders.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

std::string Gbk(const char* utf8)
{
    return Text::FromUtf8(utf8).bytes();
}

// An MP3 file that is only an ID3v1 tag: title, artist and album in GBK.
std::string Id3v1Only(const char* title, const char* artist)
{
    std::string tag = "TAG";
    for (const char* field : {title, artist, ""}) {
        std::string bytes = Gbk(field);
        bytes.resize(30, '\0');
        tag += bytes;
    }
    tag += std::string(4, '\0') + std::string(30, '\0');  // year, comment
    tag += static_cast<char>(255);                        // no genre
    return tag;
}

// Sets the modification time to a local date and time.
void SetModified(const fs::path& path, int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    const struct timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// name -> preview of every row but "..".
std::map<std::string, std::string> Rows(const FileListModel& model)
{
    std::map<std::string, std::string> rows;
    for (int row = 0; row < model.RowCount(); ++row) {
        const std::string name = model.CellText(row, kColumnName).ToUtf8();
        if (name != "..")
            rows[name] = model.CellText(row, kColumnPreview).ToUtf8();
    }
    return rows;
}

struct Road {
    MainWindow& window;
    QWidget* Panel() const { return window.Panel()->CurrentPanel(); }
    template <typename T = QWidget>
    T* Get(const char* name) const
    {
        T* control = Panel()->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Type(const char* box, const char* utf8) const
    {
        auto* edit = Get<QLineEdit>(box);
        edit->setFocus();
        QTest::keySequence(edit, QKeySequence::SelectAll);
        TypeText(edit, QString::fromUtf8(utf8));
    }
    void TypeLines(const char* box, const char* utf8) const
    {
        auto* edit = Get<QPlainTextEdit>(box);
        ASSERT_TRUE(edit->isEnabled()) << box;
        edit->setFocus();
        QTest::keySequence(edit, QKeySequence::SelectAll);
        TypeText(edit, QString::fromUtf8(utf8));
    }
    void Click(const char* name) const { QTest::mouseClick(Get<QAbstractButton>(name), Qt::LeftButton); }
    void Choose(const char* box, int item) const
    {
        auto* combo = Get<QComboBox>(box);
        combo->setFocus();
        while (combo->currentIndex() != item) {
            const int before = combo->currentIndex();
            QTest::keyClick(combo, before < item ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_NE(combo->currentIndex(), before) << box;
        }
    }
    // Ticks an item of a check list by its text: clicked to make it current, then Space.
    void TickListItem(const char* list, const char* utf8) const
    {
        auto* view = Get<QListWidget>(list);
        const QList<QListWidgetItem*> found = view->findItems(QString::fromUtf8(utf8), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << utf8;
        view->scrollToItem(found[0]);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(found[0]).center());
        QTest::keyClick(view, Qt::Key_Space);
        ASSERT_EQ(found[0]->checkState(), Qt::Checked) << utf8;
    }
};

struct RoadCase {
    const char* what;
    int treeItem;  // the column's item in the function tree, in tree order
    // Writes the fixture files into the folder (`dir` is the session's folder, for files kept
    // outside the list) and returns old name -> expected new name.
    std::function<std::map<std::string, std::string>(const fs::path& folder, const fs::path& dir)> fixture;
    std::function<void(const Road&, const fs::path& dir)> setPanel;
};

}  // namespace

TEST(NamePanelsRoad, ChosenPanelsPreviewExecuteAndUndo)
{
    const RoadCase cases[] = {
        {"删除", 4,
         [](const fs::path& folder, const fs::path&) {
             WriteFileBytes(folder / "张三-第一集.txt", "1");
             WriteFileBytes(folder / "李四-Ab-c.txt", "2");
             return std::map<std::string, std::string>{{"张三-第一集.txt", "张三.txt"},
                                                       {"李四-Ab-c.txt", "李四.txt"}};
         },
         [](const Road& r, const fs::path&) {
             r.Type("编辑框值", "-");    // the first, 顺序
             r.Choose("组合框方向", 1);  // 右边删除
             r.Click("选择框包括");
         }},
        {"删除", 4,
         [](const fs::path& folder, const fs::path&) {
             WriteFileBytes(folder / "一二三四五.txt", "1");
             WriteFileBytes(folder / "abcde.txt", "2");
             return std::map<std::string, std::string>{{"一二三四五.txt", "一二_五.txt"},
                                                       {"abcde.txt", "ab_e.txt"}};
         },
         [](const Road& r, const fs::path&) {
             r.Choose("组合框类型", 1);  // 指定位置
             r.Type("编辑框值", "2");
             r.Choose("组合框方向", 1);
             r.Click("选择框包括");  // off again: the anchor stays
             r.Type("编辑框数目", "2");
             r.Type("编辑框替换为", "_");
         }},
        {"插入", 5,
         [](const fs::path& folder, const fs::path&) {
             WriteFileBytes(folder / "ab.txt", "1");
             WriteFileBytes(folder / "cd.txt", "2");
             return std::map<std::string, std::string>{{"ab.txt", "a_甲b.txt"}, {"cd.txt", "c_甲d.txt"}};
         },
         [](const Road& r, const fs::path&) {
             r.Type("编辑框位置", "2");
             r.Type("编辑框字符串", "_甲");
         }},
        {"清除", 6,
         [](const fs::path& folder, const fs::path&) {
             WriteFileBytes(folder / "第1集a2.txt", "1");
             WriteFileBytes(folder / "３4b.txt", "2");
             return std::map<std::string, std::string>{{"第1集a2.txt", "第集a.txt"}, {"３4b.txt", "３b.txt"}};
         },
         [](const Road& r, const fs::path&) {
             r.Click("选择框预设集");
             r.TickListItem("列表框预设集", "半角数字");
         }},
        // Typing a set previews nothing (half a code would clear the wrong characters): the set
        // counts from the next click on its box.
        {"清除", 6,
         [](const fs::path& folder, const fs::path&) {
             WriteFileBytes(folder / "【新】歌曲.txt", "1");
             WriteFileBytes(folder / "x【1】.txt", "2");
             return std::map<std::string, std::string>{{"【新】歌曲.txt", "新歌曲.txt"},
                                                       {"x【1】.txt", "x1.txt"}};
         },
         [](const Road& r, const fs::path&) {
             r.Click("选择框预设集");  // off: the digits stay
             r.Click("选择框字符集");
             r.TypeLines("编辑框字符集", "【】");
             r.Click("选择框字符集");
             r.Click("选择框字符集");
         }},
        {"转换", 7,
         [](const fs::path& folder, const fs::path&) {
             WriteFileBytes(folder / "abc def.txt", "1");
             return std::map<std::string, std::string>{{"abc def.txt", "ABC DEF.txt"}};
         },
         [](const Road& r, const fs::path&) { r.Get<QComboBox>("组合框大小写")->setCurrentIndex(2); }},
        {"列表", 8,
         [](const fs::path& folder, const fs::path& dir) {
             WriteFileBytes(dir / "名单.txt", Gbk("第一\r\n第二\r\n"));
             WriteFileBytes(folder / "1.txt", "1");
             WriteFileBytes(folder / "2.txt", "2");
             return std::map<std::string, std::string>{{"1.txt", "第一.txt"}, {"2.txt", "第二.txt"}};
         },
         [](const Road& r, const fs::path& dir) {
             r.Click("单选框路径");
             r.Type("编辑框路径", (dir / "名单.txt").c_str());
         }},
        {"曲目", 9,
         [](const fs::path& folder, const fs::path&) {
             WriteFileBytes(folder / "01.mp3", Id3v1Only("月亮代表我的心", "邓丽君"));
             WriteFileBytes(folder / "02.mp3", Id3v1Only("童年", "罗大佑"));
             return std::map<std::string, std::string>{{"01.mp3", "邓丽君-月亮代表我的心.mp3"},
                                                       {"02.mp3", "罗大佑-童年.mp3"}};
         },
         [](const Road& r, const fs::path&) { r.Type("编辑框组合表达式", "<歌手>-<歌名>"); }},
        {"时间", 10,
         [](const fs::path& folder, const fs::path&) {
             WriteFileBytes(folder / "a.txt", "1");
             WriteFileBytes(folder / "b.txt", "2");
             SetModified(folder / "a.txt", 2020, 1, 2, 3, 4, 5);
             SetModified(folder / "b.txt", 2021, 11, 12, 13, 14, 15);
             return std::map<std::string, std::string>{{"a.txt", "2020年01月02日 03时.txt"},
                                                       {"b.txt", "2021年11月12日 13时.txt"}};
         },
         [](const Road& r, const fs::path&) {
             r.Get<QComboBox>("组合框对象")->setCurrentIndex(2);  // 修改时间
             r.Type("编辑框表达式", "");
             for (const char* button : {"按钮年元素", "按钮年", "按钮月元素", "按钮月", "按钮日元素",
                                        "按钮日", "按钮空格", "按钮时元素", "按钮时"})
                 r.Click(button);
         }},
        {"提取", 11,
         [](const fs::path& folder, const fs::path&) {
             WriteFileBytes(folder / "a.html", Gbk("<html><head><title>首页</title></head></html>"));
             WriteFileBytes(folder / "b.html", Gbk("<HTML><TITLE>关于我们</TITLE>"));
             return std::map<std::string, std::string>{{"a.html", "【首页】.html"},
                                                       {"b.html", "【关于我们】.html"}};
         },
         [](const Road& r, const fs::path&) {
             r.Click("选择框再组合");
             r.Type("编辑框再组合", "【?】");
         }},
    };

    MainWindowSession session;
    MainWindow& window = *session.window;
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading() && !session.host->asked.empty(); }));
    const Road road{window};
    int caseNumber = 0;
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = session.dir / ("work-" + std::to_string(++caseNumber));
        fs::create_directory(folder);
        const std::map<std::string, std::string> expected = c.fixture(folder, session.dir.path());
        const auto before = FolderFacts(folder);
        window.Loader().StartLoad({Text::FromFsName(folder.string())}, false);
        ASSERT_TRUE(WaitUntil([&] {
            return !window.Loader().IsLoading() && Rows(window.ListModel()).size() == expected.size();
        }));

        ChooseTreeItem(window, c.treeItem);
        ASSERT_NE(window.Panel()->CurrentPanel(), nullptr);
        EXPECT_EQ(window.Panel()->CurrentPanel()->Info().key, Text::FromUtf8(c.what));
        c.setPanel(road, session.dir.path());
        ASSERT_TRUE(WaitUntil([&] {
            return window.Loader().Run().taskIdle && Rows(window.ListModel()) == expected;
        })) << "the automatic preview";

        ClickToolbarAndWait(window, "动作执行");
        std::set<std::string> renamed;
        for (const auto& [old, now] : expected)
            renamed.insert(now);
        std::set<std::string> onDisk;
        for (const auto& [name, facts] : FolderFacts(folder))
            onDisk.insert(name);
        EXPECT_EQ(onDisk, renamed) << "renamed as previewed";
        for (const auto& [name, mark] : Rows(window.ListModel()))
            EXPECT_EQ(mark, "√") << name;

        ClickToolbarAndWait(window, "动作撤销");
        EXPECT_EQ(FolderFacts(folder), before) << "undo gives every item back";
    }
}

// A panel's ▼ button opens the popup tree over the window, above the button; a picked name goes
// into the button's edit box with the delimiters set in 设置元符引用格式.
TEST(NamePanelsRoad, ThePlaceholderButtonOpensThePopupTreeAboveIt)
{
    MainWindowSession session;
    // The program loads the placeholders at start; this test does the same.
    const ProgramPlaceholders placeholders(session.services->Placeholders(), *session.store);
    MainWindow& window = *session.window;
    window.resize(960, 640);
    ASSERT_TRUE(ShowActive(window));
    ChooseTreeItem(window, 5);  // 插入
    const Road road{window};
    auto* box = road.Get<QLineEdit>("编辑框字符串");
    box->setText(QStringLiteral("ab"));
    box->setCursorPosition(1);
    road.Click("按钮元符");
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("树型框元符"));
    ASSERT_NE(tree, nullptr);
    ASSERT_TRUE(tree->isVisible());
    QWidget* button = road.Get("按钮元符");
    EXPECT_EQ(tree->mapTo(&window, QPoint(0, tree->height())).y(), button->mapTo(&window, QPoint(0, 0)).y());

    const auto pick = [tree](const char* name) {
        QTreeWidgetItem* item = nullptr;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->text(0) == QString::fromUtf8(name))
                item = *it;
        ASSERT_NE(item, nullptr) << name;
        item->parent()->setExpanded(true);
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    };
    pick("主名");
    EXPECT_EQ(box->text(), QStringLiteral("a[主名]b"));

    // 【 and 】 set in the format window.
    window.Panel()->findChild<QAction*>(QStringLiteral("设置元符引用格式"))->trigger();
    auto* format = window.findChild<QWidget*>(QStringLiteral("设置元符引用格式"));
    ASSERT_NE(format, nullptr);
    for (const char* name : {"编辑框左", "编辑框右"}) {
        auto* edit = format->findChild<QLineEdit*>(QString::fromUtf8(name));
        edit->selectAll();
        TypeText(edit, QString::fromUtf8(name == std::string("编辑框左") ? "【" : "】"));
    }
    QTest::mouseClick(format->findChild<QPushButton*>(QStringLiteral("按钮完成")), Qt::LeftButton);
    road.Click("按钮元符");
    pick("副名");
    EXPECT_EQ(box->text(), QStringLiteral("a[主名]【副名】b"));
    SetDelimiters({});
}
