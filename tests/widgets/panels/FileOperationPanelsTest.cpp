// The panels of the columns that change things: their fresh texts, the records they hand a run
// as the user sets their controls, their enabling rules, and their texts after a restart.

#include "PanelTestSupport.h"

#include "batch/columns/AttributeSettings.h"
#include "batch/columns/ClassifySettings.h"
#include "batch/columns/FileTimeSettings.h"
#include "batch/columns/ShortcutSettings.h"
#include "batch/columns/TextContentSettings.h"
#include "batch/fileops/CreateSettings.h"
#include "core/ui/FolderDialog.h"
#include "panels/SettingsText.h"
#include "panels/ui/AttributePanel.h"
#include "panels/ui/WidgetControls.h"
#include "support/TempDir.h"
#include "support/widgets/ModalHelpers.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

void Tick(QCheckBox* box, bool on)
{
    ASSERT_NE(box, nullptr);
    if (box->isChecked() != on)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

}  // namespace

TEST(FileOperationPanels, AttributePanelHandsTheTickedSetAndKeepsItOverARestart)
{
    TempDir dir;
    const auto ini = dir / "z.ini";
    {
        PanelSession session(ini);
        ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Attributes));
        EXPECT_EQ(session.panel->CurrentPanel()->GatherSettings(), "假|*|假|*|假|*|假"_t);
        Tick(session.Control<QCheckBox>("选择框只读"), true);
        Tick(session.Control<QCheckBox>("选择框存档"), true);
        const auto settings = std::get<AttributeSettings>(session.panel->CurrentPanel()->Settings());
        EXPECT_EQ(settings.attributes, 1 + 32);
        Tick(session.Control<QCheckBox>("选择框反映参数"), false);
        session.panel->ShowColumn(ColumnId::Common);
        EXPECT_EQ(session.Stored("栏目"_t, "属性"_t), "真|*|假|*|假|*|真"_t);
    }
    PanelSession restarted(ini);
    ASSERT_TRUE(restarted.panel->ShowColumn(ColumnId::Attributes));
    EXPECT_TRUE(restarted.Control<QCheckBox>("选择框只读")->isChecked());
    EXPECT_TRUE(restarted.Control<QCheckBox>("选择框存档")->isChecked());
    EXPECT_TRUE(restarted.Control<QCheckBox>("选择框反映参数")->isChecked()) << "never stored: ticked anew";
}

TEST(FileOperationPanels, AttributePanelMirrorsARowOnlyWhileAskedTo)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Attributes));
    auto* panel = qobject_cast<AttributePanel*>(session.panel->CurrentPanel());
    ASSERT_NE(panel, nullptr);
    panel->MirrorAttributes(1 + 2);
    EXPECT_TRUE(session.Control<QCheckBox>("选择框只读")->isChecked());
    EXPECT_TRUE(session.Control<QCheckBox>("选择框隐藏")->isChecked());
    EXPECT_FALSE(session.Control<QCheckBox>("选择框系统")->isChecked());
    EXPECT_FALSE(session.Control<QCheckBox>("选择框存档")->isChecked());

    Tick(session.Control<QCheckBox>("选择框反映参数"), false);
    panel->MirrorAttributes(4);
    EXPECT_TRUE(session.Control<QCheckBox>("选择框只读")->isChecked()) << "the user's choice stays";
    EXPECT_FALSE(session.Control<QCheckBox>("选择框系统")->isChecked());
}

