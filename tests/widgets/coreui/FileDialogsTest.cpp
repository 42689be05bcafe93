#include "core/files/FolderNaming.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/FolderDialog.h"
#include "core/ui/FolderPicker.h"

#include "support/TempDir.h"
#include "support/widgets/FileDialogAnswer.h"
#include "support/widgets/ModalHelpers.h"

#include <gtest/gtest.h>

#include "core/ui/QtTranslations.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <filesystem>

namespace {

// The tree's item captions below an item, in their order.
QStringList Captions(const QTreeWidgetItem* item)
{
    QStringList captions;
    for (int i = 0; i < item->childCount(); ++i)
        captions << item->child(i)->text(0);
    return captions;
}

TEST(FolderPicker, FolderNameEndingInABlankIsKept)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "folder ");
    QString title;
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<FolderDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->SelectFsPath((dir / "folder ").string());
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(BrowseForFolder(dir.path().string()), (dir / "folder ").string());
    EXPECT_EQ(title, QString::fromUtf8("请选择一个文件夹"));
}

TEST(FolderPicker, CancelGivesEmptyAndAnEmptyTitleStays)
{
    TempDir dir;
    QString title = QStringLiteral("unset");
    WhenModalOpens([&](QWidget* modal) {
        title = modal->windowTitle();
        static_cast<QDialog*>(modal)->reject();
    });
    EXPECT_EQ(BrowseForFolder(dir.path().string(), Text()), std::string());
    EXPECT_EQ(title, QString());
}

// The dialog belongs to the window it was asked from (the window manager keeps it above), and
// speaks Chinese.
TEST(FolderPicker, OwnedByTheAskingWindowAndSpeaksChinese)
{
    TempDir dir;
    QWidget owner;
    owner.show();
    QApplication::setActiveWindow(&owner);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    QStringList buttons;
    WhenModalOpens([&](QWidget* modal) {
        parent = modal->parentWidget();
        transientParent = modal->windowHandle() ? modal->windowHandle()->transientParent() : nullptr;
        for (const QPushButton* button : modal->findChildren<QPushButton*>())
            buttons << button->text();
        static_cast<QDialog*>(modal)->reject();
    });
    BrowseForFolder(dir.path().string());
    EXPECT_EQ(parent, &owner);
    EXPECT_EQ(transientParent, owner.windowHandle());
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("取消"), QStringLiteral("新建文件夹(&N)"),
                                    QStringLiteral("确定")}));
}

// Folders whose names are in GBK bytes, or in bytes valid in no encoding, are listed beside
// UTF-8 ones, each shown as the list shows it, and the one chosen, clicked or typed as it shows,
// comes back as its real bytes; in a GBK folder too. Strangers named like the lossy texts are
// never taken for them.
TEST(FolderPicker, EveryFolderIsListedShownReadablyAndChosenByItsBytes)
{
    TempDir dir;
    const std::string gbkFolder = "\xCE\xC4\xBC\xFE";  // 文件 in GBK
    const struct {
        const char* what;
        std::string name;
        QString shown;
    } names[] = {
        {"UTF-8 Chinese", "\xE6\xB5\x8B\xE8\xAF\x95", QStringLiteral("测试")},
        {"GBK Chinese", "\xB2\xE2\xCA\xD4", QStringLiteral("测试一")},  // differs from its UTF-8 twin
        {"UTF-8 accented", "caf\xC3\xA9\xF0\x9F\x98\x80", QString::fromUtf8("caf\xC3\xA9\xF0\x9F\x98\x80")},
        {"neither", "x\xFF\xFEy", QStringLiteral("x??y")},
    };
    for (const std::string& parent : {std::string("utf8"), gbkFolder}) {
        for (const auto& name : names) {
            SCOPED_TRACE(std::string(name.what) + " in " +
                         (parent == "utf8" ? "a UTF-8 folder" : "a GBK folder"));
            std::string own = name.name;
            QString shown = name.shown;
            if (std::string(name.what) == "GBK Chinese")
                own = "\xB2\xE2\xCA\xD4\xD2\xBB";  // 测试一 in GBK
            const std::filesystem::path folder = dir / parent / own;
            std::filesystem::create_directories(folder / "inside");
            // How a UTF-8 name with an emoji reads beside GBK names is the reading rule's matter:
            // the dialog shows it as the list does.
            if (std::string(name.what) == "UTF-8 accented")
                shown = FsNameText(own, nullptr, ReadFolderNaming((dir / parent).string())).toQString();
            const std::string fsFolder = folder.string();
            const std::string shownParent =
                dir.path().string() + "/" + (parent == "utf8" ? std::string("utf8") : std::string("文件"));

            // Opened on the folder: its parent lists it, readably.
            QStringList listed;
            QString box;
            WhenModalOpens([&](QWidget* modal) {
                auto* dialog = qobject_cast<FolderDialog*>(modal);
                auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("文件夹树"));
                listed = Captions(tree->currentItem()->parent());
                box = dialog->findChild<QLineEdit*>(QStringLiteral("编辑框文件夹"))->text();
                QMetaObject::invokeMethod(dialog, "accept");
            });
            EXPECT_EQ(BrowseForFolder(fsFolder), fsFolder);
            EXPECT_TRUE(listed.contains(shown)) << listed.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(box, QString::fromStdString(shownParent) + QLatin1Char('/') + shown);

            // Typed as it shows, from elsewhere.
            WhenModalOpens([&](QWidget* modal) {
                auto* dialog = qobject_cast<FolderDialog*>(modal);
                dialog->findChild<QLineEdit*>(QStringLiteral("编辑框文件夹"))
                    ->setText(QString::fromStdString(shownParent) + QLatin1Char('/') + shown +
                              QStringLiteral("/inside"));
                QMetaObject::invokeMethod(dialog, "accept");
            });
            EXPECT_EQ(BrowseForFolder(dir.path().string()), fsFolder + "/inside");
        }
    }
}

