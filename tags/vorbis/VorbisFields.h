#pragma once
// Which comment names carry which fields of the record. Each format has its own tables: the names
// it reads (several may carry one field) and the names it writes, in the order a write lists them.
// Names compare without regard to ASCII letter case, as the comment format says: "title=" carries
// the title as "TITLE=" does.

#include "tags/TagRecord.h"
#include "tags/vorbis/VorbisComment.h"

#include <span>
#include <string_view>

namespace tags::vorbis {

struct FieldTables {
    std::span<const TagFieldKey> read;
    std::span<const TagFieldKey> written;
    // Names other programs put a field under (ffmpeg writes the comment as DESCRIPTION): read only
    // when no comment of the field's own names is there, and then kept in step on a write. Only
    // for a format that reads no field of its own under such a name.
    std::span<const TagFieldKey> fallback = {};
};

// The names ffmpeg uses for fields of the record: it writes the comment as DESCRIPTION.
inline constexpr TagFieldKey kFfmpegFallbacks[] = {{"DESCRIPTION", &TagRecord::comment}};

// Fills the fields whose names occur, each comment in turn: of two comments for one field the
// later one wins. A field without a comment of its own names takes its last fallback comment.
// Comments of other names, and comments without "=", are ignored.
void FillRecord(std::span<const std::string_view> comments, const FieldTables& tables, TagRecord& record);

// Sets the written fields in the list and keeps every other comment as it was. A field whose value
// differs from the one a reader takes from the list (as FillRecord takes it) replaces all comments
// of its names, in any letter case, by one comment under the written name at the end, in the
// written table's order; an empty field removes them. When the field was read from a fallback,
// the fallback comments take the new value in their places too (an empty field removes them), so
// that programs that read the fallback show the new value. A field whose value the record leaves
// as the list shows it keeps its comments as they stand (their names' case, their places, every
// value). A field the format never reads is set only when the record gives it a value (its empty
// value says nothing about the file). A record that removes pictures also removes the picture
// comments (METADATA_BLOCK_PICTURE, COVERART).
void UpdateComments(CommentList& list, const FieldTables& tables, const TagRecord& record);

// The UTF-8 of a value as text, and back.
Text DecodeValue(std::string_view utf8);
std::string EncodeValue(const Text& text);

}  // namespace tags::vorbis
