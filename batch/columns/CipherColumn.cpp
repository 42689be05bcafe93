#include "batch/columns/CipherColumn.h"

#include "batch/columns/CipherSettings.h"
#include "batch/columns/FileOperationRun.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RowMarks.h"
#include "batch/undo/CipherReversal.h"
#include "core/services/Messages.h"
#include "platform/rewrite/SafeRewrite.h"

#include <cerrno>

namespace {

class CipherOperation : public FileOperation {
public:
    explicit CipherOperation(const CipherColumnSettings& settings) : settings_(settings) {}

    // The row names its reason itself: a wrong key must be told apart from a disk that is full.
    FileOperationTraits Traits() const override { return {.writesOwnMark = true, .rewritesContent = true}; }

    RowResult Apply(BatchRun& run, FileOperationItem& item) override
    {
        if (run.preview)
            return {};
        if (item.isFolder)
            return Fail(run, item, FailureReasonOf(EISDIR));
        // Opening reads without waiting on a FIFO and refuses what is not a regular file.
        SafeRewrite rewrite(item.fsPath, SafeRewrite::NewFileAt::FirstWrite);
        std::string bytes;
        if (!rewrite.ReadOriginal(bytes))
            return Fail(run, item, RewriteFailureReason(rewrite));
        const std::optional<std::string> result =
            CipherBytes(bytes, settings_.key, settings_.algorithm, settings_.encrypt);
        if (!result)
            return Fail(run, item, WrongKeyReason());
        // No copy of the old bytes is kept anywhere: undo runs the cipher the other way with the
        // run's key. A copy in the target folder is undone by its removal.
        ItemIdentity before;
        const auto timesBefore = TimesBefore(rewrite.targetStatus(), &before);
        if (!(rewrite.Append(*result) && rewrite.Commit()))
            return Fail(run, item, RewriteFailureReason(rewrite));
        // What it left is known with the digest of the bytes written: a later run that changed only
        // the file's name, times or attributes, undone first, leaves it recognisably this run's.
        if (!item.transferred)
            run.undo.Add(CipherUndoEntry{item.path, item.fsPath, settings_.key,
                                         static_cast<int>(settings_.algorithm), settings_.encrypt,
                                         CipherUndoDigest(bytes), timesBefore,
                                         RecordLeftContent(item.fsPath, *result), before});
        run.list.SetCellText(item.row, kColumnPreview, DoneMark());
        return {};
    }

private:
    static RowResult Fail(BatchRun& run, const FileOperationItem& item, const Text& reason)
    {
        run.list.SetCellText(item.row, kColumnPreview, FailedMarkWithReason(reason));
        return RowResult::Failed(reason);
    }

    const CipherColumnSettings& settings_;
};

}  // namespace

Text EmptyKeyMessage()
{
    return "请先输入密文！密文为空时，既不加密也不解密。"_t;
}

Text WrongKeyReason()
{
    return "密文不对，或文件不是用此密文加密的"_t;
}

bool RunCipherColumn(BatchRun& run)
{
    const auto* settings = std::get_if<CipherColumnSettings>(&run.request.settings);
    if (!settings)
        return false;
    if (settings->key.empty()) {
        if (!run.preview)
            ShowMessage(EmptyKeyMessage());
        return true;
    }
    CipherOperation operation(*settings);
    return RunFileOperation(run, operation);
}
