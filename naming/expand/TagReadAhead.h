#pragma once
// TagReadAhead: the song tags of the rows of one pass of a row loop, read ahead on worker threads
// while the loop's thread does each row's naming. A preview of thousands of songs then waits for
// the slowest of a few reads at a time instead of every read in turn.
//
//     TagReadAhead reads(lastItem, [&](int item) { return the item's file, or nothing; });
//     engine.SetTagReadAhead(&reads);               // the rules ask through the engine
//     for each item i:
//         reads.AtItem(i);
//         ... ReadFor(path, extension, options) ...  // the record for item i
//
// Nothing is read and no thread starts until the first question, so a pass whose rules read no
// tags pays nothing. The first question's options are the ones read ahead; the records wait in a
// window of a few hundred rows. A question that is not the current item's file read ahead with
// those options (another file, other options, an item asked out of order) is answered by reading
// the file now, with the same result. Only the owning thread calls the members.

#include "core/threads/JobPipeline.h"
#include "naming/expand/SongTags.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TagEngine;

class TagReadAhead {
public:
    struct File {
        std::string fsPath;  // the file's real bytes
        Text extension;      // lower case
    };
    // The file whose tags item `item` will ask for; nothing for an item that reads none (an FTP
    // row, a folder, an extension without tags). Called on the owning thread, in item order.
    using FileOfItem = std::function<std::optional<File>(int item)>;

    // The files are read with `tags`, which outlives the read-ahead.
    TagReadAhead(const TagEngine& tags, int lastItem, FileOfItem fileOfItem, int workers = DefaultWorkers(),
                 std::size_t window = 256);
    ~TagReadAhead();
    TagReadAhead(const TagReadAhead&) = delete;
    TagReadAhead& operator=(const TagReadAhead&) = delete;

    // The loop is at `item` now (items count from 1).
    void AtItem(int item) { current_ = item; }

    // The tags of the current item's file; valid until the next call.
    const SongTags& ReadFor(const std::string& fsPath, const Text& extension, SongTagOptions options);

    // How many answers came from the read-ahead, for tests and benchmarks.
    int ReadAheadAnswers() const { return readAheadAnswers_; }

    // One fewer than the cores the process may use (platform::UsableCores; the loop's thread has its
    // own work), at most 4, at least 1.
    static int DefaultWorkers();

private:
    struct Job {
        int item = 0;
        File file;
        SongTagOptions options;
        SongTags tags;
    };

    void Start(SongTagOptions options);
    void Refill();
    static bool Answers(const Job& job, int item, const std::string& fsPath, const Text& extension,
                        SongTagOptions options);

    const TagEngine& tags_;
    const int lastItem_;
    FileOfItem fileOfItem_;
    const int workers_;
    const std::size_t window_;
    int current_ = 0;
    int nextItem_ = 0;  // the next item offered to the workers
    SongTagOptions options_;
    std::unique_ptr<JobPipeline<Job>> pipeline_;
    std::deque<int> pendingItems_;  // the items in the pipeline, oldest first
    Job answer_;                    // the last answer, kept for a second question of its row
    int readAheadAnswers_ = 0;
};
