#include "batch/columns/TagEditOperation.h"

#include "batch/columns/TagEditPreview.h"
#include "batch/run/FailureReason.h"
#include "tags/TagDispatch.h"
#include "tags/TagEngine.h"

TagEditResult ApplyTagEditToFile(const TagEditSettings& settings, const TagEditFile& file, bool preview,
                                 const ExpandForFile& expand, const TagEngine& engine)
{
    TagEditResult result;
    TagFileRecords tags;
    tags.isMp3 = file.extension == Text("mp3");
    // Copying between versions concerns MP3 files alone; other files are passed over silently.
    if (settings.mode == TagEditMode::CopyVersions && !tags.isMp3)
        return result;

    TagVersionFlags readFlags = settings.versionFlags;
    if (settings.mode == TagEditMode::CopyVersions && IsMp3TagVersion(settings.sourceVersion))
        readFlags[settings.sourceVersion] = 1;
    auto& [record1, record2, record3] = tags.records;
    // The times before anything reads the file: reading moves its access time.
    TagUndoEntry entry{file.path, file.fsPath, {}};
    if (!preview)
        entry.timesBefore = ReadTimesBefore(file.fsPath, &entry.before);
    ReadTagsByExtension(engine, file.fsPath, readFlags, file.extension, record1, record2, record3);
    const std::array<TagRecord, 3> asRead = tags.records;

    TagPreviewNotes notes;
    switch (settings.mode) {
        case TagEditMode::WriteFields:
            notes = WriteTagFields(settings, tags, expand, RowPath(file.path, file.fsPath), file.folder);
            break;
        case TagEditMode::Convert:
            ConvertTagFields(settings, tags);
            break;
        case TagEditMode::CopyVersions:
            CopyTagVersions(settings, tags);
            break;
    }
    if (preview) {
        result.preview = TagEditPreviewText(settings, tags, notes);
        return result;
    }

    if (!HasTagFormat(file.extension)) {
        result.status = TagEditStatus::Failed;
        result.failureReason = "不是可写标签的音频文件"_t;
        return result;
    }
    // Tags that come out as they were read are not written: a writer would still rewrite the file
    // (padding, an ID3v1 block the file did not have) without changing a value.
    if (tags.records == asRead)
        return result;
    TagWriteFailure failure;
    const bool ok = WriteTagsKeepingSplices(engine, file.fsPath, settings.versionFlags, file.extension,
                                            record1, record2, record3, entry.splices, &failure);
    if (!ok) {
        result.status = TagEditStatus::Failed;
        // The cause a rewrite met (a full disk, no permission, another owner's file) in the words
        // every column uses; a file the writer could not take gives no cause of its own.
        const bool causeKnown = failure.error != 0 || failure.problem != RewriteProblem::None;
        result.failureReason =
            causeKnown ? RewriteFailureReason(failure.error, failure.problem) : "标签写入失败"_t;
    } else if (!entry.splices.empty()) {
        result.status = TagEditStatus::Written;
    }
    if (!entry.splices.empty())
        result.undo = std::move(entry);
    return result;
}
