#pragma once
// The row walk that the columns which change things for each listed item share (文本, 时间x,
// 属性, 快捷, 曲目x, 归类, 密钥). A column's executor reads its own settings record, builds its
// FileOperation and hands it to RunFileOperation, which does the rest of the protocol:
//
// - the rows of the run (the selection, else every row); a first row named ".." is passed over;
// - an FTP row reads "不支持FTP" in a preview and stays empty in an execution, and does not count
//   toward the automatic preview's limit;
// - with a target folder (转移), an execution first copies the item there (moves it when the
//   run's undo record is not in copy mode) through MoveOrCopyItem, which asks the duplicate
//   prompt before anything is replaced; a symbolic link is copied as the file it leads to, so
//   the operation never writes through a link into the original; the transfer is recorded as a path change,
//   the row then names the copy, and the operation works on the copy. A preview shows the copy's path;
// - an execution marks the row "正在进行.." while the operation works, then by the RowResult the
//   operation hands back: "√" when done, "×" when failed (the walk records the failure line with
//   the result's reason), nothing when it left the item alone;
// - the stop button, the progress bar and the automatic preview's limit between rows;
// - in an execution of an operation that rewrites contents, a row that is done shows its file's
//   new size and times, as a renamed row shows its new name. Row icons follow the row's path by
//   themselves;
// - in an execution of an operation that changes its items (contents, times or attributes), the
//   other rows that name an item it changed (the item listed twice, another hard link, a link and
//   its target, also rows the run left out) show it as the run left it at the run's end
//   (ChangedFileRows).
//
// An operation that records undo entries records them only for items that were not transferred:
// a transferred item's change is the copy, which undo removes.
//
// An operation whose traits ask for workers has its executions without a target folder split in
// three steps per row, so that the file system work of later rows goes on while the UI thread
// does the bookkeeping of earlier ones: Prepare on the UI thread in row order, the job's Perform
// on one of the workers, Complete on the UI thread in row order. Previews and executions with a
// target folder call Apply; such an operation may implement Apply as ApplyBySteps. Without
// workers, an operation whose jobs read before they change may have the steps on the UI thread a
// batch of rows at a time, the batch's reads done together. A row may
// cost a system call or two, so the walk keeps its own share small: the rows go to the workers in
// batches where the operation allows (a thread wakes once a batch rather than once a row), a
// row's room (its texts, its job) serves a later row, and an operation can do without copies of
// the cells' texts.

#include "batch/columns/ChangedFileRows.h"
#include "batch/run/BatchRun.h"
#include "batch/run/RowResult.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

// One local row as the operation sees it.
struct FileOperationItem {
    int row = 0;         // the list row
    Text folder;         // the 目录 cell
    Text name;           // the 名称 cell
    Text path;           // folder + "/" + name: for failure lines and templates
    std::string fsPath;  // the item by its real bytes; act on the item only through these
    bool isFolder = false;
    bool transferred = false;  // the item is the copy in the run's target folder
    // A preview with a target folder: the path the item's copy would get, which the row shows
    // unless the operation's result has a text of its own. Empty without a target folder.
    Text targetPath;
    // Set by an operation that changed the item and knows its file's device and inode before and
    // after (ChangedFileRows then need not read them); cleared by the walk after each row.
    std::optional<FileChange> changedFile;
};

// How a column's operation takes part in the walk.
struct FileOperationTraits {
    // In an execution the operation writes the row's 预览 cell itself (√ or × per part).
    bool writesOwnMark = false;
    // The operation rewrites the contents of files: the size and times of each row it did are
    // read again.
    bool rewritesContent = false;
    // The operation changes the times or attributes of the items it is done with (an operation that
    // rewrites contents changes them too): at the run's end, the other rows that name one of them
    // show it afresh.
    bool changesMetadata = false;
    // With rewritesContent: the operation shows the new size and times of each row it did itself
    // (Complete or Apply), from what its rewrite saw of the file.
    bool showsOwnDetails = false;
    // The run's undo copy mode, for a column whose transfers are its own (归类: all but moving
    // are copies); by default the record copies with a target folder and moves otherwise.
    std::optional<bool> copyMode;
    // Executions without a target folder run the split steps with this many worker threads
    // (0: Apply on the UI thread). With one worker the jobs are performed in row order.
    int workers = 0;
    // Each job's Finish runs on a thread of its own, in row order, after its Perform.
    bool finishingThread = false;
    // The split steps, and Apply in an execution without a target folder, get the row's cell
    // texts (folder, name, path). Without, they get the item's path by its real bytes alone, and
    // a failure line names the row by its cells; such an Apply runs no events (the walk shows no
    // working mark for a row that is done before the list is painted again).
    bool stepsReadCells = true;
    // The rows go to the workers in batches rather than one by one. Not for an operation whose
    // Prepare waits for an earlier row's job (曲目x, for a file an earlier row writes): that job
    // may wait in a batch not yet handed on.
    bool rowsInBatches = false;
    // With no workers: executions without a target folder run the split steps on the run's own
    // thread a batch of rows at a time: each row prepared, the batch's jobs performed together
    // (FileOperation::PerformBatch), then each finished and completed in row order. For an
    // operation whose Perform only reads, where one system call can read for many rows.
    bool performsInBatches = false;
};

// The part of one row's execution that runs on a worker thread.
class FileOperationJob {
public:
    virtual ~FileOperationJob() = default;
    // Works on the file system through what the job holds alone: never the list, the run, an
    // engine or a window.
    virtual void Perform() = 0;
    // The second part of the work, under the same rules, right after Perform on the same thread;
    // for an operation whose traits ask for a finishing thread, there, in row order, while the
    // workers perform the next rows' jobs. A job that was performed is finished, also when the
    // run ends meanwhile.
    virtual void Finish() {}
};

class FileOperation {
public:
    virtual ~FileOperation() = default;

    virtual FileOperationTraits Traits() const { return {}; }

    // Works on one local row and says what it came to. A preview changes nothing on disk; its
    // row shows the result's text, else item.targetPath. An execution's failure comes back with
    // its reason (RowResult::Failed), which the walk records after item.path. The result's
    // endsRun ends the whole run (the duplicate prompt's 停止全部).
    virtual RowResult Apply(BatchRun& run, FileOperationItem& item) = 0;

    // The split steps of an execution. Prepare changes nothing on disk and records nothing: a
    // failure it meets goes into the job for Complete, so that failure lines keep the row order.
    // `job` comes holding a job this operation made for an earlier row whose Complete is done
    // with it, or nothing; Prepare readies it (or a new one) for the row, or leaves nothing when
    // the row has no work for a worker. Complete has Apply's duties (undo, own marks, the row's
    // result) and is called after the job was performed, or at once when there is none. When the
    // run ends first, a job no worker has started is never performed: its row is cleared and
    // Complete is not called.
    virtual void Prepare(BatchRun& run, FileOperationItem& item, std::unique_ptr<FileOperationJob>& job);
    virtual RowResult Complete(BatchRun& run, FileOperationItem& item, FileOperationJob* job);
    // Performs the jobs of a batch of rows (see FileOperationTraits::performsInBatches), in any
    // order: by default each job's Perform.
    virtual void PerformBatch(std::span<FileOperationJob* const> jobs);

protected:
    // Apply as the three split steps one after the other on the calling thread.
    RowResult ApplyBySteps(BatchRun& run, FileOperationItem& item);
};

// Walks the run's rows with the operation. Always true (the executor has taken the run).
bool RunFileOperation(BatchRun& run, FileOperation& operation);
