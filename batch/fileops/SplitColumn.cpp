#include "batch/fileops/SplitColumn.h"

#include "batch/fileops/MadeFilesList.h"
#include "batch/fileops/PlaceNewFile.h"
#include "batch/fileops/SplitMergeSettings.h"
#include "batch/fileops/TextPieces.h"
#include "batch/run/FailureReason.h"
#include "batch/run/RowMarks.h"
#include "batch/undo/LeftState.h"
#include "core/config/AtomicFile.h"
#include "core/files/FolderNaming.h"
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

    // Why the `count` parts would collide with each other or with the source, checked before
    // any is written; empty when they do not.
    Text CollisionReason(long long count, int width) const
    {
        if (count > 1 && outputPattern_.find('*') == std::string::npos)
            return "分割出的各份文件路径相同"_t;
        struct stat source {};
        const bool sourceKnown = ::stat(entry_.sourcePath.c_str(), &source) == 0;
        for (long long number = 1; number <= count; ++number) {
            const std::string destination = Destination(number, width);
            struct stat st {};
            if (destination == entry_.sourcePath ||
                (sourceKnown && ::stat(destination.c_str(), &st) == 0 && st.st_dev == source.st_dev &&
                 st.st_ino == source.st_ino))
                return "分割出的文件不能是被分割的文件"_t;
        }
        return {};
    }

    // Refuses the source before anything is written.
    void Refuse(const Text& reason)
    {
        run_.RecordFailure(path_, reason);
        MarkFailed();
    }

    // The parts do not give the source back byte for byte: it must stay.
    void KeepSource() { addsUp_ = false; }

    // Writes part `number`; `fill` appends its bytes. False when the run must stop.
    bool WritePart(long long number, int width, const std::function<bool(NewFilePlacement&)>& fill)
    {
        const std::string destination = Destination(number, width);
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
            run_.RecordFailure(FsPathTextInFolders(destination), TransferFailureReason(outcome));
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
        if (deleteSource && allWritten_ && !cutShort && !entry_.parts.empty() && !addsUp_) {
            run_.RecordFailure(path_, "分割出的各份合起来与原文件不同，原文件未删除"_t);
            failed_ = true;
        } else if (deleteSource && allWritten_ && !cutShort && !entry_.parts.empty()) {
            // Put aside, not removed: undo gives it back whole, and dropping the entry removes it.
            if (const int error =
                    KeepAsideForUndo(entry_.sourcePath, entry_.keptSource, platform::AsideFor::Removal)) {
                entry_.keptSource.clear();
                run_.RecordFailure(path_, FailureReasonOf(error));
                failed_ = true;
            }
        }
        run_.list.SetCellText(
            row, kColumnPreview,
            failed_ ? FailedMark()
                    : "完成 "_t + Text::FromBytes(std::to_string(entry_.parts.size())) + " 份"_t);
        if (!entry_.parts.empty())
            run_.undo.Add(std::move(entry_));
    }

private:
    std::string Destination(long long number, int width) const
    {
        std::string destination = outputPattern_;
        const std::string numberText = PartNumberText(number, width).bytes();
        for (std::size_t star = destination.find('*'); star != std::string::npos;
             star = destination.find('*', star + numberText.size()))
            destination.replace(star, 1, numberText);
        return destination;
    }

    BatchRun& run_;
    Text path_;
    std::string outputPattern_;
    SplitUndoEntry entry_;
    bool allWritten_ = true;
    bool failed_ = false;
    bool addsUp_ = true;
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
    const long long parts = size == 0 ? 0 : (size + pieceSize - 1) / pieceSize;
    if (const Text reason = split.CollisionReason(parts, width); !reason.empty()) {
        split.Refuse(reason);
        return true;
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
    const TextFileParts cut = CutTextFile(bytes, settings.method, settings.count, settings.marker);
    if (!cut.refusal.empty()) {
        split.Refuse(cut.refusal);
        return true;
    }
    const long long count = static_cast<long long>(cut.parts.size());
    const int width = settings.method == SplitMethod::ByLines ? 0 : Digits(count);
    if (const Text reason = split.CollisionReason(count, width); !reason.empty()) {
        split.Refuse(reason);
        return true;
    }
    if (!cut.addsUp)
        split.KeepSource();
    for (std::size_t i = 0; i < cut.parts.size(); ++i) {
        const std::string& data = cut.parts[i];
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
        // The parts add up to the source only when it did not change while it was read.
        struct stat after {};
        if (::fstat(fd, &after) != 0 || after.st_size != st.st_size ||
            after.st_mtim.tv_sec != st.st_mtim.tv_sec || after.st_mtim.tv_nsec != st.st_mtim.tv_nsec)
            split.KeepSource();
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
