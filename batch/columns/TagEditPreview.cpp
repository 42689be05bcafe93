#include "batch/columns/TagEditPreview.h"

#include "batch/columns/TagEditFieldTable.h"
#include "core/text/TextSplit.h"

namespace {

Text Shown(const Text& word, const Text& value)
{
    return Text("<") + word + "："_t + value + Text(">");
}

// Per-field writing shows one record: for an MP3 file the first enabled version.
Text WrittenFields(const TagEditSettings& settings, const TagFileRecords& tags, const TagPreviewNotes& notes)
{
    int shown = 0;
    if (tags.isMp3)
        shown = settings.versionFlags[kId3v1] ? kId3v1 : settings.versionFlags[kId3v2] ? kId3v2 : kApeV2;
    const TagRecord& record = tags.records[shown];
    Text text;
    for (const TagEditField& field : TagEditFields()) {
        if (settings.*field.setting == TagFieldNotSet())
            continue;
        const bool lyrics = field.source == TagFieldSource::Lyrics;
        text += Shown(TagFieldWord(field), lyrics ? notes.lyrics : record.*field.field);
    }
    if (settings.picturePath != TagFieldNotSet())
        text += Shown("图片"_t, notes.picturePath);
    return text;
}

// Converting lists the ticked fields, copying every field that holds a value.
Text ListedFields(const TagEditSettings& settings, const TagRecord& record)
{
    Text text;
    for (const TagEditField& field : TagEditFields()) {
        const Text& value = record.*field.field;
        const bool listed =
            settings.mode == TagEditMode::Convert ? IsTrueText(settings.*field.setting) : !value.empty();
        if (listed)
            text += Shown(TagFieldWord(field), value);
    }
    return text;
}

}  // namespace

Text TagEditPreviewText(const TagEditSettings& settings, const TagFileRecords& tags,
                        const TagPreviewNotes& notes)
{
    if (settings.mode == TagEditMode::WriteFields)
        return WrittenFields(settings, tags, notes);
    if (!tags.isMp3)
        return ListedFields(settings, tags.records[0]);
    static const Text labels[3] = {"【ID3v1】"_t, "【ID3v2】"_t, "【APEv2】"_t};
    Text text;
    for (int v = 0; v < 3; ++v)
        if (settings.versionFlags[v])
            text += labels[v] + ListedFields(settings, tags.records[v]);
    return text;
}
