#pragma once
// Keeps the worker jobs of one run off a file that an earlier job of the run is still working on,
// so that two rows naming one file (a symbolic link and its target, a folder reached through a
// link) end as if they were done one after the other. The run's thread claims each
// row's file before it hands the job on; a claim waits until the earlier jobs on the file are done.
//
// A file with one name is its name in its folder once a link at the path's end is followed: a
// rewrite renames a new file over that name, so the inode a path shows changes between the writes
// of one row. A file with several hard links is its inode: rewrites write it in place, so it keeps
// the inode, and all its names are one file.

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

class OneFileAtATime {
public:
    // Set by the job when it is done with the file (also when it was never performed).
    using DoneFlag = std::shared_ptr<std::atomic<bool>>;

    // Waits for the earlier jobs on the file, then returns the new job's flag.
    DoneFlag Claim(const std::string& fsPath);
    // The same for the job of list row `row`; `earlierRows` gets the rows of the earlier claims of
    // the same file, whose cells the new job's change makes stale.
    DoneFlag Claim(const std::string& fsPath, int row, std::vector<int>& earlierRows);

    // For a run that rewrites one row after the other on its own thread, where no claim has
    // anything to wait for: Claim's `earlierRows` for the file a rewrite of list row `row` opened,
    // from what the rewrite saw (`path` with a link at its end resolved, `status` from the opened
    // file), with no look of its own at the path.
    void NoteRowOfOpenedFile(const std::string& path, const struct stat& status, int row,
                             std::vector<int>& earlierRows);

    static void MarkDone(const DoneFlag& done);

    // Room for the rows of a run of `rows` rows, so that nothing grows while it goes.
    void Reserve(std::size_t rows);

private:
    struct FileKeys {
        bool known = false;
        bool byInode = false;  // a file with several links: dev and ino name it
        dev_t dev = 0;
        ino_t ino = 0;
        dev_t folderDev = 0;
        ino_t folderIno = 0;
        std::string name;

        bool SameFile(const FileKeys& other) const;
    };
    struct Claimed {
        FileKeys keys;
        DoneFlag done;
    };

    // One of the rows of a file, with the one noted before it.
    struct RowLink {
        int row = 0;
        int previous = -1;  // index into rowLinks_, -1 for the file's first row
    };

    FileKeys KeysOf(const std::string& fsPath);
    // The keys of the file `status` describes, found at `target` (no link at its end).
    FileKeys KeysOf(const std::string& target, const struct stat& status);
    DoneFlag ClaimKeys(const FileKeys& keys);
    // `earlierRows` gets the rows noted for the file before, and `row` is noted.
    void NoteRow(const FileKeys& keys, int row, std::vector<int>& earlierRows);
    void NoteRow(std::uint64_t fileHash, int row, std::vector<int>& earlierRows);
    static std::uint64_t KeyHash(const FileKeys& keys);
    // The folder part of `target` ("." for a bare name), its device and inode from folders_.
    const std::pair<dev_t, ino_t>* FolderOf(std::string_view folder);
    // The slot of lastRowOfFile_ that holds `fileHash`, or the free one where it goes.
    std::size_t SlotOf(std::uint64_t fileHash) const;

    std::deque<Claimed> claimed_;  // jobs handed on and not yet known to be done
    std::map<std::string, std::pair<dev_t, ino_t>, std::less<>> folders_;  // a run's rows share few folders
    // The rows of each file, for Claim with a row: the last one noted by the file's KeyHash, the
    // earlier ones through their links. Two files whose hashes meet only cost a row shown afresh
    // that needed not be. One flat table (linear probing, at most half full): a row costs no
    // allocation and about one cache miss.
    struct LastRow {
        std::uint64_t fileHash = 0;
        int link = -1;  // index into rowLinks_; -1: a free slot
    };
    std::vector<LastRow> lastRowOfFile_;  // a power of two in size
    std::size_t filesNoted_ = 0;
    std::vector<RowLink> rowLinks_;
};
