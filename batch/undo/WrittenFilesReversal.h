#pragma once
// The reversal of the changes of the columns that write files of their own (分割, 合并, 图片):
// what they deleted (kept aside under a hidden name) is renamed back first, never over an item
// that has taken its place, and only then are the files they wrote removed, newest first, each
// only while it is still what the run left (putting back the item its answer 覆盖 replaced). A
// failed step loses nothing; what was reversed leaves the entry, the rest stays in it.

#include "batch/run/RunProgress.h"
#include "batch/undo/RestoredStatus.h"
#include "batch/undo/UndoRecord.h"
#include "platform/rewrite/SafeRewrite.h"

#include <sys/types.h>

#include <optional>
#include <string>

bool ReverseSplit(SplitUndoEntry& e, RunProgress& progress);
bool ReverseMerge(MergeUndoEntry& e, RunProgress& progress);
bool ReverseImage(ImageUndoEntry& e, RunProgress& progress);

// Removes a written file that is still what the run left and puts back what it replaced; empty,
// or the reason it stays (the file changed or gone, or the errno's reason).
Text RemoveWrittenFile(const WrittenFile& file);

// Puts back an item that the run renamed aside for undo at `path`, never over an item there;
// 0 or an errno (EEXIST when something has taken the place).
int PutBackKeptItem(const std::string& keptPath, const std::string& path);

// What a content restore saw of its file: the file it opened (device and inode; 0 when none) and,
// where it put the old content in place by a rename with the times it sets, that file as placed.
struct RestoreLook {
    dev_t openedDevice = 0;
    ino_t openedInode = 0;
    dev_t placedDevice = 0;
    ino_t placedInode = 0;
    std::optional<RestoredStatus> placed;
};

// Gives a file back the content a change replaced and the times it had before; empty or the
// reason it stays as it is (changed since the run, or the errno's reason). A file whose content
// is still the run's but whose times changed since is written back too; `timesNote` then tells
// the row that its times were set back. `look`, when given, learns what the restore saw.
Text WriteBackContent(const std::string& fsPath, const std::string& bytes, const LeftState& left,
                      const std::optional<platform::ExactFileTimes>& timesBefore, const ItemIdentity& before,
                      Text* timesNote = nullptr, RestoreLook* look = nullptr);

// WriteBackContent in two steps, for an undo that puts many files in place together
// (platform/rewrite/RewriteBatch.h): Start does all up to the commit, which the thread's batch may
// queue; Finish, once the batch has placed it, the rest, and gives WriteBackContent's answer. What
// Start is given lives until Finish.
class ContentWriteBack {
public:
    void Start(const std::string& fsPath, const std::string& bytes, const LeftState& left,
               const std::optional<platform::ExactFileTimes>& timesBefore, const ItemIdentity& before,
               Text* timesNote = nullptr, RestoreLook* look = nullptr);
    Text Finish();

private:
    std::optional<SafeRewrite> rewrite_;
    Text reason_;
    bool committing_ = false;  // Commit said yes (maybe queued)
    bool onlyTimesChanged_ = false;
    bool restoreMatters_ = false;
    const std::string* fsPath_ = nullptr;
    const std::optional<platform::ExactFileTimes>* timesBefore_ = nullptr;
    const ItemIdentity* before_ = nullptr;
    Text* timesNote_ = nullptr;
    RestoreLook* look_ = nullptr;
};

// What a restored row says when undo set back times that had changed after the run.
Text TimesSetBackNote();
