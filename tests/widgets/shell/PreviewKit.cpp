#include "PreviewKit.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

PreviewSession::PreviewSession(const std::vector<std::filesystem::path>& files) : files_(files)
{
    ShowWithFiles();
}

void PreviewSession::RestartWithFiles()
{
    Restart();
    ShowWithFiles();
}

void PreviewSession::ShowWithFiles()
{
    // The first showing lists the start folder; the files come after it.
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_TRUE(WaitUntil([this] { return window->FirstActivationDone() && !window->Loader().IsLoading(); }));
    window->ListModel().ClearRows();
    for (const auto& file : files_)
        window->ListModel().AddFileRow(Text::FromFsName(file.string()), false);
}

QTableView* PreviewSession::List() const
{
    return window->FileList();
}

void PreviewSession::ClickRow(int row, bool right)
{
    QTableView* list = List();
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), right ? Qt::RightButton : Qt::LeftButton, {}, cell.center());
}

std::optional<std::string> ToolOutput(const std::vector<std::string>& arguments)
{
    QStringList rest;
    for (size_t i = 1; i < arguments.size(); ++i)
        rest << QString::fromStdString(arguments[i]);
    QProcess process;
    process.start(QString::fromStdString(arguments.front()), rest);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput().toStdString();
}

bool ToolPresent(const std::string& name)
{
    return !QStandardPaths::findExecutable(QString::fromStdString(name)).isEmpty();
}
