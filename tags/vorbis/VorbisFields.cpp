#include "tags/vorbis/VorbisFields.h"

#include "core/text/TextDecoders.h"
#include "tags/TagEngine.h"
#include "tags/io/TagText.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tags::vorbis {

namespace {

bool IsRead(const FieldTables& tables, Text TagRecord::*field)
{
    for (const TagFieldKey& read : tables.read)
        if (read.field == field)
            return true;
    return false;
}

// Names compare without regard to ASCII letter case, as comment names do.
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

bool IsReadName(const FieldTables& tables, Text TagRecord::*field, std::string_view name)
{
    for (const TagFieldKey& read : tables.read)
        if (read.field == field && SameName(read.key, name))
            return true;
    return false;
}

// Whether a comment carries the field: under its written name or one of its read names.
bool CarriesField(const FieldTables& tables, const TagFieldKey& written, const NameValue& split)
{
    return split.hasSeparator &&
           (SameName(split.name, written.key) || IsReadName(tables, written.field, split.name));
}

bool IsFallbackName(const FieldTables& tables, Text TagRecord::*field, std::string_view name)
{
    for (const TagFieldKey& fallback : tables.fallback)
        if (fallback.field == field && SameName(fallback.key, name))
            return true;
    return false;
}

// Where a reader takes a field's value from: its last comment under one of its read names, else
// its last fallback comment, as FillRecord assigns them in turn.
struct ShownComment {
    std::optional<std::string_view> value;
    bool fromFallback = false;
};

ShownComment FindShown(const CommentList& list, const FieldTables& tables, Text TagRecord::*field)
{
    std::optional<std::string_view> own, fallback;
    for (const std::string& comment : list.comments) {
        const NameValue split = SplitComment(comment);
        if (!split.hasSeparator || split.name.empty())
            continue;
        if (IsReadName(tables, field, split.name))
            own = split.value;
        else if (IsFallbackName(tables, field, split.name))
            fallback = split.value;
    }
    if (own)
        return {own, false};
    return {fallback, fallback.has_value()};
}

// The comments that carry a picture: the FLAC picture block in base64, and the older cover comment.
bool IsPictureComment(const std::string& comment)
{
    const NameValue split = SplitComment(comment);
    return split.hasSeparator &&
           (SameName(split.name, "METADATA_BLOCK_PICTURE") || SameName(split.name, "COVERART"));
}

}  // namespace

// ASCII is the same in UTF-8 and GB18030; most values are ASCII, and this spares them the
// conversion. A value ends at its first zero byte, as the conversion through UTF-16 ends it.
Text DecodeValue(std::string_view utf8)
{
    utf8 = utf8.substr(0, utf8.find('\0'));
    if (IsAsciiOnly(utf8))
        return Text::FromBytes(utf8.data(), utf8.size());
    // Valid UTF-8 converts in one step to the same text; only damaged bytes take the lossy road.
    if (auto text = Text::TryFromUtf8(utf8))
        return std::move(*text);
    return Utf8BytesToText(utf8);
}

std::string EncodeValue(const Text& text)
{
    if (IsAsciiOnly(text.view()) && text.find('\0') == Text::npos)
        return text.bytes();
    return TextUpToNul(text.view()).ToUtf8();
}

void FillRecord(std::span<const std::string_view> comments, const FieldTables& tables, TagRecord& record)
{
    // Each comment is assigned in turn, so the last of a field's comments is the one shown.
    std::vector<Text TagRecord::*> filled;
    const auto assign = [&](std::span<const TagFieldKey> names, bool fallback) {
        for (const std::string_view comment : comments) {
            const NameValue split = SplitComment(comment);
            if (!split.hasSeparator || split.name.empty())
                continue;
            for (const TagFieldKey& read : names) {
                if (!SameName(split.name, read.key))
                    continue;
                if (!fallback)
                    filled.push_back(read.field);
                if (!fallback || std::ranges::find(filled, read.field) == filled.end())
                    record.*read.field = DecodeValue(split.value);
                break;
            }
        }
    };
    assign(tables.read, false);
    assign(tables.fallback, true);
}

void UpdateComments(CommentList& list, const FieldTables& tables, const TagRecord& record)
{
    // What a reader shows is judged on the list as it came: a fallback kept in step with one field
    // must not count as a change of another field that shares its name.
    const CommentList old = list;
    for (const TagFieldKey& written : tables.written) {
        const Text& value = record.*written.field;
        ShownComment shown;
        if (IsRead(tables, written.field)) {
            // A field that comes back as the file shows it keeps its comments as they stand.
            shown = FindShown(old, tables, written.field);
            if (shown.value ? DecodeValue(*shown.value) == value : value.empty())
                continue;
        } else if (value.empty()) {
            continue;
        }
        std::erase_if(list.comments, [&](const std::string& comment) {
            return CarriesField(tables, written, SplitComment(comment));
        });
        if (shown.fromFallback) {
            const auto isFallback = [&](const std::string& comment) {
                const NameValue split = SplitComment(comment);
                return split.hasSeparator && IsFallbackName(tables, written.field, split.name);
            };
            if (value.empty()) {
                std::erase_if(list.comments, isFallback);
            } else {
                for (std::string& comment : list.comments)
                    if (isFallback(comment))
                        comment = std::string(SplitComment(comment).name) + "=" + EncodeValue(value);
            }
        }
        if (!value.empty())
            list.comments.push_back(std::string(written.key) + "=" + EncodeValue(value));
    }
    if (record.removesPictures)
        std::erase_if(list.comments, IsPictureComment);
}

}  // namespace tags::vorbis
