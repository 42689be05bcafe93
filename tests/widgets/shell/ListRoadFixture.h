#pragma once
// A shown main window for road tests of the file list: the start folder listed, the first-start
// notice answered, and rows found by their names as the list shows them.

#include "MainWindowSession.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class ListRoadFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShowActive(window()));
        // The first showing lists the start folder and shows the first-start notice.
        ASSERT_TRUE(WaitUntil([&] {
            return !window().Loader().IsLoading() && window().Loader().Run().taskIdle &&
                   !session.host->asked.empty();
        }));
        session.host->asked.clear();
        QTest::keyRelease(view(), Qt::Key_Control);  // no Ctrl held over from an earlier test
    }
    MainWindow& window() { return *session.window; }
    FileListModel& model() { return window().ListModel(); }
    QTableView* view() { return window().FileList(); }

    int RowOf(const std::string& name)
    {
        for (int row = 0; row < model().RowCount(); ++row)
            if (model().CellText(row, kColumnName).ToUtf8() == name)
                return row;
        return -1;
    }
    QPoint RowCenter(int row) { return view()->visualRect(model().index(row, kColumnName)).center(); }

    // Goes to the folder through the path box: its node is selected and ticked, and it is listed.
    void GoTo(const std::filesystem::path& folder)
    {
        auto* pathBox = Child<QLineEdit>(window(), "编辑框路径");
        pathBox->setFocus();
        pathBox->setText(QString::fromStdString(folder.string()));
        QTest::keyClick(pathBox, Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] {
            return !window().Loader().IsLoading() && window().Loader().Run().taskIdle &&
                   model().RowCount() > 0 && model().RowFsFolder(model().RowCount() - 1) == folder.string();
        })) << folder;
    }

    MainWindowSession session;
};
