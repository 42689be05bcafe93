// Settings texts, schemes and run options survive a restart of the program.

#include "PanelTestSupport.h"
#include "support/widgets/ExecuteToolbarClicks.h"

#include "panels/ui/SchemeBar.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

TEST(PanelPersistence, WildcardTextIsWrittenOnSwitchingAwayAndComesBackAfterARestart)
{
    TempDir dir;
    const auto ini = dir / "z.ini";
    {
        PanelSession session(ini);
        ASSERT_TRUE(session.panel->ShowColumn(ColumnId::Wildcard));
        session.Control<QLineEdit>("编辑框通配")->setText(QStringLiteral("第*集 *.avi"));
        session.Control<QLineEdit>("编辑框结果")->setText(QString());
        session.panel->ShowColumn(ColumnId::Replace);

        const Text expected = "第*集 *.avi|*|"_t;
        EXPECT_EQ(session.Stored("栏目"_t, "通配"_t), expected);
        // In the file: the key line exactly, in the ini's encoding.
        const std::string file = ReadFileBytes(ini);
        EXPECT_NE(file.find(("通配="_t + expected).bytes() + "\r\n"), std::string::npos);
    }
    PanelSession restarted(ini);
    restarted.panel->ShowColumn(ColumnId::Wildcard);
    EXPECT_EQ(restarted.Control<QLineEdit>("编辑框通配")->text(), QStringLiteral("第*集 *.avi"));
    EXPECT_EQ(restarted.Control<QLineEdit>("编辑框结果")->text(), QString());
}

TEST(PanelPersistence, AMissingKeyShowsTheFormAndTheFirstHideWritesIt)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    EXPECT_EQ(session.Stored("栏目"_t, "常用"_t), Text("<missing>"));
    session.panel->ShowColumn(ColumnId::Common);
    session.panel->ShowColumn(ColumnId::Wildcard);
    EXPECT_EQ(session.Stored("栏目"_t, "常用"_t).substr(0, 3), "真"_t + Text("|"));
}

TEST(PanelPersistence, TwoReplaceSchemesSurviveARestartAndChoosingOneStartsNoPreview)
{
    TempDir dir;
    const auto ini = dir / "z.ini";
    RecordingUiHost host;
    {
        PanelSession session(ini);
        session.panel->ShowColumn(ColumnId::Replace);
        auto* name = session.panel->findChild<QLineEdit*>(QStringLiteral("编辑框名称"));
        name->setText(QStringLiteral("去空格"));
        session.Control<QLineEdit>("编辑框欲替换")->setText(QStringLiteral(" "));
        session.panel->Schemes().Add();
        name->setText(QStringLiteral("正则"));
        session.Control<QCheckBox>("选择框使用正则")->click();
        session.Control<QLineEdit>("编辑框欲替换")->setText(QStringLiteral("\\d+"));
        session.panel->Schemes().Add();
        EXPECT_EQ(host.statuses.back(), "增加了一个新方案！"_t);
    }
    PanelSession restarted(ini);
    EXPECT_EQ(restarted.Stored("方案"_t, "替换数"_t), Text("2"));
    EXPECT_EQ(restarted.Stored("方案"_t, "替换1名称"_t), "去空格"_t);
    EXPECT_EQ(restarted.Stored("方案"_t, "替换1数据"_t),
              "假|*|假|*|假|*|真|*|真|*| |*|新文本1|新文本2|新文本3|*|-1"_t);
    EXPECT_EQ(restarted.Stored("方案"_t, "替换2名称"_t), "正则"_t);
    const Text regexOn = "假|*|假|*|真"_t;
    EXPECT_EQ(restarted.Stored("方案"_t, "替换2数据"_t).substr(0, regexOn.size()), regexOn);

    auto list = ListOfFiles(5);
    restarted.panel->SetFileList(list.get());
    CountingExecutor counting(restarted.services, ColumnId::Replace);
    restarted.panel->ShowColumn(ColumnId::Replace);
    auto* box = restarted.panel->findChild<QComboBox*>(QStringLiteral("组合框方案"));
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(1), QStringLiteral("正则"));

    restarted.panel->Schemes().Choose(0);
    WaitForPreviews(*restarted.panel);
    EXPECT_EQ(restarted.Control<QLineEdit>("编辑框欲替换")->text(), QStringLiteral(" "));
    EXPECT_FALSE(restarted.Control<QCheckBox>("选择框使用正则")->isChecked());
    EXPECT_EQ(counting.runs.load(), 0);
}

