// The 下载 panel: which controls its choices enable, the list of addresses entered through its
// dialog and kept as lines, and the record it hands a run.
#include "PanelTestSupport.h"

#include "core/ui/FolderTreeItems.h"
#include "panels/ui/ColumnPanel.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "support/widgets/ModalHelpers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <filesystem>
#include <string>

namespace {

class DownloadPanelTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Download)); }

    template <typename T>
    T* Control(const char* name)
    {
        T* control = session.Control<T>(name);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    bool Enabled(const char* name)
    {
        return Control<QWidget>(name)->isEnabledTo(session.panel->CurrentPanel());
    }
    DownloadColumnSettings Record()
    {
        const ColumnSettings settings = session.panel->CurrentPanel()->Settings();
        EXPECT_EQ(ColumnOf(settings), ColumnId::Download);
        return std::get<DownloadColumnSettings>(settings);
    }

    TempDir dir;
    PanelSession session{dir / "z.ini"};
};

}  // namespace

TEST_F(DownloadPanelTest, ChoicesEnableTheirControls)
{
    // Fresh: the numbered address, and no pause.
    EXPECT_TRUE(Control<QRadioButton>("单选框递进")->isChecked());
    for (const char* name : {"编辑框固定", "按钮固定", "编辑框毫秒"})
        EXPECT_FALSE(Enabled(name)) << name;
    for (const char* name :
         {"编辑框递进", "编辑框开始", "编辑框结束", "编辑框增量", "选择框零补齐", "选择框英文递进"})
        EXPECT_TRUE(Enabled(name)) << name;

    QTest::mouseClick(Control<QCheckBox>("选择框英文递进"), Qt::LeftButton);
    EXPECT_FALSE(Enabled("选择框零补齐"));
    EXPECT_TRUE(Control<QCheckBox>("选择框零补齐")->isChecked()) << "disabled, the tick stays and is stored";
    EXPECT_TRUE(Record().letters);

    QTest::mouseClick(Control<QRadioButton>("单选框固定"), Qt::LeftButton);
    for (const char* name :
         {"编辑框递进", "编辑框开始", "编辑框结束", "编辑框增量", "选择框零补齐", "选择框英文递进"})
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_TRUE(Enabled("编辑框固定"));
    EXPECT_TRUE(Enabled("按钮固定"));

    QTest::mouseClick(Control<QCheckBox>("选择框延迟"), Qt::LeftButton);
    EXPECT_TRUE(Enabled("编辑框毫秒"));

    // A text whose first field is 真 selects the fixed list and deselects the numbered address.
    session.panel->CurrentPanel()->ApplySettings("假"_t);
    EXPECT_TRUE(Control<QRadioButton>("单选框递进")->isChecked());
    session.panel->CurrentPanel()->ApplySettings(Text::FromUtf8("真"));
    EXPECT_TRUE(Control<QRadioButton>("单选框固定")->isChecked());
    EXPECT_FALSE(Control<QRadioButton>("单选框递进")->isChecked());
}

TEST_F(DownloadPanelTest, AddressesEnteredInTheDialogAreKeptAsLines)
{
    QTest::mouseClick(Control<QRadioButton>("单选框固定"), Qt::LeftButton);
    WhenModalOpens([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QPlainTextEdit*>(QStringLiteral("编辑框提示"))->toPlainText(),
                  QStringLiteral("请输入要批量下载的网络地址，每行一个："));
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("编辑框正文"))
            ->setPlainText(QStringLiteral("http://a/1.jpg\nhttp://a/2.jpg\nhttp://a/3.jpg"));
        dialog->findChild<QPushButton*>(QStringLiteral("按钮确定"))->click();
    });
    QTest::mouseClick(Control<QToolButton>("按钮固定"), Qt::LeftButton);
    const Text three("http://a/1.jpg\r\nhttp://a/2.jpg\r\nhttp://a/3.jpg");
    EXPECT_EQ(Record().addresses, three);
    EXPECT_TRUE(Record().fixedList);

    const Text stored = session.panel->CurrentPanel()->GatherSettings();
    EXPECT_TRUE(
        stored.startsWith(Text::FromUtf8("真|*|http://a/1.jpg|nr|http://a/2.jpg|nr|http://a/3.jpg|*|")))
        << stored.ToUtf8();
    Control<QPlainTextEdit>("编辑框固定")->clear();
    session.panel->CurrentPanel()->ApplySettings(stored);
    EXPECT_EQ(Record().addresses, three) << "three lines again";
}

TEST_F(DownloadPanelTest, RecordAsTheControlsShowIt)
{
    const auto type = [this](const char* box, const char* text) {
        auto* edit = Control<QLineEdit>(box);
        edit->setFocus();
        QTest::keySequence(edit, QKeySequence::SelectAll);
        QTest::keyClicks(edit, QString::fromUtf8(text));
    };
    type("编辑框递进", "http://h/*.png");
    type("编辑框开始", "10");
    type("编辑框结束", "1");
    type("编辑框增量", "-3");
    type("编辑框文件夹", "/tmp/x");
    QTest::mouseClick(Control<QCheckBox>("选择框延迟"), Qt::LeftButton);
    type("编辑框毫秒", "250");
    QTest::mouseClick(Control<QCheckBox>("选择框延迟"), Qt::LeftButton);
    DownloadColumnSettings s = Record();
    EXPECT_FALSE(s.fixedList);
    EXPECT_EQ(s.addresses, Text("http://h/*.png"));
    EXPECT_EQ(s.start, 10);
    EXPECT_EQ(s.end, 1);
    EXPECT_EQ(s.step, -3);
    EXPECT_TRUE(s.zeroPad);
    EXPECT_EQ(s.saveFolder, Text("/tmp/x"));
    EXPECT_EQ(s.delayMs, 0) << "延迟策略 is off";
    QTest::mouseClick(Control<QCheckBox>("选择框延迟"), Qt::LeftButton);
    EXPECT_EQ(Record().delayMs, 250);
}

// The folder box's ".." opens the folder dialog on the folder the box names also when it lies in
// a hidden folder (hidden items not shown): that folder is selected and Enter keeps it.
TEST_F(DownloadPanelTest, FolderButtonOpensOnAFolderInsideAHiddenOne)
{
    ScopedEnvironment env;
    const std::string home = (dir / "home").string();
    env.Set("HOME", home);
    const std::string target = home + "/.隐藏目标/下载";
    std::filesystem::create_directories(target);
    auto* box = Control<QLineEdit>("编辑框文件夹");
    box->setText(QStringLiteral("~/.隐藏目标/下载"));
    std::string selected;
    WhenModalOpens([&](QWidget* modal) {
        QTreeWidgetItem* item = modal->findChild<QTreeWidget*>(QStringLiteral("文件夹树"))->currentItem();
        selected = item ? AsFolderTreeItem(item)->FsPath() : std::string();
        QTest::keyClick(modal->findChild<QLineEdit*>(QStringLiteral("编辑框文件夹")), Qt::Key_Return);
    });
    QTest::mouseClick(Control<QToolButton>("按钮文件夹"), Qt::LeftButton);
    EXPECT_EQ(selected, target);
    EXPECT_EQ(box->text(), QString::fromStdString(target));
}
