#include "batch/columns/CipherColumn.h"

#include "batch/columns/CipherSettings.h"
#include "batch/columns/FileOperationRun.h"
#include "batch/run/FailureReason.h"
#include "core/config/AtomicFile.h"
#include "core/files/SafeRewrite.h"
#include "core/services/Messages.h"
#include "platform/FileOps.h"

#include <cerrno>

namespace {

class CipherOperation : public FileOperation {
public:
    explicit CipherOperation(const CipherColumnSettings& settings) : settings_(settings) {}

    FileOperationTraits Traits() const override { return {.refreshesSizes = true}; }

    bool Apply(BatchRun& run, FileOperationItem& item) override
    {
        if (run.preview)
            return true;
        if (item.isFolder) {
            run.RecordFailure(item.path, FailureReasonOf(EISDIR));
            return true;
        }
        SafeRewrite rewrite(item.fsPath);
        const std::optional<std::string> bytes = config::ReadWholeFile(item.fsPath);
        if (!rewrite.ok() || !bytes) {
            run.RecordFailure(item.path,
                              FailureReasonOf(platform::ItemExists(item.fsPath) ? EACCES : ENOENT));
            return true;
        }
        const std::optional<std::string> result =
            CipherBytes(*bytes, settings_.key, settings_.algorithm, settings_.encrypt);
        if (!result) {
            run.RecordFailure(item.path, WrongKeyReason());
            return true;
        }
        if (!(rewrite.Append(*result) && rewrite.Commit()))
            run.RecordFailure(item.path, FailureReasonOf(EIO));
        return true;
    }

private:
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
