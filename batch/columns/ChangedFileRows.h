#pragma once
// The rows of the files a run changed (contents, times or attributes), so that at the run's end
// every row of the list that names one of those files shows it as it is: a row the run left out,
// a row it left alone or that failed, and a row whose file a later row changed again (the file
// listed twice, two hard links, a link and its target). A column shows the row it changes the
// file through itself; here the other rows are read, and that row again where its look may be old.
//
// A row is taken for its file by the file's device and inode. The rows the run did not change are
// read once each, at the end. A row it changed is read there too, and shown afresh, unless its
// column knew the file before and after its change (a rewrite by rename puts a new inode in the
// old one's place): a change whose file was an earlier change's result makes that earlier row stale.
// A changed file that another program removed before the end shows that it is gone in its row;
// so does every other row read then that names nothing any more (the same path, a link to it, a
// name of it another program removed).
//
// A file that a run put in place of another on the duplicate prompt's answer 覆盖 (a copy, a move,
// a file a column wrote) is found in the run's undo record instead, for every column at once, at
// the end of each execution (ShowRowsOfReplacedFiles).

#include "batch/run/FileListAccess.h"
#include "batch/undo/UndoRecord.h"
#include "platform/FileTimesByName.h"

#include <cstddef>
#include <optional>
#include <vector>

// The device and inode of a file before and after one change of it.
struct FileChange {
    platform::FileNode before;
    platform::FileNode after;
};

// What the changes of a run change.
enum class FileChangeKind {
    // Contents, rewritten (attributes stay): a later change of a file leaves its earlier rows old.
    Contents,
    // The same times or attributes given to every file: a file's earlier rows show what its
    // later change left.
    SameTimesOrAttributes,
};

class ChangedFileRows {
public:
    // Room for the notes of a run of `rows` rows.
    void Reserve(std::size_t rows) { changed_.reserve(rows); }

    // The run changed the file of list row `row`; `change`, where the column knows it, is the
    // file's device and inode before and after. Rows come in the order the run changed them.
    void Note(int row, std::optional<FileChange> change = std::nullopt);

    // At the run's end: every row of `list` that names a file the run changed, apart from the row
    // of the file's last change, shows the file's size and times (and attributes, where the run set
    // them) as they are now.
    void ShowOtherRows(FileListAccess& list, FileChangeKind kind);

private:
    struct Changed {
        int row = 0;
        std::optional<FileChange> file;
    };
    std::vector<Changed> changed_;
};

// At an execution's end: every row of `list` that names a file the run put in place of another
// (the duplicate prompt's answer 覆盖, by any column), or the file it replaced (by another hard
// link), shows it as it is now: size, times and attributes. A row that named the path shows the
// new file there. The run's undo record says which files were replaced.
void ShowRowsOfReplacedFiles(FileListAccess& list, const UndoRecord& record);
