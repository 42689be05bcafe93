// Changes on a panel ask for automatic previews: one worker, the newest request wins, at most
// the preview limit of rows.

#include "PanelTestSupport.h"
#include "support/widgets/ExecuteToolbarClicks.h"

#include "batch/run/RunBatch.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>

namespace {

int PreviewedRows(const MemoryFileList& list)
{
    int rows = 0;
    for (int row = 0; row < list.RowCount(); ++row)
        rows += !list.CellText(row, kColumnPreview).empty();
    return rows;
}

// The function panel over a list of files with 通配 shown; its runs are counted, and each writes
// the text of the box 编辑框通配 as the preview.
struct WildcardOverFiles {
    explicit WildcardOverFiles(int rows) : list(ListOfFiles(rows))
    {
        session.panel->SetFileList(list.get());
        session.panel->ShowColumn(ColumnId::Wildcard);
    }
    QLineEdit* Edit() const { return session.Control<QLineEdit>("编辑框通配"); }

    TempDir dir;
    BatchServices services;
    CountingExecutor counting{services, ColumnId::Wildcard};
    std::unique_ptr<MemoryFileList> list;
    PanelSession session{dir / "z.ini", &services};  // the first to go, with its preview worker
};

}  // namespace

TEST(AutoPreview, OneChangeStartsOnePreviewOfAtMostTheLimit)
{
    WildcardOverFiles f(50);
    WaitForPreviews(*f.session.panel);
    ASSERT_EQ(f.counting.runs.load(), 0);  // showing a panel is no change

    f.Edit()->setText(QStringLiteral("*.txt"));
    WaitForPreviews(*f.session.panel);
    EXPECT_EQ(f.counting.runs.load(), 1);
    EXPECT_EQ(PreviewedRows(*f.list), 20);
    EXPECT_EQ(f.list->CellText(19, kColumnPreview), Text("*.txt"));
    EXPECT_TRUE(f.list->CellText(20, kColumnPreview).empty());
}

TEST(AutoPreview, TheRealRenameRunPreviewsTheLimitOfRows)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    auto list = ListOfFiles(30);
    session.panel->SetFileList(list.get());
    session.panel->ShowColumn(ColumnId::Common);
    session.Control<QLineEdit>("编辑框零数")->setText(QStringLiteral("2"));
    WaitForPreviews(*session.panel);
    EXPECT_EQ(PreviewedRows(*list), 20);
    EXPECT_FALSE(list->CellText(0, kColumnPreview).empty());
    EXPECT_NE(list->CellText(0, kColumnPreview), list->CellText(1, kColumnPreview));
}

TEST(AutoPreview, ABurstOfKeystrokesRunsOneAtATimeAndTheLastWins)
{
    WildcardOverFiles f(40);
    QLineEdit* edit = f.Edit();
    edit->clear();
    WaitForPreviews(*f.session.panel);
    const int before = f.counting.runs.load();

    for (int i = 0; i < 20; ++i)
        edit->insert(QStringLiteral("k"));
    WaitForPreviews(*f.session.panel);

    EXPECT_EQ(f.counting.mostAtOnce.load(), 1);
    EXPECT_GE(f.counting.runs.load() - before, 1);
    EXPECT_LE(f.counting.runs.load() - before, 20);
    const Text last = Text::FromQString(QString(20, QLatin1Char('k')));
    for (int row = 0; row < 20; ++row)
        EXPECT_EQ(f.list->CellText(row, kColumnPreview), last) << row;
    EXPECT_TRUE(f.list->CellText(20, kColumnPreview).empty());
}

TEST(AutoPreview, NothingStartsWhileLoadingOrWhenSwitchedOff)
{
    WildcardOverFiles f(5);
    FunctionPanel& panel = *f.session.panel;

    f.session.services.Run().SetPanelLoading(true);  // a manual run is going
    f.Edit()->setText(QStringLiteral("a*"));
    f.session.services.Run().SetPanelLoading(false);
    WaitForPreviews(panel);
    EXPECT_EQ(f.counting.runs.load(), 0);

    auto* autoPreview = panel.findChild<QAction*>(QStringLiteral("自动预览"));
    autoPreview->trigger();  // off
    f.Edit()->setText(QStringLiteral("b*"));
    ClickToolbarButton(panel, "动作改名");
    WaitForPreviews(panel);
    EXPECT_EQ(f.counting.runs.load(), 0);

    // The toolbar's 预览 still previews every row.
    ClickToolbarButton(panel, "动作预览");
    EXPECT_EQ(f.counting.runs.load(), 1);
    EXPECT_EQ(PreviewedRows(*f.list), 5);
}

TEST(AutoPreview, TheCustomLimitMustBeAPositiveNumber)
{
    TempDir dir;
    RecordingUiHost host;
    PanelSession session(dir / "z.ini");
    std::vector<Text> proposals;
    std::vector<Text> answers = {Text("abc"), Text("0"), Text("-5"), Text(" 12 ")};
    session.panel->SetDialogs({{}, [&](const Text& proposal) {
                                   proposals.push_back(proposal);
                                   const Text answer = answers.front();
                                   answers.erase(answers.begin());
                                   return std::optional<Text>(answer);
                               }});
    for (int i = 0; i < 3; ++i) {
        session.panel->SetAutoPreviewCount();
        EXPECT_EQ(ReadRunOptions(session.panel->State()).previewLimit, 20) << i;
    }
    EXPECT_EQ(host.messages.size(), 3u);
    EXPECT_EQ(proposals.front(), Text("30"));  // first start: nothing stored yet
    session.panel->SetAutoPreviewCount();
    EXPECT_EQ(ReadRunOptions(session.panel->State()).previewLimit, 12);
    EXPECT_EQ(session.panel->State().previewCount, 12);

    session.panel->CheckAutoPreview20();
    EXPECT_EQ(ReadRunOptions(session.panel->State()).previewLimit, 20);
    EXPECT_EQ(session.panel->State().previewCount, 12);
}

