// The folder dialog as a user meets it: where it starts, 新建文件夹 and naming it in place, typed
// paths, folders made or removed while it is open, the hidden switch, the save dialog's name.
#include "browser/ui/tree/FolderDialogSetup.h"
#include "core/config/ConfigStore.h"
#include "core/files/FolderNaming.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/FolderDialog.h"
#include "core/ui/FolderDialogEnvironment.h"
#include "core/ui/FolderPicker.h"

#include "support/NoPermissionOverride.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "support/widgets/ModalHelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string kGbkFolder = "\xD6\xD0\xCE\xC4";  // 中文 in GBK

// The program's dialogs over a home and an ini of the test's own.
class FolderDialogTest : public testing::Test {
protected:
    explicit FolderDialogTest(const std::string& homeName = "home") : home_((dir_ / homeName).string())
    {
        env_.Set("HOME", home_);
        env_.Set("XDG_CONFIG_HOME", home_ + "/.config");
        fs::create_directories(fs::path(home_) / "Desktop");
        ini_ = (dir_ / "settings.ini").string();
        store_.OpenFsPath(ini_, 0);
        saved_ = InstallFolderDialogEnvironment({});
        InstallProgramFolderDialogs(store_);
    }
    ~FolderDialogTest() override { InstallFolderDialogEnvironment(std::move(saved_)); }