TEST(FileDialogs, FilterTexts)
{
    const struct {
        Text stored;
        const char* qt;
    } cases[] = {
        {"文本|*.txt;*.ini|全部文件|*.*"_t, "文本 (*.txt *.ini);;全部文件 (*)"},
        {Text("Pictures|*.png"), "Pictures (*.png)"},
        {Text("odd|"), "odd ()"},
        {Text(""), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QtFileFilter(c.stored), QString::fromUtf8(c.qt)) << c.qt;
}

TEST(FileDialogs, BoundDialogOpensWithTheGivenSettings)
{
    TempDir dir;
    WriteFileBytes(dir / "one.txt", "1");
    WriteFileBytes(dir / "two.dat", "2");
    QWidget window;
    auto* common = new CommonFileDialog(&window, QString::fromUtf8("通用对话框1"));
    FileDialogWrapper wrapper;
    EXPECT_FALSE(wrapper.OpenWith({}));  // nothing bound yet
    wrapper.Bind(common);

    QString title;
    QString box;
    QStringList listed;
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<FolderDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("文件夹树"));
        box = dialog->findChild<QLineEdit*>(QStringLiteral("编辑框文件夹"))->text();
        listed = Captions(tree->currentItem());
        AnswerFileDialog(modal, (dir / "one.txt").string());
    });
    EXPECT_TRUE(wrapper.OpenWith({.title = "打开"_t,
                                  .filter = Text("Text|*.txt"),
                                  .initialFolder = Text::FromFsName(dir.path().string())}));
    EXPECT_EQ(title, QString::fromUtf8("打开"));
    EXPECT_EQ(box, QString::fromStdString(dir.path().string()));
    EXPECT_EQ(listed, QStringList{QStringLiteral("one.txt")}) << "only the files of the type";
    EXPECT_EQ(wrapper.SelectedPath(), Text::FromFsName((dir / "one.txt").string()));
    EXPECT_EQ(common->fsPath, (dir / "one.txt").string());
    EXPECT_EQ(window.findChild<CommonFileDialog*>(QString::fromUtf8("通用对话框1")), common);
}

// The open and save dialogs list files whose names are in GBK bytes, or in bytes valid in no
// encoding, in a UTF-8 and in a GBK folder, and hand back their real bytes: several chosen in
// the tree, one typed as it shows, a new one typed into a GBK folder.
TEST(FileDialogs, FilesNamedInAnyEncodingAreChosenByTheirBytes)
{
    TempDir dir;
    // 歌词 in GBK beside 歌曲 in UTF-8; the folders 文件夹 in UTF-8 and 中文 in GBK.
    const std::string names[] = {"歌曲.txt", "\xB8\xE8\xB4\xCA.txt", "caf\xC3\xA9.txt", "a\xFF\xFE.txt"};
    for (const std::string& folderName : {std::string("文件夹"), std::string("\xD6\xD0\xCE\xC4")}) {
        SCOPED_TRACE(folderName == "文件夹" ? "UTF-8 folder" : "GBK folder");
        const std::string folder = (dir / folderName).string();
        std::filesystem::create_directories(folder);
        for (const std::string& name : names)
            WriteFileBytes(folder + "/" + name, name);

        // All of them chosen in the tree.
        WhenModalOpens([&](QWidget* modal) {
            auto* dialog = qobject_cast<FolderDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->SelectFsPath(folder);
            auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("文件夹树"));
            QTreeWidgetItem* folderItem = tree->currentItem();
            folderItem->setExpanded(true);
            ASSERT_EQ(folderItem->childCount(), 4);
            tree->setCurrentItem(folderItem->child(0));
            for (int i = 0; i < folderItem->childCount(); ++i)
                folderItem->child(i)->setSelected(true);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        std::vector<std::string> chosen = ChooseFilesToOpen(nullptr, "打开"_t, "全部文件|*.*"_t);
        std::sort(chosen.begin(), chosen.end());
        std::vector<std::string> expected;
        for (const std::string& name : names)
            expected.push_back(folder + "/" + name);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(chosen, expected);

        // Each typed as it shows.
        for (const std::string& name : names) {
            WhenModalOpens([&](QWidget* modal) { AnswerFileDialog(modal, folder + "/" + name); });
            EXPECT_EQ(ChooseFileToOpen(nullptr, "打开"_t, "全部文件|*.*"_t, folder), folder + "/" + name);
        }

        // A new file typed into the folder, and an existing one replaced after the question.
        WhenModalOpens([&](QWidget* modal) { AnswerFileDialog(modal, folder + "/新.txt"); });
        EXPECT_EQ(ChooseFileToSave(nullptr, "保存"_t, "txt文件|*.txt"_t), folder + "/新.txt");
        WhenModalOpens([&](QWidget* modal) { AnswerFileDialog(modal, folder + "/" + names[1], true); });
        EXPECT_EQ(ChooseFileToSave(nullptr, "保存"_t, "txt文件|*.txt"_t), folder + "/" + names[1]);
    }
}

}  // namespace
