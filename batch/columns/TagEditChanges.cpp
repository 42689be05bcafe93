#include "batch/columns/TagEditChanges.h"

#include "batch/columns/TagEditFieldTable.h"
#include "batch/run/PathText.h"
#include "core/image/ImageFormat.h"
#include "core/text/EncodedTextReaders.h"
#include "core/text/PathParts.h"
#include "core/text/TextSplit.h"
#include "naming/convert/TextConversions.h"
#include "naming/expand/PathTemplate.h"
#include "tags/io/BoundedReader.h"

namespace {

// A path the user typed or a template gave, "\" read as a separator; a relative one lies in the
// file's folder.
Text ResolvedPath(const Text& expanded, const Text& fileFolder)
{
    const Text path = WithForwardSlashes(expanded);
    if (path.startsWith(Text("/")) || fileFolder.empty())
        return path;
    return fileFolder + Text("/") + path;
}

// A picture of at most this size is taken; a larger file is not a cover picture.
constexpr std::uint64_t kLargestPicture = 64ull << 20;

QByteArray ReadPictureFile(const std::string& fsPath)
{
    const tags::BoundedFile file(fsPath);
    if (!file.isRegular() || file.size() > kLargestPicture)
        return {};
    const std::string bytes = file.ReadAt(0, file.size());
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

Text LyricsValue(const TagEditSettings& settings, const ExpandForFile& expand, const RowPath& row,
                 const Text& fileFolder, TagPreviewNotes& notes)
{
    if (!settings.lyricsFromFile) {
        notes.lyrics = settings.lyrics;
        return settings.lyrics;
    }
    if (settings.lyrics.empty())
        return Text();
    const Text path = ResolvedPath(expand(settings.lyrics), fileFolder);
    notes.lyrics = path;
    return ReadFileTextByBom(path, ExistingPathBytesBesideRow(path, row));
}

void WritePicture(const TagEditSettings& settings, TagFileRecords& tags, const ExpandForFile& expand,
                  const RowPath& row, const Text& fileFolder, TagPreviewNotes& notes)
{
    QByteArray& picture = tags.records[kId3v1].picture;
    // An empty path clears the picture: the tags then hold none. A path whose file is missing or
    // unreadable gives no picture to write, and the old ones stay.
    const bool removes = settings.picturePath.empty();
    if (removes) {
        picture.clear();
    } else {
        const Text path = ResolvedPath(expand(settings.picturePath), fileFolder);
        notes.picturePath = path;
        picture = ReadPictureFile(ExistingPathBytesBesideRow(path, row));
        const Text extension = ChangeLetterCase(ExtensionOf(path, true), LetterCase::Lower);
        if (extension != Text("jpg") && extension != Text("jpeg")) {
            QByteArray jpeg;
            if (ConvertImageFormat(picture, kImageJpeg, jpeg))
                picture = jpeg;
        }
    }
    if (!tags.isMp3) {
        tags.records[0].removesPictures = removes;
        return;
    }
    for (int v : {kId3v2, kApeV2})
        if (settings.versionFlags[v]) {
            tags.records[v].picture = picture;
            tags.records[v].removesPictures = removes;
        }
}

}  // namespace

TagPreviewNotes WriteTagFields(const TagEditSettings& settings, TagFileRecords& tags,
                               const ExpandForFile& expand, const RowPath& row, const Text& fileFolder)
{
    TagPreviewNotes notes;
    for (const TagEditField& field : TagEditFields()) {
        const Text& given = settings.*field.setting;
        if (given == TagFieldNotSet())
            continue;
        Text value;
        switch (field.source) {
            case TagFieldSource::Template:
                value = given.empty() ? Text() : expand(given);
                break;
            case TagFieldSource::Literal:
                value = given;
                break;
            case TagFieldSource::OnlyRecord1:
                // No MP3 tag version this column writes holds these fields.
                if (!tags.isMp3)
                    tags.records[0].*field.field = given;
                continue;
            case TagFieldSource::Lyrics:
                value = LyricsValue(settings, expand, row, fileFolder, notes);
                break;
        }
        tags.ForEachWritten(settings.versionFlags, [&](TagRecord& record) { record.*field.field = value; });
    }
    if (settings.picturePath != TagFieldNotSet())
        WritePicture(settings, tags, expand, row, fileFolder, notes);
    return notes;
}

std::vector<Text> TemplatesOfFields(const TagEditSettings& settings)
{
    std::vector<Text> templates;
    if (settings.mode != TagEditMode::WriteFields)
        return templates;
    for (const TagEditField& field : TagEditFields()) {
        const Text& given = settings.*field.setting;
        if (given == TagFieldNotSet())
            continue;
        if (field.source == TagFieldSource::Template && !given.empty())
            templates.push_back(given);
        else if (field.source == TagFieldSource::Lyrics && settings.lyricsFromFile &&
                 !settings.lyrics.empty())
            templates.push_back(settings.lyrics);
    }
    if (settings.picturePath != TagFieldNotSet() && !settings.picturePath.empty())
        templates.push_back(settings.picturePath);
    return templates;
}

void ConvertTagFields(const TagEditSettings& settings, TagFileRecords& tags)
{
    TextConversionOptions options;
    options.spaces = settings.trimMode;
    options.letterCase = settings.caseMode;
    options.width = settings.widthMode;
    options.script = settings.scriptMode;
    for (const TagEditField& field : TagEditFields()) {
        if (!IsTrueText(settings.*field.setting))
            continue;
        tags.ForEachWritten(settings.versionFlags, [&](TagRecord& record) {
            record.*field.field = ApplyTextConversions(record.*field.field, options);
        });
    }
}

void CopyTagVersions(const TagEditSettings& settings, TagFileRecords& tags)
{
    if (!IsMp3TagVersion(settings.sourceVersion) || !IsMp3TagVersion(settings.targetVersion))
        return;
    TagRecord source = tags.records[settings.sourceVersion];
    TagRecord target = tags.records[settings.targetVersion];
    const TagRecord sourceBefore = source;
    for (const TagEditField& field : TagEditFields()) {
        if (!field.copied)
            continue;
        Text& from = source.*field.field;
        Text& to = target.*field.field;
        switch (settings.command) {
            case TagCopyCommand::Copy:
                if (!from.empty() && !(settings.keepExisting && !to.empty()))
                    to = from;
                break;
            case TagCopyCommand::Swap:
                std::swap(from, to);
                break;
            case TagCopyCommand::Complement:
                if (from.empty())
                    from = to;
                if (to.empty())
                    to = sourceBefore.*field.field;
                break;
        }
    }
    // With the same version on both sides the target's copy is the one kept.
    tags.records[settings.sourceVersion] = source;
    tags.records[settings.targetVersion] = target;
}
