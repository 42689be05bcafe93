#include "browser/list/ListLoader.h"

#include "browser/list/FileListModel.h"
#include "browser/list/FtpFolderRows.h"
#include "browser/list/FtpListSource.h"
#include "browser/list/LocalFolderWalker.h"
#include "browser/list/ParentEntry.h"
#include "browser/list/RowBuilder.h"
#include "core/RunState.h"
#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "core/text/FsNameText.h"
#include "core/text/FtpPathText.h"
#include "core/text/PathParts.h"
#include "core/text/Sizes.h"
#include "naming/expand/RowNameParts.h"
#include "platform/DirectoryEnumerator.h"
#include "platform/rewrite/journal/WorkFileJournal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <mutex>

using Clock = std::chrono::steady_clock;

namespace {

// How long one round of inserting rows may keep the UI thread.
constexpr qint64 kDrainBudgetMs = 20;

}  // namespace

// What the workers share with the loader; outlives it, so a late worker never reaches a freed
// loader: its deliveries run on the UI thread and find `loader` cleared.
struct LoaderLink {
    ListLoader* loader = nullptr;  // read and cleared on the UI thread only
    RunState* run = nullptr;       // set before the first run, outlives every run
    FtpBackend* ftp = nullptr;     // set before the first run, outlives every run
    NavigationHistory history;
    std::mutex filterMutex;
    std::shared_ptr<const FilterState> lastFilter = std::make_shared<FilterState>();
    std::atomic<std::uint64_t> nextRun{0};
    // The loader is gone: a run of it that holds the run stops, one that has not started yet
    // ends at once.
    std::atomic<bool> abandoned{false};
    std::atomic<int> runsHoldingTheRun{0};

    void SetLastFilter(std::shared_ptr<const FilterState> filter)
    {
        std::lock_guard lock(filterMutex);
        lastFilter = std::move(filter);
    }
    std::shared_ptr<const FilterState> LastFilter()
    {
        std::lock_guard lock(filterMutex);
        return lastFilter;
    }

    template <typename Call>
    static void OnUiThread(const std::shared_ptr<LoaderLink>& link, Call call)
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [link, call = std::move(call)]() mutable {
                if (link->loader)
                    call(*link->loader);
            },
            Qt::QueuedConnection);
    }
    static void Deliver(ListLoader& loader, const std::shared_ptr<LoadBatch>& batch)
    {
        loader.Enqueue({batch, nullptr});
    }
    // The end of a run; the run is given back even when the loader is gone, or no later task
    // could ever claim it.
    static void End(const std::shared_ptr<LoaderLink>& link, const LoadEnd& end);
};

// Rows of one run on their way to the list; the first batch of a run also starts it there.
struct LoadBatch {
    std::uint64_t run = 0;
    bool starts = false;
    bool clearList = false;
    std::optional<ParentEntry> parentEntry;
    std::vector<FileRow> rows;
};

struct LoadEnd {
    std::uint64_t run = 0;
    bool claimed = false;
    Clock::time_point started;
};

void LoaderLink::End(const std::shared_ptr<LoaderLink>& link, const LoadEnd& end)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [link, end] {
            if (link->loader) {
                link->loader->Enqueue({nullptr, std::make_shared<LoadEnd>(end)});
            } else if (end.claimed) {
                link->run->ShowStopButton(false);
                link->run->ReleaseTaskClaim();
            }
        },
        Qt::QueuedConnection);
}

namespace {

// Collects rows on the worker and sends them in batches: at most every few milliseconds or
// every few thousand rows, so the list fills visibly without a queued call per row.
class BatchingSink : public RowSink {
public:
    BatchingSink(std::shared_ptr<LoaderLink> link, std::uint64_t run) : link_(std::move(link)), run_(run) {}