    static QTreeWidget* Tree(QWidget* dialog)
    {
        return dialog->findChild<QTreeWidget*>(QStringLiteral("文件夹树"));
    }
    static QLineEdit* Box(QWidget* dialog)
    {
        return dialog->findChild<QLineEdit*>(QStringLiteral("编辑框文件夹"));
    }
    static QLabel* Problem(QWidget* dialog) { return dialog->findChild<QLabel*>(QStringLiteral("标签提示")); }
    static std::string CurrentFsPath(QWidget* dialog)
    {
        QTreeWidgetItem* item = Tree(dialog)->currentItem();
        return item ? AsFolderTreeItem(item)->FsPath() : std::string();
    }
    static QStringList Captions(const QTreeWidgetItem* item)
    {
        QStringList captions;
        for (int i = 0; i < item->childCount(); ++i)
            captions << item->child(i)->text(0);
        return captions;
    }
    static QStringList TopCaptions(QWidget* dialog)
    {
        QStringList captions;
        for (int i = 0; i < Tree(dialog)->topLevelItemCount(); ++i)
            captions << Tree(dialog)->topLevelItem(i)->text(0);
        return captions;
    }
    static QTreeWidgetItem* TopOf(QTreeWidgetItem* item)
    {
        while (item && item->parent())
            item = item->parent();
        return item;
    }
    static void ShowActive(QWidget* dialog)
    {
        dialog->resize(960, 640);
        dialog->show();
        QApplication::setActiveWindow(dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    }
    // What the user does: a click on a button, the dialog's OK, and typing into a line (its
    // old text selected and typed over).
    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    static void ClickOk(QWidget* dialog)
    {
        Click(dialog->findChild<QDialogButtonBox*>(QStringLiteral("按钮框"))->button(QDialogButtonBox::Ok));
    }
    static void Type(QLineEdit* edit, const QString& text)
    {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        for (const QChar c : text)  // keyClicks takes Latin-1 only
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The text shown as the problem, empty when none shows.
    static QString ShownProblem(QWidget* dialog)
    {
        return Problem(dialog)->isVisible() ? Problem(dialog)->text() : QString();
    }

    TempDir dir_;
    std::string home_;
    ScopedEnvironment env_;
    std::string ini_;
    ConfigStore store_;
    FolderDialogEnvironment saved_;
};

// Opened without a folder, on the list's folder, on a folder below home, on the desktop and
// elsewhere: the tree's top holds the places; the folder given (else the list's, else home) is
// selected below the place nearest to it, and shows.
TEST_F(FolderDialogTest, StartsAtThePlacesWithTheFolderGivenSelectedInView)
{
    const std::string listFolder = (dir_ / "work").string();
    const std::string deep = home_ + "/a/z-target";
    fs::create_directories(listFolder);
    fs::create_directories(deep);
    for (int i = 0; i < 80; ++i)
        fs::create_directories(home_ + "/a/" + std::to_string(1000 + i));  // before z-target
    fs::create_directories(home_ + "/Desktop/notes");
    fs::create_directories(dir_ / "elsewhere");
    const QStringList places = {QStringLiteral("桌面"), QStringLiteral("我的文档"),
                                QStringLiteral("我的电脑")};
    const QStringList withList = {QStringLiteral("桌面"), QStringLiteral("我的文档"),
                                  QStringLiteral("列表文件夹 (work)"), QStringLiteral("我的电脑")};
    const struct {
        const char* what;
        std::string preset;
        std::string list;
        QStringList top;
        std::string selected;
        QString place;
    } cases[] = {
        {"nothing given", "", "", places, home_, QStringLiteral("我的文档")},
        {"the list's folder", "", listFolder, withList, listFolder, QStringLiteral("列表文件夹 (work)")},
        {"below home", deep, "", places, deep, QStringLiteral("我的文档")},
        {"below home, with a list", deep, listFolder, withList, deep, QStringLiteral("我的文档")},
        {"on the desktop", home_ + "/Desktop/notes", "", places, home_ + "/Desktop/notes",
         QStringLiteral("桌面")},
        {"elsewhere", (dir_ / "elsewhere").string(), "", places, (dir_ / "elsewhere").string(),
         QStringLiteral("我的电脑")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FolderDialog dialog(nullptr, "选择"_t, FolderDialog::Choice::Folder);
        dialog.SetListFolder(c.list);
        dialog.SelectFsPath(c.preset);
        ShowActive(&dialog);
        EXPECT_EQ(TopCaptions(&dialog), c.top);
        EXPECT_EQ(CurrentFsPath(&dialog), c.selected);
        EXPECT_EQ(TopOf(Tree(&dialog)->currentItem())->text(0), c.place);
        const QRect shown = Tree(&dialog)->visualItemRect(Tree(&dialog)->currentItem());
        EXPECT_TRUE(Tree(&dialog)->viewport()->rect().contains(shown))
            << "the selected folder is out of view";
        ClickOk(&dialog);
        EXPECT_EQ(dialog.ChosenFsPath(), c.selected);
    }
}

// 新建文件夹 makes "新建文件夹", then "新建文件夹 (2)", in the selected folder (named in UTF-8 or
// in GBK), selects it and opens its name for editing; the name typed renames it on disk in
// UTF-8, and a name with "/" or one already there is refused with the reason in view while the
// folder keeps its name. In a folder that cannot be written the reason shows and nothing is made.
TEST_F(FolderDialogTest, NewFolderIsMadeSelectedAndNamedInPlace)
{
    for (const std::string& parentName : {std::string("新的"), kGbkFolder}) {
        SCOPED_TRACE(parentName == kGbkFolder ? "GBK folder" : "UTF-8 folder");
        const std::string parent = (dir_ / parentName).string();
        fs::create_directories(parent + "/已有");
        fs::create_directories(parent + "/\xB2\xE2\xCA\xD4");  // 测试 in GBK
        FolderDialog dialog(nullptr, "选择"_t, FolderDialog::Choice::Folder);
        dialog.SelectFsPath(parent);
        ShowActive(&dialog);
        auto* button = dialog.findChild<QPushButton*>(QStringLiteral("按钮新建文件夹"));
        QTreeWidget* tree = Tree(&dialog);

        // The open editor (a closed one waits for its deletion).
        auto editor = [&]() -> QLineEdit* {
            for (QLineEdit* edit : tree->viewport()->findChildren<QLineEdit*>())
                if (edit->isVisible())
                    return edit;
            return nullptr;
        };
        auto typeName = [&](const QString& name) {
            // Opened again after a refusal.
            ASSERT_TRUE(QTest::qWaitFor([&] { return editor() != nullptr; }))
                << "the name is not open for editing";
            QLineEdit* edit = editor();
            Type(edit, name);
            QTest::keyClick(edit, Qt::Key_Return);
            QApplication::processEvents();
        };

        Click(button);
        EXPECT_TRUE(fs::is_directory(parent + "/新建文件夹"));
        EXPECT_EQ(CurrentFsPath(&dialog), parent + "/新建文件夹");
        EXPECT_NE(editor(), nullptr) << "the name is open for editing";
        typeName(QStringLiteral("a/b"));
        EXPECT_TRUE(ShownProblem(&dialog).contains(QStringLiteral("/")))
            << ShownProblem(&dialog).toStdString();
        EXPECT_TRUE(fs::is_directory(parent + "/新建文件夹"));
        EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("新建文件夹"));
        for (const QString& taken : {QStringLiteral("已有"), QStringLiteral("测试")}) {
            typeName(taken);
            EXPECT_EQ(ShownProblem(&dialog), QStringLiteral("已有同名的项目：") + taken);
            EXPECT_TRUE(fs::is_directory(parent + "/新建文件夹"));
        }
        EXPECT_FALSE(fs::exists(parent + "/测试")) << "no UTF-8 twin of the GBK name";
        typeName(QStringLiteral("照片 2026"));
        EXPECT_EQ(ShownProblem(&dialog), QString());
        EXPECT_TRUE(fs::is_directory(parent + "/照片 2026")) << "renamed in UTF-8";
        EXPECT_FALSE(fs::exists(parent + "/新建文件夹"));
        EXPECT_EQ(CurrentFsPath(&dialog), parent + "/照片 2026");

        // Two more, the second left with the name it was given.
        tree->setCurrentItem(tree->currentItem()->parent());
        Click(button);
        QTest::keyClick(editor(), Qt::Key_Escape);
        tree->setCurrentItem(tree->currentItem()->parent());
        Click(button);
        QTest::keyClick(editor(), Qt::Key_Escape);
        EXPECT_TRUE(fs::is_directory(parent + "/新建文件夹"));
        EXPECT_TRUE(fs::is_directory(parent + "/新建文件夹 (2)"));
        EXPECT_EQ(CurrentFsPath(&dialog), parent + "/新建文件夹 (2)");
        ClickOk(&dialog);
        EXPECT_EQ(dialog.ChosenFsPath(), parent + "/新建文件夹 (2)");
    }

    // A folder that cannot be written, as an ordinary user meets it.
    const fs::path locked = dir_ / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    {
        NoPermissionOverride asUser;
        FolderDialog dialog(nullptr, "选择"_t, FolderDialog::Choice::Folder);
        dialog.SelectFsPath(locked.string());
        ShowActive(&dialog);
        Click(dialog.findChild<QPushButton*>(QStringLiteral("按钮新建文件夹")));
        EXPECT_EQ(ShownProblem(&dialog), QStringLiteral("不能在此新建文件夹：没有权限"));
        EXPECT_EQ(CurrentFsPath(&dialog), locked.string());
    }
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(locked));
}

// A typed "~" is the home folder, as the path bar takes it, also when the home is named in GBK;
// a path that is not there, or is no folder, is answered with its reason in the dialog.
class TypedPathsTest : public FolderDialogTest, public testing::WithParamInterface<std::string> {
protected:
    TypedPathsTest() : FolderDialogTest(GetParam()) {}
};

TEST_P(TypedPathsTest, HomeIsTypedAsTildeAndAMissingPathSaysWhy)
{
    fs::create_directories(home_ + "/子");
    WriteFileBytes(dir_ / "file.txt", "x");
    const QString shownHome = FsPathTextInFolders(home_).toQString();
    const struct {
        QString typed;
        std::string chosen;  // empty: refused
        QString problem;
    } cases[] = {
        {QStringLiteral("~"), home_, QString()},
        {QStringLiteral("~/"), home_, QString()},
        {QStringLiteral("~/子"), home_ + "/子", QString()},
        {QStringLiteral("~\\子"), home_ + "/子", QString()},
        {QStringLiteral("~/没有"), "",
         QStringLiteral("文件夹不存在：") + shownHome + QStringLiteral("/没有")},
        {QString::fromStdString((dir_ / "file.txt").string()), "",
         QStringLiteral("这不是文件夹：") + QString::fromStdString((dir_ / "file.txt").string())},
        {QStringLiteral("没有"), "", QStringLiteral("文件夹不存在：") + shownHome + QStringLiteral("/没有")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        FolderDialog dialog(nullptr, "选择"_t, FolderDialog::Choice::Folder);
        dialog.SelectFsPath(std::string());  // home: a bare name is below it
        ShowActive(&dialog);
        Type(Box(&dialog), c.typed);
        ClickOk(&dialog);
        EXPECT_EQ(dialog.result() == QDialog::Accepted ? dialog.ChosenFsPath() : std::string(), c.chosen);
        EXPECT_EQ(ShownProblem(&dialog), c.problem);
        // Typing again takes the reason away.
        QTest::keyClick(Box(&dialog), Qt::Key_End);
        QTest::keyClick(Box(&dialog), Qt::Key_A);
        EXPECT_EQ(ShownProblem(&dialog), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(Homes, TypedPathsTest, testing::Values(std::string("home"), kGbkFolder),
                         [](const auto& info) { return info.param == "home" ? "Utf8Home" : "GbkHome"; });

// A folder made or removed while the dialog is open shows or goes on F5 and when its folder is
// unfolded again; one named in UTF-8, in GBK, with an emoji or in bytes of no encoding, in a
// UTF-8 and in a GBK folder, is chosen by its bytes.
TEST_F(FolderDialogTest, FoldersMadeOrRemovedMeanwhileShowOnF5AndOnUnfolding)
{
    const struct {
        const char* what;
        std::string name;
    } names[] = {
        {"UTF-8", "测试"},
        {"GBK", "\xB2\xE2\xCA\xD4\xD2\xBB"},  // 测试一
        {"emoji", "caf\xC3\xA9\xF0\x9F\x98\x80"},
        {"no encoding", "x\xFF\xFEy"},
    };
    for (const std::string& parentName : {std::string("utf8"), kGbkFolder}) {
        for (const auto& name : names) {
            SCOPED_TRACE(std::string(name.what) + " in " + (parentName == kGbkFolder ? "GBK" : "UTF-8"));
            const std::string parent = (dir_ / parentName).string();
            fs::remove_all(parent);
            fs::create_directories(parent + "/old");
            FolderDialog dialog(nullptr, "选择"_t, FolderDialog::Choice::Folder);
            dialog.SelectFsPath(parent + "/old");
            ShowActive(&dialog);
            QTreeWidgetItem* folder = Tree(&dialog)->currentItem()->parent();
            ASSERT_EQ(folder->childCount(), 1);

            fs::create_directory(parent + "/" + name.name);
            QTest::keyClick(&dialog, Qt::Key_F5);
            ASSERT_EQ(folder->childCount(), 2) << "F5 shows the new folder";
            QTreeWidgetItem* made = nullptr;
            for (int i = 0; i < folder->childCount(); ++i)
                if (AsFolderTreeItem(folder->child(i))->FsPath() == parent + "/" + name.name)
                    made = folder->child(i);
            ASSERT_NE(made, nullptr);
            EXPECT_EQ(
                made->text(0),
                FsPathTextInFolders(parent + "/" + name.name).toQString().section(QLatin1Char('/'), -1));

            fs::remove(parent + "/old");
            folder->setExpanded(false);
            folder->setExpanded(true);
            EXPECT_EQ(folder->childCount(), 1) << "unfolding again drops the removed folder";
            EXPECT_EQ(CurrentFsPath(&dialog), parent) << "the selection goes to the removed folder's folder";
            fs::create_directory(parent + "/later");
            folder->setExpanded(false);
            folder->setExpanded(true);
            EXPECT_EQ(folder->childCount(), 2) << "unfolding again shows the folder made";

            for (int i = 0; i < folder->childCount(); ++i)
                if (AsFolderTreeItem(folder->child(i))->FsPath() == parent + "/" + name.name)
                    Tree(&dialog)->setCurrentItem(folder->child(i));
            ClickOk(&dialog);
            EXPECT_EQ(dialog.ChosenFsPath(), parent + "/" + name.name);
        }
    }
}

// F5 on an unfolded folder of many folders, after a few of them changed and after many did: the
// folder stays unfolded with its items in order, a sub-folder unfolded stays so, the folder selected
// inside it stays selected, and each folder is listed once.
TEST_F(FolderDialogTest, F5AfterFewOrManyChangesKeepsWhatWasUnfoldedAndSelected)
{
    const std::string big = home_ + "/big";
    for (int i = 0; i < 300; ++i)
        fs::create_directories(big + "/folder " + std::to_string(i));
    const std::string inner = big + "/folder 150/inner";
    fs::create_directories(inner);
    FolderDialog dialog(nullptr, "选择"_t, FolderDialog::Choice::Folder);
    dialog.SelectFsPath(inner);
    ShowActive(&dialog);
    QTreeWidgetItem* folder = Tree(&dialog)->currentItem()->parent()->parent();
    ASSERT_EQ(AsFolderTreeItem(folder)->FsPath(), big);
    const struct {
        const char* what;
        int made;
        int removed;
    } cases[] = {{"a few", 2, 1}, {"many", 200, 100}, {"none", 0, 0}};
    int next = 1000, gone = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < c.made; ++i)
            fs::create_directories(big + "/a" + std::to_string(next++));
        for (int i = 0; i < c.removed; ++i)
            fs::remove(big + "/folder " + std::to_string(gone++));
        QTest::keyClick(&dialog, Qt::Key_F5);
        QStringList expected;
        for (const auto& entry : fs::directory_iterator(big))
            expected << QString::fromStdString(entry.path().filename().string());
        std::sort(expected.begin(), expected.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(Captions(folder), expected);
        EXPECT_TRUE(folder->isExpanded());
        EXPECT_EQ(CurrentFsPath(&dialog), inner);
        EXPECT_TRUE(Tree(&dialog)->currentItem()->parent()->isExpanded());
        EXPECT_EQ(Box(&dialog)->text(), FsPathTextInFolders(inner).toQString());
    }
}

// A folder that cannot be read says why when it is unfolded.
TEST_F(FolderDialogTest, AFolderThatCannotBeReadSaysWhyWhenUnfolded)
{
    const fs::path sealed = dir_ / "sealed";
    fs::create_directories(sealed / "inside");
    fs::permissions(sealed, fs::perms::none);
    {
        NoPermissionOverride asUser;
        FolderDialog dialog(nullptr, "选择"_t, FolderDialog::Choice::Folder);
        dialog.SelectFsPath(sealed.string());
        ShowActive(&dialog);
        Tree(&dialog)->currentItem()->setExpanded(true);
        EXPECT_EQ(ShownProblem(&dialog), QStringLiteral("不能读取此文件夹：没有权限"));
        EXPECT_EQ(CurrentFsPath(&dialog), sealed.string());
    }
    fs::permissions(sealed, fs::perms::owner_all);
}

// Hidden folders are left out until the switch (Ctrl+H or its check box) shows them; the switch
// is kept in the ini for the next dialog.
TEST_F(FolderDialogTest, HiddenFoldersShowAtTheSwitchAndTheSwitchIsRemembered)
{
    fs::create_directories(dir_ / "p" / ".secret");
    fs::create_directories(dir_ / "p" / "plain");
    const std::string parent = (dir_ / "p").string();
    auto listed = [&](FolderDialog& dialog) {
        dialog.SelectFsPath(parent + "/plain");
        return Captions(Tree(&dialog)->currentItem()->parent());
    };
    {
        FolderDialog dialog(nullptr, "选择"_t, FolderDialog::Choice::Folder);
        ShowActive(&dialog);
        EXPECT_EQ(listed(dialog), QStringList{QStringLiteral("plain")});
        Box(&dialog)->setFocus();  // also while a path is typed
        QTest::keyClick(Box(&dialog), Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(listed(dialog), (QStringList{QStringLiteral(".secret"), QStringLiteral("plain")}));
        EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("选择框显示隐藏项"))->isChecked());
    }
    EXPECT_NE(ReadFileBytes(ini_).find(("显示隐藏项="_t + "真"_t).bytes()), std::string::npos);
    {
        FolderDialog dialog(nullptr, "选择"_t, FolderDialog::Choice::Folder);
        ShowActive(&dialog);
        auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("选择框显示隐藏项"));
        EXPECT_TRUE(box->isChecked()) << "remembered";
        EXPECT_EQ(listed(dialog), (QStringList{QStringLiteral(".secret"), QStringLiteral("plain")}));
        Click(box);
        EXPECT_EQ(listed(dialog), QStringList{QStringLiteral("plain")});
    }
    FolderDialog dialog(nullptr, "选择"_t, FolderDialog::Choice::Folder);
    EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("选择框显示隐藏项"))->isChecked());
}

