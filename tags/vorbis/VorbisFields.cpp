#include "tags/vorbis/VorbisFields.h"

#include "tags/TagEngine.h"

#include <algorithm>

namespace tags::vorbis {

namespace {

bool IsRead(const FieldNames& names)
{
    return !names.read[0].empty();
}

bool NameOf(const FieldNames& names, std::string_view name)
{
    return name == names.written || (!name.empty() && (name == names.read[0] || name == names.read[1]));
}

}  // namespace

Text DecodeValue(std::string_view utf8)
{
    return TagEngine::Utf16ToText(TagEngine::Utf8ToUtf16(utf8));
}

std::string EncodeValue(const Text& text)
{
    return TagEngine::Utf16ToUtf8(TagEngine::TextToUtf16(text));
}

void FillRecord(const CommentList& list, std::span<const FieldNames> table, TagRecord& record)
{
    for (const std::string& comment : list.comments) {
        const NameValue split = SplitComment(comment);
        if (!split.hasSeparator || split.name.empty())
            continue;
        for (const FieldNames& names : table) {
            if (IsRead(names) && (split.name == names.read[0] || split.name == names.read[1])) {
                record.*names.field = DecodeValue(split.value);
                break;
            }
        }
    }
}

void UpdateComments(CommentList& list, std::span<const FieldNames> table, const TagRecord& record)
{
    for (const FieldNames& names : table) {
        if (names.written.empty())
            continue;
        const Text& value = record.*names.field;
        if (value.empty() && !IsRead(names))
            continue;
        std::erase_if(list.comments, [&](const std::string& comment) {
            const NameValue split = SplitComment(comment);
            return split.hasSeparator && NameOf(names, split.name);
        });
        if (!value.empty())
            list.comments.push_back(std::string(names.written) + "=" + EncodeValue(value));
    }
}

}  // namespace tags::vorbis
