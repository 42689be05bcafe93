#include "batch/undo/CipherReversal.h"

#include "batch/cipher/FileCipher.h"
#include "batch/run/FailureReason.h"
#include "batch/undo/WrittenFilesReversal.h"
#include "platform/RegularFile.h"

#include <QCryptographicHash>

std::string CipherUndoDigest(std::string_view bytes)
{
    const QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), QCryptographicHash::Sha256);
    return digest.toStdString();
}

bool ReverseCipher(const CipherUndoEntry& e, RunProgress& progress)
{
    Text reason = LeftStateChange(e.fsPath, e.left);
    std::string bytes;
    if (reason.empty())
        if (const int error = platform::ReadRegularFile(e.fsPath, bytes))
            reason = FailureReasonOf(error);
    if (reason.empty()) {
        const std::optional<std::string> before =
            CipherBytes(bytes, e.key, static_cast<CipherAlgorithm>(e.algorithm), !e.encrypted);
        if (!before || CipherUndoDigest(*before) != e.digestBefore)
            reason = "文件已被改动"_t;
        else
            reason = WriteBackContent(e.fsPath, *before, e.left, e.timesBefore, e.before);
    }
    if (reason.empty())
        return true;
    progress.RecordFailure(e.path, reason);
    return false;
}