// A folder the dialog is asked to select (a remembered one) is selected and in view also where it
// lies in a hidden folder, or further below one, while hidden items are not shown: the box shows
// it, Enter takes it, F5 keeps it. The switch stays off and the hidden folders beside it stay
// hidden.
TEST_F(FolderDialogTest, APresetInsideAHiddenFolderIsSelectedAndEnterTakesIt)
{
    fs::create_directories(home_ + "/.other");
    fs::create_directories(home_ + "/plain/.inner/x");
    const struct {
        const char* what;
        std::string preset;
    } cases[] = {
        {"inside a hidden folder", home_ + "/.隐藏目标"},
        {"two levels below one", home_ + "/.隐藏/a/b"},
        {"below a hidden folder of a visible one", home_ + "/plain/.inner/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(c.preset);
        FolderDialog dialog(nullptr, "选择"_t, FolderDialog::Choice::Folder);
        dialog.SelectFsPath(c.preset);
        ShowActive(&dialog);
        EXPECT_EQ(CurrentFsPath(&dialog), c.preset);
        EXPECT_EQ(Box(&dialog)->text(), FsPathTextInFolders(c.preset).toQString());
        const QRect shown = Tree(&dialog)->visualItemRect(Tree(&dialog)->currentItem());
        EXPECT_TRUE(Tree(&dialog)->viewport()->rect().contains(shown)) << "the preset is out of view";
        EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("选择框显示隐藏项"))->isChecked());
        QTreeWidgetItem* home = TopOf(Tree(&dialog)->currentItem());
        EXPECT_FALSE(Captions(home).contains(QStringLiteral(".other")))
            << Captions(home).join(QLatin1Char('|')).toStdString();
        QTest::keyClick(&dialog, Qt::Key_F5);
        EXPECT_EQ(CurrentFsPath(&dialog), c.preset) << "F5 keeps it";
        QTest::keyClick(Box(&dialog), Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.ChosenFsPath(), c.preset);
    }
}

