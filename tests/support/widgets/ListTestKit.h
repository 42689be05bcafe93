#pragma once
// Shared pieces of the file list widget tests: a host that records status texts and messages,
// the task flags as the main window leaves them, waiting for a load to end, and the open name
// editor of a list.

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "core/RunState.h"
#include "core/services/Messages.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMutex>
#include <QThread>

#include <functional>
#include <string>
#include <vector>

namespace listtest {

class RecordingHost : public UiHost {
public:
    RecordingHost()
    {
        InstallUiHost(this);
        run.taskIdle = true;  // as the main window opens the run
    }
    ~RecordingHost() override { InstallUiHost(nullptr); }

    int ShowMessage(const Text& text, int, const Text&) override
    {
        QMutexLocker lock(&mutex_);
        messages_.push_back(text.ToUtf8());
        return kButtonOk;
    }
    void ShowStatus(const Text& text) override
    {
        QMutexLocker lock(&mutex_);
        statuses_.push_back(text.ToUtf8());
    }
    std::vector<std::string> Statuses()
    {
        QMutexLocker lock(&mutex_);
        return statuses_;
    }
    std::vector<std::string> Messages()
    {
        QMutexLocker lock(&mutex_);
        return messages_;
    }
    // The status texts that close a load ("执行了 ...").
    std::vector<std::string> EndTexts()
    {
        std::vector<std::string> ends;
        for (const std::string& status : Statuses())
            if (status.rfind("执行了 ", 0) == 0)
                ends.push_back(status);
        return ends;
    }

    RunState run;  // the run state of the loaders the test makes

private:
    QMutex mutex_;
    std::vector<std::string> statuses_;
    std::vector<std::string> messages_;
};

// Processes events until the condition holds or the time is up; returns the condition.
inline bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return condition();
}

// Waits until the loader has no load left and the run is given back.
inline bool WaitForLoads(const ListLoader& loader)
{
    return WaitUntil([&] { return !loader.IsLoading() && loader.Run().taskIdle.load(); });
}

inline std::vector<std::string> Column(const FileListModel& model, ListColumn column)
{
    std::vector<std::string> cells;
    for (int row = 0; row < model.RowCount(); ++row)
        cells.push_back(model.CellText(row, column).ToUtf8());
    return cells;
}

// The name editor open in the list's view, once the list has opened it (whether the offscreen
// window has the focus at that moment depends on the machine's load); nullptr while none is.
inline QLineEdit* OpenNameEditor(const QAbstractItemView& view)
{
    for (QLineEdit* editor : view.viewport()->findChildren<QLineEdit*>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

}  // namespace listtest