TEST(AutoPreview, NamePartButtonCyclesAndMoveButtonNeedsAFolder)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    int picks = 0;
    session.panel->SetDialogs({[&](const std::string&) {
                                   ++picks;
                                   return std::string();
                               },
                               {}});
    for (const char* caption : {"副名", "全名", "主名"}) {
        ClickToolbarButton(*session.panel, "动作改名");
        EXPECT_EQ(ToolbarAction(*session.panel, "动作改名")->text(), QString::fromUtf8(caption));
    }
    ClickToolbarButton(*session.panel, "动作转移");
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(ToolbarAction(*session.panel, "动作转移")->isChecked());
}

// With a folder chosen, 转移 previews at once; the first time it asks for the folder, which the
// menu item 转移目录 then shows. 预览 and 执行 run the shown column.
TEST(AutoPreview, MoveButtonAsksForAFolderOnceAndRunButtonsRun)
{
    WildcardOverFiles f(5);
    FunctionPanel& panel = *f.session.panel;
    int picks = 0;
    panel.SetDialogs({[&](const std::string&) {
                          ++picks;
                          return std::string("/tmp/target");
                      },
                      {}});
    ClickToolbarButton(panel, "动作转移");
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(ToolbarAction(panel, "动作转移")->isChecked());
    EXPECT_EQ(panel.State().targetFolder, Text("/tmp/target"));
    EXPECT_EQ(panel.findChild<QAction*>(QStringLiteral("转移目录"))->text(), QStringLiteral("/tmp/target"));
    WaitForPreviews(panel);
    const int runs = f.counting.runs.load();

    ClickToolbarButton(panel, "动作转移");
    WaitForPreviews(panel);
    EXPECT_EQ(picks, 1) << "the folder is there";
    EXPECT_FALSE(ToolbarAction(panel, "动作转移")->isChecked());
    EXPECT_EQ(f.counting.runs.load(), runs + 1);
    ClickToolbarButton(panel, "动作预览");
    ClickToolbarButton(panel, "动作执行");
    EXPECT_EQ(f.counting.runs.load(), runs + 3);
}

TEST(AutoPreview, AnotherColumnEmptiesThePreviewsOfTheColumnBefore)
{
    WildcardOverFiles f(10);
    f.Edit()->setText(QStringLiteral("*.old"));
    WaitForPreviews(*f.session.panel);
    ASSERT_EQ(PreviewedRows(*f.list), 10);

    // A preview still on its way when the column changes must not come back either.
    f.Edit()->setText(QStringLiteral("*.late"));
    f.session.panel->ShowColumn(ColumnId::Replace);
    EXPECT_EQ(PreviewedRows(*f.list), 0);
    WaitForPreviews(*f.session.panel);
    EXPECT_EQ(PreviewedRows(*f.list), 0);
}

TEST(AutoPreview, RowsPastTheLimitLoseTheirOlderPreview)
{
    WildcardOverFiles f(30);
    ClickToolbarButton(*f.session.panel, "动作预览");  // the manual preview fills every row
    ASSERT_EQ(PreviewedRows(*f.list), 30);

    f.Edit()->setText(QStringLiteral("*.new"));
    WaitForPreviews(*f.session.panel);
    EXPECT_EQ(PreviewedRows(*f.list), 20);
    EXPECT_EQ(f.list->CellText(19, kColumnPreview), Text("*.new"));
    EXPECT_TRUE(f.list->CellText(20, kColumnPreview).empty());

    f.list->SetSelectedRows({25});  // the preview works on the selection now
    f.Edit()->setText(QStringLiteral("*.one"));
    WaitForPreviews(*f.session.panel);
    EXPECT_EQ(PreviewedRows(*f.list), 1);
    EXPECT_EQ(f.list->CellText(25, kColumnPreview), Text("*.one"));
}

TEST(AutoPreview, AnUnusableLimitFromTheIniIsRefused)
{
    for (const char* stored : {"", "0", "abc", "-3"}) {
        TempDir dir;
        {
            PanelSession session(dir / "z.ini");
            session.panel->SetDialogs({{}, [](const Text&) { return std::optional<Text>(Text("50")); }});
            session.panel->SetAutoPreviewCount();
        }
        {
            ConfigStore store;  // edited by hand, or by an older version
            store.Open(Text::FromFsName((dir / "z.ini").string()), 0);
            store.SetSection("面板框"_t);
            store.SetText("指定预览数"_t, Text::FromBytes(stored));
        }
        BatchServices services;
        CountingExecutor counting(services, ColumnId::Wildcard);
        auto list = ListOfFiles(40);
        PanelSession session(dir / "z.ini", &services);
        EXPECT_EQ(ReadRunOptions(session.panel->State()).previewLimit, 20) << stored;
        auto* limit20 = session.panel->findChild<QAction*>(QStringLiteral("自动预览20条"));
        EXPECT_TRUE(limit20->isChecked()) << stored;

        session.panel->SetFileList(list.get());
        session.panel->ShowColumn(ColumnId::Wildcard);
        session.Control<QLineEdit>("编辑框通配")->setText(QStringLiteral("*.x"));
        WaitForPreviews(*session.panel);
        EXPECT_EQ(PreviewedRows(*list), 20) << stored;

        Text proposed;
        session.panel->SetDialogs({{}, [&](const Text& proposal) {
                                       proposed = proposal;
                                       return std::nullopt;
                                   }});
        session.panel->SetAutoPreviewCount();
        EXPECT_EQ(proposed, Text("30")) << stored;
    }
}