// The folder picker of every caller (the list's 复制到.., a panel's folder box) opens on a folder
// inside a hidden one with that folder selected, and Enter answers it.
TEST_F(FolderDialogTest, TheFolderPickerOpensOnAFolderInsideAHiddenOne)
{
    const std::string preset = home_ + "/.隐藏目标/sub";
    fs::create_directories(preset);
    std::string selected;
    QString box;
    WhenModalOpens([&](QWidget* modal) {
        selected = CurrentFsPath(modal);
        box = Box(modal)->text();
        QTest::keyClick(Box(modal), Qt::Key_Return);
    });
    EXPECT_EQ(BrowseForFolder(preset, "选择"_t), preset);
    EXPECT_EQ(selected, preset);
    EXPECT_EQ(box, FsPathTextInFolders(preset).toQString());
}

// Every folder of the tree shows the one folder icon, every file the one file icon: a folder of
// 100,000 items holds two pictures, not one for each.
TEST_F(FolderDialogTest, EveryItemOfAKindSharesOneIcon)
{
    for (const char* name : {"a", "b", "c"}) {
        fs::create_directories(home_ + "/box/" + name + "/inner");
        WriteFileBytes(home_ + "/box/" + name + ".txt", "x");
        WriteFileBytes(home_ + "/box/" + name + "/inner.txt", "x");
    }
    FolderDialog dialog(nullptr, "选择"_t, FolderDialog::Choice::FolderOrFile);
    dialog.SelectFsPath(home_ + "/box/a/inner");
    ShowActive(&dialog);
    QTreeWidgetItem* box = Tree(&dialog)->currentItem()->parent()->parent();
    box->child(1)->setExpanded(true);
    std::set<qint64> folderIcons, fileIcons;
    std::function<void(QTreeWidgetItem*)> collect = [&](QTreeWidgetItem* item) {
        for (int i = 0; i < item->childCount(); ++i) {
            QTreeWidgetItem* child = item->child(i);
            ASSERT_FALSE(child->icon(0).isNull());
            (AsFolderTreeItem(child)->IsFolder() ? folderIcons : fileIcons).insert(child->icon(0).cacheKey());
            collect(child);
        }
    };
    collect(box);
    EXPECT_EQ(folderIcons.size(), 1u);
    EXPECT_EQ(fileIcons.size(), 1u);
}

