// Changes on a panel ask for automatic previews: one worker, the newest request wins, at most
// the preview limit of rows.

#include "PanelTestSupport.h"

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

}  // namespace

TEST(AutoPreview, OneChangeStartsOnePreviewOfAtMostTheLimit)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    auto list = ListOfFiles(50);
    session.panel->SetFileList(list.get());
    CountingExecutor counting(ColumnId::Wildcard);
    session.panel->ShowColumn(ColumnId::Wildcard);
    WaitForPreviews(*session.panel);
    ASSERT_EQ(counting.runs.load(), 0);  // showing a panel is no change

    session.Control<QLineEdit>("编辑框通配")->setText(QStringLiteral("*.txt"));
    WaitForPreviews(*session.panel);
    EXPECT_EQ(counting.runs.load(), 1);
    EXPECT_EQ(PreviewedRows(*list), 20);
    EXPECT_EQ(list->CellText(19, kColumnPreview), Text("*.txt"));
    EXPECT_TRUE(list->CellText(20, kColumnPreview).empty());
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
    TempDir dir;
    PanelSession session(dir / "z.ini");
    auto list = ListOfFiles(40);
    session.panel->SetFileList(list.get());
    CountingExecutor counting(ColumnId::Wildcard);
    session.panel->ShowColumn(ColumnId::Wildcard);
    auto* edit = session.Control<QLineEdit>("编辑框通配");
    edit->clear();
    WaitForPreviews(*session.panel);
    const int before = counting.runs.load();

    for (int i = 0; i < 20; ++i)
        edit->insert(QStringLiteral("k"));
    WaitForPreviews(*session.panel);

    EXPECT_EQ(counting.mostAtOnce.load(), 1);
    EXPECT_GE(counting.runs.load() - before, 1);
    EXPECT_LE(counting.runs.load() - before, 20);
    const Text last = Text::FromQString(QString(20, QLatin1Char('k')));
    for (int row = 0; row < 20; ++row)
        EXPECT_EQ(list->CellText(row, kColumnPreview), last) << row;
    EXPECT_TRUE(list->CellText(20, kColumnPreview).empty());
}

TEST(AutoPreview, NothingStartsWhileLoadingOrWhenSwitchedOff)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    auto list = ListOfFiles(5);
    session.panel->SetFileList(list.get());
    CountingExecutor counting(ColumnId::Wildcard);
    session.panel->ShowColumn(ColumnId::Wildcard);
    auto* edit = session.Control<QLineEdit>("编辑框通配");

    SetPanelLoading(true);  // a manual run is going
    edit->setText(QStringLiteral("a*"));
    SetPanelLoading(false);
    WaitForPreviews(*session.panel);
    EXPECT_EQ(counting.runs.load(), 0);

    auto* autoPreview = session.panel->findChild<QAction*>(QStringLiteral("自动预览"));
    autoPreview->trigger();  // off
    edit->setText(QStringLiteral("b*"));
    session.panel->ExecuteToolbarClick(3);
    WaitForPreviews(*session.panel);
    EXPECT_EQ(counting.runs.load(), 0);

    // The toolbar's 预览 still previews every row.
    session.panel->ExecuteToolbarClick(0);
    EXPECT_EQ(counting.runs.load(), 1);
    EXPECT_EQ(PreviewedRows(*list), 5);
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
    EXPECT_EQ(session.panel->State().previewCountCaption, Text("12"));

    session.panel->CheckAutoPreview20();
    EXPECT_EQ(ReadRunOptions(session.panel->State()).previewLimit, 20);
    EXPECT_EQ(session.panel->State().previewCountCaption, Text("12"));
}

TEST(AutoPreview, NamePartButtonCyclesAndMoveButtonNeedsAFolder)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    int picks = 0;
    session.panel->SetDialogs({[&](const Text&) {
                                   ++picks;
                                   return Text();
                               },
                               {}});
    for (const char* caption : {"副名", "全名", "主名"}) {
        session.panel->ExecuteToolbarClick(3);
        EXPECT_EQ(session.panel->ToolbarButton(3)->text(), QString::fromUtf8(caption));
    }
    session.panel->ExecuteToolbarClick(4);
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(session.panel->ButtonChecked(4));
}

