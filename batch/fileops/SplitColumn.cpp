#include "batch/fileops/SplitColumn.h"

#include "batch/fileops/MadeFilesList.h"
#include "batch/fileops/PlaceNewFile.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "batch/fileops/TextPieces.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RowMarks.h"
#include "core/config/AtomicFile.h"
#include "core/services/Threads.h"
#include "core/text/FtpPathText.h"
#include "naming/expand/PathTemplate.h"
#include "platform/FileOps.h"
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

namespace {

int Digits(long long n)
{
    return static_cast<int>(std::to_string(std::max(n, 0LL)).size());
}

// One source being split: its parts' paths come from one expansion of the template.
class SourceSplit {
public:
    SourceSplit(BatchRun& run, const Text& path, const std::string& fsPath, std::string outputPattern)
        : run_(run), path_(path), outputPattern_(std::move(outputPattern))
    {
        entry_.sourcePath = fsPath;
    }

    // Writes part `number`; `fill` appends its bytes. False when the run must stop.
    bool WritePart(long long number, int width, const std::function<bool(NewFilePlacement&)>& fill)
    {
        std::string destination = outputPattern_;
        const std::string numberText = PartNumberText(number, width).bytes();
        for (std::size_t star = destination.find('*'); star != std::string::npos;
             star = destination.find('*', star + numberText.size()))
            destination.replace(star, 1, numberText);
        NewFilePlacement placement(destination, &run_.undo.createdFolders);
        const bool filled = placement.ok() && fill(placement);
        TransferOutcome outcome = placement.Place(&run_.services.Duplicates());
        if (!filled && outcome.status == TransferStatus::Done)
            outcome.status = TransferStatus::Failed;
        if (outcome.status == TransferStatus::Done) {
            entry_.parts.push_back({outcome.finalPath, KeptPathOf(outcome)});
            return run_.KeepGoing();
        }
        allWritten_ = false;
        if (outcome.status == TransferStatus::Stopped)
            return false;
        if (outcome.status != TransferStatus::Skipped) {
            run_.RecordFailure(Text::FromFsName(destination), TransferFailureReason(outcome));
            failed_ = true;
        }
        return run_.KeepGoing();
    }

    void MarkFailed()
    {
        failed_ = true;
        allWritten_ = false;
    }

    // Ends the source: deletes it when asked and every part was written, records the split.
    void Finish(int row, bool deleteSource, bool cutShort)
    {
        if (deleteSource && allWritten_ && !cutShort && !entry_.parts.empty()) {
            if (auto bytes = config::ReadWholeFile(entry_.sourcePath)) {
                if (const int error = platform::RemoveItemTree(entry_.sourcePath)) {
                    run_.RecordFailure(path_, FailureReasonOf(error));
                    failed_ = true;
                } else {
                    entry_.sourceBytes = std::move(*bytes);
                    entry_.sourceDeleted = true;
                }
            }
        }
        run_.list.SetCellText(
            row, kColumnPreview,
            failed_ ? FailedMark()
                    : "完成 "_t + Text::FromBytes(std::to_string(entry_.parts.size())) + " 份"_t);
        if (!entry_.parts.empty())
            run_.undo.Add(std::move(entry_));
        if (!failed_)
            run_.lastItemOk = true;
    }

private:
    BatchRun& run_;
    Text path_;
    std::string outputPattern_;
    SplitUndoEntry entry_;
    bool allWritten_ = true;
    bool failed_ = false;
};

// Methods 按份数 and 按字节: the file is streamed piece by piece. False when the run must stop.
bool SplitBytes(SourceSplit& split, int fd, long long size, const SplitColumnSettings& settings, int& error)
{
    long long pieceSize = settings.count;
    int width = Digits((size + settings.count - 1) / settings.count);
    if (settings.method == SplitMethod::ByParts) {
        pieceSize = size / settings.count + 1;
        width = Digits(settings.count);
    }
    std::string buffer(static_cast<std::size_t>(std::min<long long>(pieceSize, 1 << 20)), '\0');
    long long done = 0;
    for (long long number = 1; done < size; ++number) {
        const long long piece = std::min(pieceSize, size - done);
        const bool goOn = split.WritePart(number, width, [&](NewFilePlacement& out) {
            for (long long left = piece; left > 0;) {
                const ssize_t n = ::read(fd, buffer.data(),
                                         static_cast<std::size_t>(std::min<long long>(left, buffer.size())));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    error = n < 0 ? errno : EIO;
                    return false;
                }
                if (!out.Append(std::string_view(buffer.data(), static_cast<std::size_t>(n))))
                    return false;
                left -= n;
            }
            return true;
        });
        done += piece;
        if (error || !goOn)
            return goOn;
    }
    return true;
}