TEST(PanelPersistence, SchemeEditsAreRefusedWithoutNameOrChoice)
{
    TempDir dir;
    RecordingUiHost host;
    PanelSession session(dir / "z.ini");
    session.panel->ShowColumn(ColumnId::Wildcard);
    auto* name = session.panel->findChild<QLineEdit*>(QStringLiteral("编辑框名称"));
    name->clear();
    session.panel->Schemes().Add();
    session.panel->Schemes().Modify();
    name->setText(QStringLiteral("甲"));
    session.panel->Schemes().Modify();
    session.panel->Schemes().Delete();
    const std::vector<Text> expected = {"新建方案前，请先输入方案名称！"_t,
                                        "修改方案时，方案名称不能为空！请先输入方案名称！"_t,
                                        "请先选择一个方案为当前方案，这样才能修改该方案！"_t,
                                        "请先选择一个方案为当前方案，这样才能删除该方案！"_t};
    EXPECT_EQ(host.messages, expected);
    EXPECT_TRUE(session.panel->Schemes().Current().empty());

    // Delete 2 of 3, then clear: only this column's slot changes.
    session.schemes.Slot(ColumnId::Replace).push_back({Text("other"), Text()});
    for (const char* n : {"一", "二", "三"}) {
        name->setText(QString::fromUtf8(n));
        session.panel->Schemes().Add();
    }
    auto* box = session.panel->findChild<QComboBox*>(QStringLiteral("组合框方案"));
    box->setCurrentIndex(1);
    session.panel->Schemes().Delete();
    EXPECT_EQ(host.messages.back(), "确定要删除当前方案【二】吗？"_t);
    ASSERT_EQ(session.schemes.Slot(ColumnId::Wildcard).size(), 2u);
    EXPECT_EQ(session.schemes.Slot(ColumnId::Wildcard)[1].name, "三"_t);
    session.panel->Schemes().Clear();
    EXPECT_TRUE(session.schemes.Slot(ColumnId::Wildcard).empty());
    EXPECT_EQ(session.schemes.Slot(ColumnId::Replace).size(), 1u);
}

TEST(PanelPersistence, RunOptionsOfTheFunctionPanelSurviveARestart)
{
    TempDir dir;
    const auto ini = dir / "z.ini";
    {
        PanelSession session(ini);
        ClickToolbarButton(*session.panel, "动作改名");  // 主名 -> 副名
        ClickToolbarButton(*session.panel, "动作方案");  // scheme bar on
        ClickToolbarButton(*session.panel, "动作元符");  // placeholders off
        session.panel->SetDialogs({[](const std::string&) { return std::string("/srv/out"); },
                                   [](const Text&) { return std::optional<Text>(Text("50")); }});
        ClickToolbarButton(*session.panel, "动作转移");
        session.panel->SetAutoPreviewCount();
    }
    PanelSession restarted(ini);
    EXPECT_EQ(restarted.Stored("面板框"_t, "副名"_t), "真"_t);
    EXPECT_EQ(restarted.Stored("面板框"_t, "显示方案"_t), "真"_t);
    EXPECT_EQ(restarted.Stored("面板框"_t, "指定预览数"_t), Text("50"));
    EXPECT_EQ(restarted.Stored("面板框"_t, "自动预览 20 条"_t), "假"_t);
    const FunctionPanelState state = restarted.panel->State();
    EXPECT_TRUE(state.extensionChecked);
    EXPECT_FALSE(state.placeholdersChecked);
    EXPECT_TRUE(state.moveButtonChecked);
    EXPECT_EQ(state.targetFolder, Text("/srv/out"));
    EXPECT_EQ(ToolbarAction(*restarted.panel, "动作改名")->text(), QStringLiteral("副名"));
    EXPECT_EQ(ReadRunOptions(state).previewLimit, 50);
    EXPECT_TRUE(ToolbarAction(*restarted.panel, "动作方案")->isChecked());
}