TEST(FileOperationPanels, FreshPanelsGiveTheirDefaultTexts)
{
    struct Case {
        ColumnId column;
        const char* text;
    };
    const Case cases[] = {
        {ColumnId::TextContent,
         "0|*|真|*|<title>|*|</"
         "title>|*|真|*||*|0|*||*|欲定位字串|*|真|*||*|12321|*||*|-1|*|假|*|真|*|假|*|真|*|0|*|0|*|0|*|"
         "0|*|0|*|0|*|假|*| |*|0|*|假|*|假|*|假|*|假"},
        {ColumnId::Classify, "假|*|真|*|假|*|假|*|假|*|假|*|[父目录段]\\[主名]"},
        {ColumnId::Create,
         "假|*|真|*|假|*|真|*|假|*||*||*|~/测试/[编号]、这是递进序列.txt|*|50|*||*|.rar|*|"},
        {ColumnId::Shortcut, "假|*||*||*|-1|*|真|*|假|*|假|*|假|*||*|假|*|0|*|假|*||*|0|*|假|*|"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        PanelSession session(dir / "z.ini");
        ASSERT_TRUE(session.panel->ShowColumn(c.column));
        EXPECT_EQ(session.panel->CurrentPanel()->GatherSettings().ToUtf8(), std::string(c.text));
    }
}

TEST(FileOperationPanels, TimePanelStoresDatesWithoutZerosAndReadsThemBack)
{
    const QDateTime morning(QDate(2021, 1, 3), QTime(8, 5, 0));
    EXPECT_EQ(DateTimeField(morning), "2021年1月3日8时5分"_t);
    EXPECT_EQ(DateTimeField(QDateTime(QDate(2021, 1, 3), QTime(0, 0))), "2021年1月3日"_t);
    EXPECT_EQ(DateTimeFromField("2021年1月3日8时5分"_t), morning);
    EXPECT_EQ(DateTimeFromField(Text("garbage")), std::nullopt);

    TempDir dir;
    const auto ini = dir / "z.ini";
    {
        PanelSession session(ini);
        ASSERT_TRUE(session.panel->ShowColumn(ColumnId::FileTimes));
        EXPECT_FALSE(session.Control<QDateTimeEdit>("日期框修改")->isEnabled());
        Tick(session.Control<QCheckBox>("选择框置修改"), true);
        EXPECT_TRUE(session.Control<QDateTimeEdit>("日期框修改")->isEnabled());
        session.Control<QDateTimeEdit>("日期框修改")->setDateTime(morning);
        const auto settings = std::get<FileTimeSettings>(session.panel->CurrentPanel()->Settings());
        EXPECT_TRUE(settings.setModified);
        EXPECT_FALSE(settings.setCreated);
        EXPECT_EQ(settings.modified, morning);
    }
    PanelSession restarted(ini);
    ASSERT_TRUE(restarted.panel->ShowColumn(ColumnId::FileTimes));
    EXPECT_EQ(restarted.Control<QDateTimeEdit>("日期框修改")->dateTime(), morning);
    EXPECT_TRUE(restarted.Control<QCheckBox>("选择框置修改")->isChecked());

    // A right click switches the picker's style and keeps its value.
    auto* picker = restarted.Control<QDateTimeEdit>("日期框修改");
    const bool popup = picker->calendarPopup();
    QTest::mouseClick(picker, Qt::RightButton, {}, QPoint(10, picker->height() / 2));
    EXPECT_NE(picker->calendarPopup(), popup);
    EXPECT_EQ(picker->dateTime(), morning);
}

TEST(FileOperationPanels, TextPanelRelabelsAndHandsOnlyItsPagesFields)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::TextContent));
    auto* pages = session.Control<QTabWidget>("选择夹");
    pages->setCurrentIndex(2);
    EXPECT_EQ(session.Control<QLabel>("标签8")->text(), QStringLiteral("匹配式"));
    EXPECT_FALSE(session.Control<QLineEdit>("编辑框替换次")->isEnabled());
    Tick(session.Control<QCheckBox>("选择框正则"), false);
    EXPECT_EQ(session.Control<QLabel>("标签8")->text(), QStringLiteral("欲替换"));
    EXPECT_EQ(session.Control<QLabel>("标签11")->text(), QStringLiteral("替换成"));
    EXPECT_TRUE(session.Control<QLineEdit>("编辑框替换次")->isEnabled());
    EXPECT_FALSE(session.Control<QCheckBox>("选择框全局")->isEnabled());
    const auto replace = std::get<TextContentSettings>(session.panel->CurrentPanel()->Settings());
    EXPECT_EQ(replace.mode, TextContentSettings::Mode::Replace);
    EXPECT_EQ(replace.matchText, Text("12321"));
    EXPECT_EQ(replace.replaceCount, -1);
    EXPECT_FALSE(replace.useRegex);
    EXPECT_TRUE(replace.headMarker.empty()) << "another page's fields stay empty";

    pages->setCurrentIndex(1);
    auto* type = session.Control<QComboBox>("组合框位置类型");
    type->setCurrentIndex(2);
    EXPECT_EQ(session.Control<QLabel>("标签6")->text(), QStringLiteral("行号："));
    type->setCurrentIndex(0);
    EXPECT_EQ(session.Control<QLabel>("标签6")->text(), QStringLiteral("无效："));
    EXPECT_FALSE(session.Control<QLineEdit>("编辑框位置")->isEnabled());
    // 字前 and 字后 count the occurrences of a text; 位置 counts characters.
    type->setCurrentIndex(6);
    EXPECT_EQ(session.Control<QLabel>("标签6")->text(), QStringLiteral("第几："));
    EXPECT_TRUE(session.Control<QLineEdit>("编辑框位置")->isEnabled());
    EXPECT_TRUE(session.Control<QLineEdit>("编辑框字符串")->isEnabled());
    type->setCurrentIndex(4);
    EXPECT_EQ(session.Control<QLabel>("标签6")->text(), QStringLiteral("位置："));
    EXPECT_TRUE(session.Control<QLineEdit>("编辑框位置")->isEnabled());
    EXPECT_FALSE(session.Control<QLineEdit>("编辑框字符串")->isEnabled());
}

