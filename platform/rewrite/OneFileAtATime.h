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
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <sys/stat.h>
#include <sys/types.h>

class OneFileAtATime {
public:
    // Set by the job when it is done with the file (also when it was never performed).
    using DoneFlag = std::shared_ptr<std::atomic<bool>>;

    // Waits for the earlier jobs on the file, then returns the new job's flag.
    DoneFlag Claim(const std::string& fsPath);

    static void MarkDone(const DoneFlag& done);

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

    FileKeys KeysOf(const std::string& fsPath);
    // The keys of the file `status` describes, found at `target` (no link at its end).
    FileKeys KeysOf(const std::string& target, const struct stat& status);
    DoneFlag ClaimKeys(const FileKeys& keys);
    // The folder part of `target` ("." for a bare name), its device and inode from folders_.
    const std::pair<dev_t, ino_t>* FolderOf(std::string_view folder);

    std::deque<Claimed> claimed_;  // jobs handed on and not yet known to be done
    std::map<std::string, std::pair<dev_t, ino_t>, std::less<>> folders_;  // a run's rows share few folders
};