TEST(AutoPreview, AnotherColumnEmptiesThePreviewsOfTheColumnBefore)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    auto list = ListOfFiles(10);
    session.panel->SetFileList(list.get());
    CountingExecutor counting(ColumnId::Wildcard);
    session.panel->ShowColumn(ColumnId::Wildcard);
    session.Control<QLineEdit>("编辑框通配")->setText(QStringLiteral("*.old"));
    WaitForPreviews(*session.panel);
    ASSERT_EQ(PreviewedRows(*list), 10);

    // A preview still on its way when the column changes must not come back either.
    session.Control<QLineEdit>("编辑框通配")->setText(QStringLiteral("*.late"));
    session.panel->ShowColumn(ColumnId::Replace);
    EXPECT_EQ(PreviewedRows(*list), 0);
    WaitForPreviews(*session.panel);
    EXPECT_EQ(PreviewedRows(*list), 0);
}

TEST(AutoPreview, RowsPastTheLimitLoseTheirOlderPreview)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    auto list = ListOfFiles(30);
    session.panel->SetFileList(list.get());
    CountingExecutor counting(ColumnId::Wildcard);
    session.panel->ShowColumn(ColumnId::Wildcard);
    session.panel->ExecuteToolbarClick(0);  // the manual preview fills every row
    ASSERT_EQ(PreviewedRows(*list), 30);

    session.Control<QLineEdit>("编辑框通配")->setText(QStringLiteral("*.new"));
    WaitForPreviews(*session.panel);
    EXPECT_EQ(PreviewedRows(*list), 20);
    EXPECT_EQ(list->CellText(19, kColumnPreview), Text("*.new"));
    EXPECT_TRUE(list->CellText(20, kColumnPreview).empty());

    list->SetSelectedRows({25});  // the preview works on the selection now
    session.Control<QLineEdit>("编辑框通配")->setText(QStringLiteral("*.one"));
    WaitForPreviews(*session.panel);
    EXPECT_EQ(PreviewedRows(*list), 1);
    EXPECT_EQ(list->CellText(25, kColumnPreview), Text("*.one"));
}

TEST(AutoPreview, AColumnWithoutAPanelShowsANoticeAndCannotPreviewOrExecute)
{
    TempDir dir;
    PanelSession session(dir / "z.ini");
    auto list = ListOfFiles(5);
    session.panel->SetFileList(list.get());
    CountingExecutor common(ColumnId::Common);
    CountingExecutor deleting(ColumnId::Delete);
    session.panel->ShowColumn(ColumnId::Common);
    auto* notice = session.panel->findChild<QLabel*>(QStringLiteral("标签无面板"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());

    EXPECT_FALSE(session.panel->ShowColumn(ColumnId::Delete));
    EXPECT_EQ(session.panel->CurrentPanel(), nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_FALSE(session.panel->Panel(ColumnId::Common)->isVisible()) << "the column before is not shown";
    auto* toolbar = session.panel->findChild<QToolBar*>(QStringLiteral("工具条执行"));
    for (int index : {0, 1}) {
        QWidget* button = toolbar->widgetForAction(session.panel->ToolbarButton(index));
        EXPECT_FALSE(button->isEnabled()) << index;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    session.panel->ExecuteToolbarClick(1);  // even if the click came through
    EXPECT_EQ(common.runs.load() + deleting.runs.load(), 0);

    EXPECT_TRUE(session.panel->ShowColumn(ColumnId::Common));
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(session.panel->ToolbarButton(0)->isEnabled());
    EXPECT_TRUE(session.panel->ToolbarButton(1)->isEnabled());
    QTest::mouseClick(toolbar->widgetForAction(session.panel->ToolbarButton(1)), Qt::LeftButton);
    EXPECT_EQ(common.runs.load(), 1);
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
        PanelSession session(dir / "z.ini");
        EXPECT_EQ(ReadRunOptions(session.panel->State()).previewLimit, 20) << stored;
        auto* limit20 = session.panel->findChild<QAction*>(QStringLiteral("自动预览20条"));
        EXPECT_TRUE(limit20->isChecked()) << stored;

        auto list = ListOfFiles(40);
        session.panel->SetFileList(list.get());
        CountingExecutor counting(ColumnId::Wildcard);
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
