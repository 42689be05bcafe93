// Dragging the file list's rows to another place with the mouse.

#include "MainWindowSession.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "support/Concatenated.h"
#include "support/widgets/ListTestKit.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

struct DragList {
    MainWindowSession session{false};
    listtest::RecordingHost host;
    MainWindow& window = *session.window;
    QTableView* view = window.FileList();

    DragList()
    {
        window.resize(1100, 700);
        window.show();
        // The first showing reads the start folder; the rows are ours once that load has ended.
        EXPECT_TRUE(WaitUntil([this] {
            return window.FirstActivationDone() && !window.Loader().IsLoading() &&
                   window.Loader().Run().taskIdle;
        }));
        window.ListModel().ClearRows();
        for (int i = 0; i < 6; ++i) {
            const fs::path file = session.dir / Concatenated("r", std::to_string(i), ".txt");
            std::ofstream(file) << i;
            window.ListModel().AddFileRow(Text::FromFsName(file.string()));
        }
    }

    void SelectRows(std::initializer_list<int> rows)
    {
        QItemSelectionModel* selection = view->selectionModel();
        selection->clearSelection();
        for (const int row : rows)
            selection->select(window.ListModel().index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // A selection change may start the automatic preview, which holds the run for a moment.
        EXPECT_TRUE(WaitUntil([&] { return !window.Loader().Run().TaskHoldsRun(); }));
    }

    QPoint RowPoint(int row) const
    {
        const QRect rect = view->visualRect(window.ListModel().index(row, 0));
        return rect.center();
    }

    void Send(QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(at), QPointF(view->viewport()->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &event);
    }

    // Press on one row, move over another point and release there.
    void Drag(int fromRow, const QPoint& to)
    {
        Send(QEvent::MouseButtonPress, RowPoint(fromRow), Qt::LeftButton);
        Send(QEvent::MouseMove, to, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < window.ListModel().RowCount(); ++row)
            names.push_back(window.ListModel().CellText(row, kColumnName).ToUtf8());
        return names;
    }

    std::vector<int> Selected() const
    {
        std::vector<int> rows = window.ListModel().SelectedRows();
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

const std::vector<std::string> kStart = {"r0.txt", "r1.txt", "r2.txt", "r3.txt", "r4.txt", "r5.txt"};

}  // namespace

TEST(RowDragging, SelectedRowsMoveToTheDropRowAndStaySelected)
{
    DragList list;
    ASSERT_EQ(list.Names(), kStart);

    list.SelectRows({3, 4});
    list.Drag(3, list.RowPoint(1));
    EXPECT_EQ(list.Names(),
              (std::vector<std::string>{"r0.txt", "r3.txt", "r4.txt", "r1.txt", "r2.txt", "r5.txt"}));
    EXPECT_EQ(list.Selected(), (std::vector<int>{1, 2}));

    // Downwards: the rows go in front of the row they were dropped on.
    list.SelectRows({0, 1});
    list.Drag(1, list.RowPoint(4));
    EXPECT_EQ(list.Names(),
              (std::vector<std::string>{"r4.txt", "r1.txt", "r0.txt", "r3.txt", "r2.txt", "r5.txt"}))
        << (list.host.Statuses().empty() ? std::string() : list.host.Statuses().back());
    EXPECT_EQ(list.Selected(), (std::vector<int>{2, 3}));
}

TEST(RowDragging, AClickOrADropOutsideTheRowsMovesNothing)
{
    DragList list;
    // Pressing and releasing on the same selected row is a click: that row alone stays selected.
    list.SelectRows({3, 4});
    list.Drag(3, list.RowPoint(3));
    EXPECT_EQ(list.Names(), kStart);
    EXPECT_EQ(list.Selected(), std::vector<int>{3});

    list.SelectRows({3, 4});
    list.Drag(3, QPoint(list.RowPoint(0).x(), list.view->viewport()->height() - 2));
    EXPECT_EQ(list.Names(), kStart);
    EXPECT_EQ(list.Selected(), (std::vector<int>{3, 4}));
}

TEST(RowDragging, ADragWhileATaskHoldsTheRunChangesNothing)
{
    DragList list;
    list.SelectRows({3, 4});
    list.window.Loader().Run().taskRunning = true;
    list.window.Loader().Run().taskIdle = false;
    list.Drag(3, list.RowPoint(1));
    list.window.Loader().Run().taskRunning = false;
    list.window.Loader().Run().taskIdle = true;
    EXPECT_EQ(list.Names(), kStart);
    EXPECT_EQ(list.Selected(), (std::vector<int>{3, 4}));
    EXPECT_EQ(list.host.Statuses().back(), "有任务在执行，请稍后。。");
}