TEST(FileOperationPanels, ClassifyCreateAndShortcutPanelsFollowTheirBoxes)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Classify));
    EXPECT_FALSE(session.Control<QCheckBox>("选择框相对")->isEnabled());
    QTest::mouseClick(session.Control<QRadioButton>("单选框bat"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(session.Control<QCheckBox>("选择框相对")->isEnabled());
    Tick(session.Control<QCheckBox>("选择框相对"), true);
    EXPECT_EQ(std::get<ClassifySettings>(session.panel->CurrentPanel()->Settings()).mode,
              ClassifySettings::BatRelative);

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Create));
    EXPECT_FALSE(session.Control<QPushButton>("按钮此")->isEnabled());
    QTest::mouseClick(session.Control<QRadioButton>("单选框彼此"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(session.Control<QPushButton>("按钮此")->isEnabled());
    EXPECT_FALSE(session.Control<QLineEdit>("编辑框动态")->isEnabled());
    SetHeldText(session.Control<QPushButton>("按钮此"), Text("x\r\ny"));
    const auto create = std::get<CreateSettings>(session.panel->CurrentPanel()->Settings());
    EXPECT_EQ(create.mode, CreateSettings::AIntoB);
    EXPECT_EQ(create.listA, Text("x\r\ny"));
    EXPECT_TRUE(create.content.empty()) << "no content unless the user gives one";
    EXPECT_NE(session.panel->CurrentPanel()->GatherSettings().ToUtf8().find("|*|x|nr|y|*|"),
              std::string::npos);

    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Shortcut));
    EXPECT_FALSE(session.Control<QLineEdit>("编辑框描述")->isEnabled());
    EXPECT_FALSE(session.Control<QCheckBox>("选择框全局匹配")->isEnabled());
    Tick(session.Control<QCheckBox>("选择框描述"), true);
    Tick(session.Control<QCheckBox>("选择框路径"), true);
    EXPECT_TRUE(session.Control<QLineEdit>("编辑框替换数")->isEnabled());
    Tick(session.Control<QCheckBox>("选择框使用正则"), true);
    EXPECT_TRUE(session.Control<QCheckBox>("选择框全局匹配")->isEnabled());
    EXPECT_FALSE(session.Control<QLineEdit>("编辑框替换数")->isEnabled());
    session.Control<QLineEdit>("编辑框描述")->setText(QStringLiteral("说明"));
    const auto shortcut = std::get<ShortcutSettings>(session.panel->CurrentPanel()->Settings());
    EXPECT_EQ(shortcut.description, std::optional<Text>("说明"_t));
    EXPECT_FALSE(shortcut.arguments.has_value()) << "a detail not ticked keeps what the file holds";
    EXPECT_TRUE(shortcut.targetMatch.has_value());
}

// The 归类 panel's folder button, with its template "[父目录段]\[主名]" in 编辑框目录: the folder
// dialog opens on a folder with nothing typed in its name field, so 选择 can be pressed at once,
// and the chosen folder replaces the template.
TEST(FileOperationPanels, ClassifyFolderButtonOpensTheDialogOnAFolder)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Classify));
    auto* folderBox = session.Control<QLineEdit>("编辑框目录");
    ASSERT_EQ(folderBox->text(), QStringLiteral("[父目录段]\\[主名]"));
    QString openedOn;
    bool chooseEnabled = false;
    WhenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<FolderDialog*>(modal);
        if (!dialog) {
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        // The template is no folder: the dialog offers the folder it opened on, not the template.
        openedOn = dialog->findChild<QLineEdit*>(QStringLiteral("编辑框文件夹"))->text();
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QPushButton* choose = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        chooseEnabled = choose && choose->isEnabled();
        if (choose)
            choose->click();
        else
            dialog->reject();
    });
    QTest::mouseClick(session.Control<QAbstractButton>("钮目录"), Qt::LeftButton);
    EXPECT_EQ(openedOn, QDir::homePath());
    EXPECT_TRUE(chooseEnabled) << "确定 stays disabled";
    EXPECT_EQ(folderBox->text(), QDir::homePath());
}
