#pragma once
// Loading the file list: the sources (ticked tree folders, a folder reached by navigation, paths
// handed in) are read on a worker thread, which claims the run, builds its own filter state and
// sends the rows in batches to the UI thread, where they are appended to the list model. A new
// load tells the running one to stop after its current item and waits for it. Results of an
// outdated run are dropped by run id.
//
//     ListLoader loader(model, services.Run());
//     loader.SetOptionsSource([&] { return window.ReadListOptions(); });  // UI-thread snapshot
//     loader.StartLoad({Text::FromFsName("/home/me/music")}, /*append=*/false);
//
// Everything here is called on the UI thread.

#include "browser/list/FilterHistory.h"
#include "browser/list/FilterState.h"
#include "browser/list/ListOptions.h"
#include "browser/list/ListSource.h"
#include "browser/list/NavigationHistory.h"

#include <QObject>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class FileListModel;
class FtpBackend;
class RunState;
struct LoadBatch;
struct LoadEnd;
struct LoaderLink;

class ListLoader : public QObject {
    Q_OBJECT
public:
    // Each load claims `run` (the program's run state, which outlives every worker of the loader).
    // FTP sources are loaded through `ftp`; without one they add no rows.
    ListLoader(FileListModel& model, RunState& run, FtpBackend* ftp = nullptr, QObject* parent = nullptr);
    // Tells a running load to stop and waits for its worker (bounded).
    ~ListLoader() override;

    // Where each load takes its options from (the main window's controls); called on the UI
    // thread when a load or a filter build starts. Without a source the defaults of
    // ListLoadOptions apply.
    void SetOptionsSource(std::function<ListLoadOptions()> source);

    // Starts loading the sources on a worker and returns at once. Nothing happens for an empty
    // list. With append the rows already in the list stay (the Ctrl key at the start).
    void StartLoad(std::vector<ListSource> sources, bool append);
    void StartLoad(const std::vector<Text>& paths, bool append);

    // Adds one row for a local file or folder that exists and passes the filter of the last
    // build (no rebuild), on the calling (UI) thread; pending events are processed.
    void AddPathToList(const ListSource& source);
    // Rebuilds the filter state from the options source (the path adders call it first).
    bool RebuildFilterState();
    // The filter of the last build (never null; an empty filter before the first build).
    std::shared_ptr<const FilterState> LastFilterState() const;

    // The run state the loads claim.
    RunState& Run() const;

    NavigationHistory& History();
    FilterHistory& FilterTexts() { return filterHistory_; }

    // A load of this loader has been started and has not ended yet.
    bool IsLoading() const { return activeWorkers_ > 0; }

signals:
    // The end of a load that kept the run to its end (not taken over by another task).
    void LoadFinished(bool userStopped);

private:
    friend struct LoaderLink;
    // What arrives from the workers waits in one queue, in arrival order, and is worked off a
    // few milliseconds at a time, so that a fast worker never blocks painting and input.
    struct Step {
        std::shared_ptr<LoadBatch> batch;
        std::shared_ptr<LoadEnd> end;
    };
    void Enqueue(Step step);
    void Drain();
    void InsertBatch(LoadBatch& batch);
    void FinishRun(const LoadEnd& end);
    ListLoadOptions CurrentOptions() const;

    FileListModel& model_;
    std::function<ListLoadOptions()> optionsSource_;
    FilterHistory filterHistory_;
    std::shared_ptr<LoaderLink> link_;
    std::uint64_t shownRun_ = 0;  // the run whose rows the list shows now
    int activeWorkers_ = 0;
    std::deque<Step> steps_;
    bool drainScheduled_ = false;
};
