#include "batch/columns/AttributeColumn.h"

#include "batch/columns/AttributeSettings.h"
#include "batch/columns/FileOperationRun.h"
#include "batch/run/FailureReason.h"
#include "core/files/AttributeText.h"
#include "platform/FileAttributes.h"
#include "platform/FsPath.h"

#include <sys/stat.h>

namespace {

constexpr int kSettableBits = platform::kAttributeReadOnly | platform::kAttributeHidden |
                              platform::kAttributeSystem | platform::kAttributeArchive;

class AttributeOperation : public FileOperation {
public:
    explicit AttributeOperation(int attributes) : attributes_(attributes & kSettableBits) {}

    FileOperationTraits Traits() const override { return {.changesMetadata = true}; }

    RowResult Apply(BatchRun& run, FileOperationItem& item) override
    {
        if (run.preview)
            return {};
        platform::AttributeState old;
        int error = platform::ReadAttributeState(item.fsPath, old);
        platform::FileNode unused;
        const int before = error ? 0 : ReadAttributes(item, unused);
        if (!error)
            error = platform::SetFileAttributes(item.fsPath, attributes_);
        if (error) {
            platform::RestoreAttributeState(item.fsPath, old);  // a half-made change goes back
            return RowResult::Failed(FailureReasonOf(error));
        }
        // What the item reads as now: a name starting with "." stays hidden, a folder a folder.
        platform::FileNode file;
        run.list.SetCellText(item.row, kColumnAttributes, AttributeText(ReadAttributes(item, file)));
        if (file.inode != 0)
            item.changedFile = FileChange{file, file};
        if (!item.transferred)
            run.undo.Add(
                AttributeUndoEntry{item.path, static_cast<std::uint8_t>(before & 0xff), item.fsPath, old});
        return {};
    }

private:
    // The item's attributes, and into `file` its device and inode (left as they are when it cannot
    // be read).
    static int ReadAttributes(const FileOperationItem& item, platform::FileNode& file)
    {
        struct stat st {};
        if (::stat(item.fsPath.c_str(), &st) != 0)
            return 0;
        file = {st.st_dev, st.st_ino};
        return platform::ReadFileAttributes(item.fsPath, st.st_mode, SplitFsPath(item.fsPath).second);
    }

    int attributes_;
};

}  // namespace

bool RunAttributeColumn(BatchRun& run)
{
    const auto* settings = std::get_if<AttributeSettings>(&run.request.settings);
    if (!settings)
        return false;
    AttributeOperation operation(settings->attributes);
    return RunFileOperation(run, operation);
}