    void Start(bool clearList, std::optional<ParentEntry> parent)
    {
        pending_ = std::make_shared<LoadBatch>();
        pending_->run = run_;
        pending_->starts = true;
        pending_->clearList = clearList;
        pending_->parentEntry = std::move(parent);
        Flush();
    }
    void AddRow(FileRow&& row) override
    {
        if (!pending_) {
            pending_ = std::make_shared<LoadBatch>();
            pending_->run = run_;
            pending_->rows.reserve(kMaxRows);
        }
        pending_->rows.push_back(std::move(row));
        if (pending_->rows.size() >= kMaxRows || Clock::now() - lastFlush_ >= kMaxDelay)
            Flush();
    }
    void Flush()
    {
        if (!pending_)
            return;
        LoaderLink::OnUiThread(
            link_, [batch = std::move(pending_)](ListLoader& loader) { LoaderLink::Deliver(loader, batch); });
        pending_.reset();
        lastFlush_ = Clock::now();
    }

private:
    // Each batch costs the UI thread a repaint of the shown view: on a single core, where the
    // repaints take turns with the reading, a batch of a thousand rows made a load with a view
    // shown take half again as long. Rows still arrive within kMaxDelay of being read.
    static constexpr size_t kMaxRows = 8192;
    static constexpr Clock::duration kMaxDelay = std::chrono::milliseconds(40);

    std::shared_ptr<LoaderLink> link_;
    std::uint64_t run_;
    std::shared_ptr<LoadBatch> pending_;
    Clock::time_point lastFlush_ = Clock::now();
};

struct LoadJob {
    std::uint64_t run = 0;
    std::vector<ListSource> sources;
    bool append = false;
    ListLoadOptions options;
};

// LoadFileList on the worker: claim, filter, the ".." row, each source, the end.
void RunLoad(const std::shared_ptr<LoaderLink>& link, const LoadJob& job)
{
    LoadEnd end;
    end.run = job.run;
    end.started = Clock::now();
    end.claimed = link->run->BeginListTask(false);
    if (!end.claimed) {
        LoaderLink::End(link, end);
        return;
    }
    // Counted until the end is posted, so a loader that goes away stops only its own run.
    ++link->runsHoldingTheRun;
    if (link->abandoned) {
        --link->runsHoldingTheRun;
        LoaderLink::End(link, end);
        return;
    }
    std::shared_ptr<const FilterState> filter =
        BuildFilterState(job.options.filter, job.options.filter.extended, nullptr);
    link->SetLastFilter(filter);

    BatchingSink sink(link, job.run);
    std::optional<ParentEntry> parent;
    if (job.sources.size() == 1) {
        link->history.Push(job.sources.front().path);
        parent = ParentEntryOf(job.sources.front());
    }
    sink.Start(!job.append, std::move(parent));

    const std::atomic<bool>& keepGoing = link->run->taskRunning;
    LocalFolderWalker walker(*filter, job.options, sink, keepGoing);
    for (const ListSource& source : job.sources) {
        ShowStatus("正在载入..."_t + PathForStatus(source.path));
        if (IsFtpPath(source.path)) {
            if (link->ftp)
                LoadFtpFolderRows(*link->ftp, source.path, *filter, job.options, sink, *link->run);
        } else {
            walker.LoadLocalFolder(source.FsPath());
        }
        if (!keepGoing)
            break;
    }
    sink.Flush();
    --link->runsHoldingTheRun;
    LoaderLink::End(link, end);
}

}  // namespace

ListLoader::ListLoader(FileListModel& model, RunState& run, FtpBackend* ftp, QObject* parent)
    : QObject(parent), model_(model), link_(std::make_shared<LoaderLink>())
{
    link_->loader = this;
    link_->run = &run;
    link_->ftp = ftp;
}

ListLoader::~ListLoader()
{
    link_->loader = nullptr;
    link_->abandoned = true;
    for (const Step& step : steps_) {
        if (step.end && step.end->claimed) {
            link_->run->ShowStopButton(false);
            link_->run->ReleaseTaskClaim();
        }
    }
    if (link_->runsHoldingTheRun > 0)
        link_->run->taskRunning = false;  // its list is gone; the run is given back at its end
}

RunState& ListLoader::Run() const
{
    return *link_->run;
}

NavigationHistory& ListLoader::History()
{
    return link_->history;
}

void ListLoader::SetOptionsSource(std::function<ListLoadOptions()> source)
{
    optionsSource_ = std::move(source);
}

