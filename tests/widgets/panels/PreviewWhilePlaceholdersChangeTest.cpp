// The placeholder manager edits a definition through its grid while the automatic preview expands
// a template over 10,000 rows on its worker. Each run works on the table it started with, so the
// edit shows in the next preview and never in half of one.
//
// The point of this test is the thread safety, which ThreadSanitizer checks:
//     cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZB_TSAN=ON -DZB_BUILD_BENCH=OFF
//     cmake --build build/tsan --target test_widgets_panels
//     QT_QPA_PLATFORM=offscreen build/tsan/tests/test_widgets_panels
//         --gtest_filter='PreviewWhilePlaceholdersChange.*'   (one command line)

#include "PanelTestSupport.h"

#include "naming/ui/PlaceholderManagerWindow.h"
#include "support/ProgramPlaceholders.h"
#include "support/TempDir.h"
#include "support/widgets/ModalHelpers.h"
#include "support/widgets/PlaceholderTreeAndGridClicks.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

constexpr int kRows = 10000;
constexpr int kLetterCaseRow = 2;  // 主名's grid row of 大小写

}  // namespace

TEST(PreviewWhilePlaceholdersChange, AGridEditDuringAPreviewOfTenThousandRowsReachesTheNextPreview)
{
    TempDir dir;
    RecordingUiHost host;
    PanelSession session(dir / "z.ini");
    const ProgramPlaceholders placeholders(session.services.Placeholders(), session.store);
    auto list = ListOfFiles(kRows);
    FunctionPanel& panel = *session.panel;
    panel.SetFileList(list.get());
    panel.ShowColumn(ColumnId::Common);

    // The automatic preview covers every row: 指定自动预览数 with 10000 typed into its dialog.
    WhenModalOpens([](QWidget* dialog) {
        auto* body = dialog->findChild<QPlainTextEdit*>(QStringLiteral("编辑框正文"));
        body->selectAll();
        QTest::keyClicks(body, QString::number(kRows));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("按钮确定")), Qt::LeftButton);
    });
    panel.findChild<QAction*>(QStringLiteral("指定自动预览数"))->trigger();

    auto* manager = new PlaceholderManagerWindow(session.services.Placeholders(), session.store);
    manager->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(manager));
    auto* tree = manager->findChild<QTreeWidget*>(QStringLiteral("树型框元符"));
    auto* grid = manager->findChild<QTableWidget*>(QStringLiteral("表"));
    ClickItem(tree, "主名");
    ASSERT_EQ(grid->item(1, 1)->text(), QStringLiteral("主名"));

    auto* mode = session.Control<QComboBox>("组合框主名");
    auto* name = session.Control<QPlainTextEdit>("编辑框新主名");
    mode->setCurrentIndex(2);  // 新主名自定义
    name->setFocus();
    name->setPlainText(QStringLiteral("[主名]"));

    // Each key starts a preview of every row; the grid changes 主名's letter case meanwhile.
    int editsDuringAPreview = 0;
    for (int round = 0; round < 6; ++round) {
        name->moveCursor(QTextCursor::End);
        QTest::keyClicks(name, QStringLiteral("x"));
        editsDuringAPreview += !panel.PreviewWorker().WaitUntilIdle(std::chrono::milliseconds(0));
        TypeIntoCell(grid, kLetterCaseRow, round % 2 ? "1" : "2");  // to lower, to upper
        QCoreApplication::processEvents();
    }
    EXPECT_GT(editsDuringAPreview, 0) << "the previews were over before the edits";

    // The last edit (to lower) shows in the preview after it, on every row.
    QTest::keyClicks(name, QStringLiteral("Y"));
    WaitForPreviews(panel);
    EXPECT_EQ(list->CellText(0, kColumnPreview), Text("a0xxxxxxY.txt"));
    EXPECT_EQ(list->CellText(kRows - 1, kColumnPreview), Text("a9999xxxxxxY.txt"));
    TypeIntoCell(grid, kLetterCaseRow, "2");
    name->moveCursor(QTextCursor::End);
    QTest::keyClicks(name, QStringLiteral("z"));
    WaitForPreviews(panel);
    EXPECT_EQ(list->CellText(kRows - 1, kColumnPreview), Text("A9999xxxxxxYz.txt"));

    delete manager;
}
