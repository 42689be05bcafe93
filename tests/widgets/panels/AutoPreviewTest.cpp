// Changes on a panel ask for automatic previews: one worker, the newest request wins, at most
// the preview limit of rows.

#include "PanelTestSupport.h"

#include "batch/run/RunBatch.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>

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