// The save dialog proposes the caller's name in 文件名 with the folder selected in the tree;
// choosing another folder keeps the name, and the file goes into the folder chosen.
TEST_F(FolderDialogTest, SaveDialogProposesTheNameWithTheFolderInTheTree)
{
    const std::string folder = (dir_ / kGbkFolder).string();
    fs::create_directories(folder + "/sub");
    QWidget window;
    auto* common = new CommonFileDialog(&window, QStringLiteral("对话框导出"));
    common->kind = CommonFileDialog::Kind::Save;
    common->filter = "Win文本|*.txt|所有文件|*.*"_t;
    common->defaultSuffix = Text("txt");
    common->fileName = "导出列表.txt"_t;
    common->initialFolder = FsPathTextInFolders(folder);
    QString box;
    std::string selected;
    WhenModalOpens([&](QWidget* modal) {
        box = Box(modal)->text();
        selected = CurrentFsPath(modal);
        QTreeWidgetItem* sub = Tree(modal)->currentItem()->child(0);
        Tree(modal)->setCurrentItem(sub);
        EXPECT_EQ(Box(modal)->text(), QStringLiteral("导出列表.txt"));
        QMetaObject::invokeMethod(modal, "accept", Qt::QueuedConnection);
    });
    ASSERT_TRUE(common->Open());
    EXPECT_EQ(box, QStringLiteral("导出列表.txt"));
    EXPECT_EQ(selected, folder);
    EXPECT_EQ(common->fsPath, folder + "/sub/导出列表.txt");

    // Opened again on the path it chose: the same folder and name.
    WhenModalOpens([&](QWidget* modal) {
        box = Box(modal)->text();
        selected = CurrentFsPath(modal);
        static_cast<QDialog*>(modal)->reject();
    });
    EXPECT_FALSE(common->Open());
    EXPECT_EQ(box, QStringLiteral("导出列表.txt"));
    EXPECT_EQ(selected, folder + "/sub");
}

