// The list's columns show their titles whole after the 时间x column's run and its undo: the run
// fits 创建, 修改 and 访问 (shown even where it wrote no time, so their cells may be empty) and
// 预览 holds only marks; a column fitted to such texts alone would cut its title.

#include "MainWindowSession.h"
#include "support/widgets/ChooseFunctionItem.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "panels/ui/FunctionPanel.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr int kTimesItem = 14;  // 时间x
// Fits that follow each other closely (the load's, the run's) take their exact widths once they
// have settled, 400 ms after the last.
constexpr int kFitsSettleMs = 1000;

// Every shown column whose title does not fit its width: "title: width < needed".
std::vector<std::string> CutTitles(const QTableView& list)
{
    const QHeaderView* header = list.horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    std::vector<std::string> cut;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const QString title = list.model()->headerData(column, Qt::Horizontal).toString();
        const int needed = QFontMetrics(header->font()).horizontalAdvance(title) + 2 * margin;
        if (header->sectionSize(column) < needed)
            cut.push_back(title.toStdString() + ": " + std::to_string(header->sectionSize(column)) + " < " +
                          std::to_string(needed));
    }
    return cut;
}

void SaveScreenshot(MainWindow& window, const char* name)
{
    if (const char* folder = std::getenv("ZB_SCREENSHOT_DIR"))
        window.grab().save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QString::fromUtf8(name));
}

TEST(ListColumnTitles, TheTimesColumnsRunAndUndoLeaveEveryShownTitleWhole)
{
    MainWindowSession session;
    MainWindow& window = *session.window;
    window.resize(960, 640);
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return !window.Loader().IsLoading() && !session.host->asked.empty(); }));
    const fs::path folder = session.dir / "work";
    fs::create_directory(folder);
    for (const char* name : {"a.txt", "b.txt"})
        std::ofstream(folder / name) << name;
    window.Loader().StartLoad({Text::FromFsName(folder.string())}, false);
    ASSERT_TRUE(
        WaitUntil([&] { return !window.Loader().IsLoading() && window.ListModel().RowCount() >= 2; }));

    // Only the modification time is set: 创建 and 访问 are fitted with no text in them.
    ChooseTreeItem(window, kTimesItem);
    QWidget* panel = window.Panel()->CurrentPanel();
    for (const auto& [name, on] : {std::pair{"选择框置修改", true}, std::pair{"选择框置访问", false}}) {
        auto* box = panel->findChild<QCheckBox*>(QString::fromUtf8(name));
        ASSERT_NE(box, nullptr) << name;
        if (box->isChecked() != on)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        ASSERT_EQ(box->isChecked(), on) << name;
    }
    const QHeaderView* header = window.FileList()->horizontalHeader();
    ClickToolbarAndWait(window, "动作执行");
    QTest::qWait(kFitsSettleMs);
    for (const ListColumn column : {kColumnPreview, kColumnCreated, kColumnAccessed})
        EXPECT_FALSE(header->isSectionHidden(column)) << column << " is shown after the run";
    EXPECT_EQ(CutTitles(*window.FileList()), std::vector<std::string>()) << "after the run";

    ClickToolbarAndWait(window, "动作撤销");
    QTest::qWait(kFitsSettleMs);
    EXPECT_EQ(CutTitles(*window.FileList()), std::vector<std::string>()) << "after the undo";
    SaveScreenshot(window, "times-undo.png");
}

}  // namespace