// The text methods. False when the run must stop.
bool SplitTextPieces(SourceSplit& split, const std::string& bytes, const SplitColumnSettings& settings)
{
    const DecodedText decoded = DecodeSplitSource(bytes);
    std::vector<Text> pieces;
    int width = 0;
    switch (settings.method) {
        case SplitMethod::ByCharacters:
            pieces = PiecesByCharacters(decoded.text, settings.count);
            width = Digits(static_cast<long long>(pieces.size()));
            break;
        case SplitMethod::ByLines:
            pieces = PiecesByLines(decoded.text, settings.count);
            break;
        default:
            pieces = PiecesByMarker(decoded.text, settings.marker);
            width = Digits(static_cast<long long>(pieces.size()));
            break;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string data = EncodePiece(pieces[i], decoded.encoding);
        if (!split.WritePart(static_cast<long long>(i) + 1, width,
                             [&](NewFilePlacement& out) { return out.Append(data); }))
            return false;
        ProcessPendingEvents();
    }
    return true;
}

// One row; false when the run must stop.
bool SplitRow(BatchRun& run, const SplitColumnSettings& settings, int row)
{
    const Text path = RowFullPath(run.list, row);
    const std::string fsPath = run.list.RowFsPath(row);
    const bool byBytes = settings.method == SplitMethod::ByParts || settings.method == SplitMethod::ByBytes;

    int fd = -1;
    long long size = 0;
    std::string text;
    int error = 0;
    struct stat st {};
    if (run.list.RowIsFolder(row)) {
        error = EISDIR;
    } else if (byBytes) {
        fd = platform::OpenRegularFile(fsPath, error, &st);  // never waits on a FIFO
        size = st.st_size;
    } else {
        error = platform::ReadRegularFile(fsPath, text);
    }
    if (error) {
        if (fd >= 0)
            ::close(fd);
        run.list.SetCellText(row, kColumnPreview, FailedMark());
        run.RecordFailure(path, FailureReasonOf(error));
        return true;
    }

    std::optional<std::string> output = ExpandedOutputPath(run, settings.pathTemplate, path, fsPath);
    if (!output) {
        if (fd >= 0)
            ::close(fd);
        run.list.SetCellText(row, kColumnPreview, FailedMark());
        run.RecordFailure(path, DotElementReason());
        return true;
    }
    run.list.SetCellText(row, kColumnPreview, "分割中.."_t);
    SourceSplit split(run, path, fsPath, std::move(*output));
    bool goOn = true;
    int readError = 0;
    if (byBytes) {
        goOn = SplitBytes(split, fd, size, settings, readError);
        ::close(fd);
        if (readError) {
            run.RecordFailure(path, FailureReasonOf(readError));
            split.MarkFailed();
        }
    } else {
        goOn = SplitTextPieces(split, text, settings);
    }
    split.Finish(row, settings.deleteSource, !goOn);
    return goOn;
}

}  // namespace

Text PartNumberText(long long number, int width)
{
    std::string digits = std::to_string(number);
    if (width > 0 && static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return Text::FromBytes(digits);
}

bool RunSplit(BatchRun& run)
{
    const auto* given = std::get_if<SplitColumnSettings>(&run.request.settings);
    if (!given)
        return false;
    if (AnswerPreview(run))
        return true;
    SplitColumnSettings settings = *given;
    settings.count = std::max(settings.count, 1LL);

    for (int i = 1; i <= run.itemCount; ++i) {
        const int row = run.RowOfItem(i);
        if (IsFtpPath(RowFullPath(run.list, row))) {
            run.list.SetCellText(row, kColumnPreview, "不支持FTP"_t);
        } else if (run.IsParentEntry(i, row)) {
            continue;
        } else if (!SplitRow(run, settings, row)) {
            break;
        }
        if (!run.AfterRow(i))
            break;
    }

    std::vector<std::string> parts;
    for (const SplitUndoEntry& entry : run.undo.EntriesOf<SplitUndoEntry>())
        for (const WrittenFile& part : entry.parts)
            parts.push_back(part.path);
    ListAfterRun(run.list, parts, settings.listParts, settings.deleteSource);
    return true;
}