ListLoadOptions ListLoader::CurrentOptions() const
{
    return optionsSource_ ? optionsSource_() : ListLoadOptions();
}

void ListLoader::StartLoad(const std::vector<Text>& paths, bool append)
{
    std::vector<ListSource> sources;
    for (const Text& path : paths)
        sources.emplace_back(path);
    StartLoad(std::move(sources), append);
}

void ListLoader::StartLoad(std::vector<ListSource> sources, bool append)
{
    if (sources.empty())
        return;
    LoadJob job;
    job.run = ++link_->nextRun;
    job.sources = std::move(sources);
    job.append = append;
    job.options = CurrentOptions();
    if (job.options.filter.engine >= kFilterPlain && job.options.filter.engine <= kFilterRegex)
        filterHistory_.Add(job.options.filter.text);
    model_.SetColumnFlags(job.options.columns);
    ++activeWorkers_;
    const std::shared_ptr<LoaderLink> link = link_;
    if (StartThread([link, job = std::move(job)](std::intptr_t) { RunLoad(link, job); }) == 0) {
        --activeWorkers_;
        ShowMessage("无法启动读取列表的线程"_t);
    }
}

void ListLoader::Enqueue(Step step)
{
    steps_.push_back(std::move(step));
    if (!drainScheduled_)
        Drain();
}

void ListLoader::Drain()
{
    drainScheduled_ = false;
    QElapsedTimer spent;
    spent.start();
    while (!steps_.empty() && spent.elapsed() < kDrainBudgetMs) {
        Step step = std::move(steps_.front());
        steps_.pop_front();
        if (step.batch)
            InsertBatch(*step.batch);
        if (step.end)
            FinishRun(*step.end);
    }
    if (!steps_.empty()) {
        drainScheduled_ = true;
        QTimer::singleShot(0, this, &ListLoader::Drain);
    }
}

void ListLoader::InsertBatch(LoadBatch& batch)
{
    if (batch.starts) {
        shownRun_ = batch.run;
        if (batch.clearList)
            model_.ClearRows();
        if (batch.parentEntry)
            model_.SetParentEntry(batch.parentEntry->folder, batch.parentEntry->fsFolder);
    }
    if (batch.run != shownRun_)
        return;  // rows of a run that another one has replaced
    model_.AppendRows(std::move(batch.rows));
}

void ListLoader::FinishRun(const LoadEnd& end)
{
    --activeWorkers_;
    if (!end.claimed)
        return;
    RunState& flags = *link_->run;
    flags.ShowStopButton(false);
    const bool stopped = flags.userStopped;
    if (!flags.taskRunning && !stopped) {
        flags.ReleaseTaskClaim();  // another task has taken the run over
        return;
    }
    model_.FitColumns(0);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - end.started);
    ShowStatus("执行了 "_t + FormatDuration(elapsed.count()) + (stopped ? "(手动终止)"_t : Text()));
    flags.ReleaseTaskClaim();
    emit LoadFinished(stopped);
}

bool ListLoader::RebuildFilterState()
{
    const ListLoadOptions options = CurrentOptions();
    if (options.filter.engine >= kFilterPlain && options.filter.engine <= kFilterRegex)
        filterHistory_.Add(options.filter.text);
    bool ok = true;
    link_->SetLastFilter(BuildFilterState(options.filter, options.filter.extended, &ok));
    return ok;
}

std::shared_ptr<const FilterState> ListLoader::LastFilterState() const
{
    return link_->LastFilter();
}

void ListLoader::AddPathToList(const ListSource& source)
{
    if (!IsFtpPath(source.path)) {
        const std::string fsPath = source.FsPath();
        const auto [fsFolder, fsName] = SplitFsPath(fsPath);
        if (!platform::IsWorkFileName(fsName) && platform::StatPath(fsPath)) {
            bool exact = true;
            const auto folder = RowFolder::Local(fsFolder);
            if (LastFilterState()->Matches(folder->text, NameText(*folder, fsName, &exact), fsPath)) {
                RowBuilder builder(model_.ColumnFlags());
                model_.InsertFileRow(builder.BuildPath(fsPath, std::nullopt));
            }
        }
    }
    ProcessPendingEvents();
}
