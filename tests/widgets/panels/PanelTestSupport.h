#pragma once
// A session of the function panel over an ini file: the store, the scheme lists and the panel,
// created and torn down like a program start and exit, plus a status recorder and a counting
// executor that stands in for a column's run.

#include "batch/run/BatchRun.h"
#include "batch/run/BatchServices.h"
#include "batch/run/MemoryFileList.h"
#include "core/config/ConfigStore.h"
#include "core/services/Messages.h"
#include "panels/ColumnSchemes.h"
#include "panels/ui/ColumnPanels.h"
#include "panels/ui/FunctionPanel.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

// Column panels made over an ini file that is never written.
struct MemoryPanels {
    ConfigStore store;
    ColumnSchemeLists schemes;
    QWidget host;
    PanelContext context{&store, &schemes};
    MemoryPanels() { store.Open(Text("/nonexistent/panels.ini"), 1); }
    ColumnPanel* Create(ColumnId column) { return CreateColumnPanel(column, context, &host); }
};

// A named control of a panel; a missing one fails the test.
template <typename T>
T* Find(QWidget* panel, const char* name)
{
    T* control = panel->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

class PanelSession {
public:
    // The panel runs with `services` when given (a test whose executors must outlive the panel),
    // else with services of its own.
    explicit PanelSession(const std::filesystem::path& ini, BatchServices* services = nullptr);
    ~PanelSession();  // the panel first (it saves), then the store

    BatchServices ownServices;
    BatchServices& services;
    ConfigStore store;
    ColumnSchemeLists schemes;
    std::unique_ptr<FunctionPanel> panel;

    // A named control of the shown column panel.
    template <typename T>
    T* Control(const char* name) const
    {
        return panel->CurrentPanel()->findChild<T*>(QString::fromUtf8(name));
    }
    Text Stored(const Text& section, const Text& key)
    {
        return store.ReadValue(section, key, Text("<missing>"));
    }
};

// Records status texts and answers every message with OK.
class RecordingUiHost : public UiHost {
public:
    RecordingUiHost() { InstallUiHost(this); }
    ~RecordingUiHost() override { InstallUiHost(nullptr); }
    int ShowMessage(const Text& text, int, const Text&) override
    {
        messages.push_back(text);
        return kButtonOk;
    }
    void ShowStatus(const Text& text) override { statuses.push_back(text); }
    std::vector<Text> messages;
    std::vector<Text> statuses;
};

// Replaces a column's executor for the test: each run writes the wildcard of its request (the
// 编辑框通配 text of a 通配 record, else nothing) into the preview column row by row, counting runs
// and how many run at once.
class CountingExecutor {
public:
    CountingExecutor(BatchServices& services, ColumnId column);
    ~CountingExecutor();  // puts the column's real executor back

    std::atomic<int> runs{0};
    std::atomic<int> active{0};
    std::atomic<int> mostAtOnce{0};

private:
    BatchServices& services_;
    ColumnId column_;
};

// A list of `rows` files a0.txt, a1.txt, ... in /tmp/list.
std::unique_ptr<MemoryFileList> ListOfFiles(int rows);
// Processes events until the worker is idle and its last texts have arrived.
void WaitForPreviews(FunctionPanel& panel);
