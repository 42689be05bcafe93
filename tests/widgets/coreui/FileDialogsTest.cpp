#include "core/ui/FileDialogs.h"
#include "core/ui/FolderPicker.h"

#include "support/TempDir.h"
#include "support/widgets/ModalHelpers.h"

#include <gtest/gtest.h>

#include "core/ui/QtTranslations.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QWindow>

#include <filesystem>

namespace {

QString Q(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

TEST(FolderPicker, FolderNameEndingInABlankIsKept)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "folder ");
    QString title;
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->selectFile(QStringLiteral("folder "));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_EQ(BrowseForFolder(Text::FromFsName(dir.path().string())),
              Text::FromFsName((dir / "folder ").string()));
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
    EXPECT_EQ(BrowseForFolder(Text::FromFsName(dir.path().string()), Text()), Text());
    EXPECT_EQ(title, QString());
}

// The dialog belongs to the window it was asked from (the window manager keeps it above), and
// with Qt's Chinese texts installed it names a folder's kind in Chinese, as the program starts.
TEST(FolderPicker, OwnedByTheAskingWindowAndNamesKindsInChinese)
{
    ASSERT_TRUE(InstallQtChineseTranslations(*qApp)) << "qt6-translations-l10n is not installed";
    TempDir dir;
    std::filesystem::create_directory(dir / "sub");
    QWidget owner;
    owner.show();
    QApplication::setActiveWindow(&owner);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
    QString kind;
    WhenModalOpens([&](QWidget* modal) {
        parent = modal->parentWidget();
        transientParent = modal->windowHandle() ? modal->windowHandle()->transientParent() : nullptr;
        auto* model = modal->findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        const QModelIndex sub = model->index(Q(dir / "sub"));
        kind = model->type(sub);
        static_cast<QDialog*>(modal)->reject();
    });
    BrowseForFolder(Text::FromFsName(dir.path().string()));
    EXPECT_EQ(parent, &owner);
    EXPECT_EQ(transientParent, owner.windowHandle());
    EXPECT_EQ(kind, QStringLiteral("文件夹"));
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
    QWidget window;
    auto* common = new CommonFileDialog(&window, QString::fromUtf8("通用对话框1"));
    FileDialogWrapper wrapper;
    EXPECT_FALSE(wrapper.OpenWith({}));  // nothing bound yet
    wrapper.Bind(common);

    QString title;
    QString directory;
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        dialog->selectFile(QStringLiteral("one.txt"));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    EXPECT_TRUE(wrapper.OpenWith({.title = "打开"_t,
                                  .filter = Text("Text|*.txt"),
                                  .initialFolder = Text::FromFsName(dir.path().string())}));
    EXPECT_EQ(title, QString::fromUtf8("打开"));
    EXPECT_EQ(directory, Q(dir.path()));
    EXPECT_EQ(wrapper.SelectedPath(), Text::FromFsName((dir / "one.txt").string()));
    EXPECT_EQ(window.findChild<CommonFileDialog*>(QString::fromUtf8("通用对话框1")), common);
}

}  // namespace