// ZB_SCREENSHOT_DIR=<folder> keeps pictures of the folder dialog (a preset, a new folder being
// named, a problem, a preset inside a hidden folder, a folder of 100,000 folders) and of the save
// dialog, at 960x640.
TEST_F(FolderDialogTest, Screenshots)
{
    const char* folder = std::getenv("ZB_SCREENSHOT_DIR");
    if (!folder)
        GTEST_SKIP() << "ZB_SCREENSHOT_DIR not set";
    for (const char* name : {"文档", "图片", "音乐", "下载", "项目"})
        fs::create_directories(home_ + "/" + name);
    fs::create_directories(home_ + "/项目/报告");
    WriteFileBytes(home_ + "/项目/报告/说明.txt", "x");
    {
        FolderDialog dialog(nullptr, "请选择一个文件夹"_t, FolderDialog::Choice::Folder);
        dialog.SelectFsPath(home_ + "/项目/报告");
        ShowActive(&dialog);
        Click(dialog.findChild<QPushButton*>(QStringLiteral("按钮新建文件夹")));
        QApplication::processEvents();
        dialog.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/folder-dialog.png"));
        QTest::keyClick(Tree(&dialog)->viewport()->findChild<QLineEdit*>(), Qt::Key_Escape);
        Type(Box(&dialog), QStringLiteral("~/没有"));
        ClickOk(&dialog);
        dialog.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/folder-dialog-problem.png"));
    }
    {
        // A remembered folder inside a hidden one, hidden items not shown.
        fs::create_directories(home_ + "/.隐藏目标/存档");
        fs::create_directories(home_ + "/.cache");
        FolderDialog dialog(nullptr, "选择要将选定的 1 个项目复制到的目录："_t, FolderDialog::Choice::Folder);
        dialog.SelectFsPath(home_ + "/.隐藏目标/存档");
        ShowActive(&dialog);
        dialog.grab().save(QString::fromLocal8Bit(folder) +
                           QStringLiteral("/folder-dialog-hidden-preset.png"));
    }
    {
        // A folder of 100,000 folders unfolded, its last one selected.
        const std::string big = home_ + "/十万";
        fs::create_directories(big);
        for (int i = 0; i < 100000; ++i)
            fs::create_directory(big + (i % 2 ? "/文件夹 " : "/folder ") + std::to_string(i));
        FolderDialog dialog(nullptr, "请选择一个文件夹"_t, FolderDialog::Choice::Folder);
        dialog.SelectFsPath(big);
        ShowActive(&dialog);
        QTreeWidgetItem* folderItem = Tree(&dialog)->currentItem();
        folderItem->setExpanded(true);
        dialog.SelectFsPath(AsFolderTreeItem(folderItem->child(folderItem->childCount() - 1))->FsPath());
        QApplication::processEvents();
        dialog.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/folder-dialog-100000.png"));
    }
    FolderDialog dialog(nullptr, "导出到文件"_t, FolderDialog::Choice::NewFile);
    dialog.SetFileTypes("Win文本|*.txt|Ini配置|*.ini|所有文件|*.*"_t);
    dialog.SelectFsPath(home_ + "/项目/报告");
    dialog.ProposeName("导出列表.txt"_t);
    ShowActive(&dialog);
    dialog.grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/save-dialog.png"));
}

}  // namespace
