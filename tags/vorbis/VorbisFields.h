#pragma once
// Which comment names carry which fields of the record. Each format has its own table: the names
// it recognises when reading (compared exactly, case included) and the name it writes.

#include "tags/TagRecord.h"
#include "tags/vorbis/VorbisComment.h"

#include <array>
#include <span>
#include <string_view>

namespace tags::vorbis {

struct FieldNames {
    Text TagRecord::*field;
    std::string_view written;              // empty: the field is never written
    std::array<std::string_view, 2> read;  // empty entries: no (further) spelling is read
};

// Fills the fields whose names occur; of two comments for one field the later wins. Comments of
// other names, and comments without "=", are ignored.
void FillRecord(const CommentList& list, std::span<const FieldNames> table, TagRecord& record);

// Sets the written fields in the list and keeps every other comment as it was. A field with a
// value replaces all comments of its names by one comment at the end, in the table's order; an
// empty field removes them, unless the format never reads that field (its empty value then says
// nothing about the file).
void UpdateComments(CommentList& list, std::span<const FieldNames> table, const TagRecord& record);

// The UTF-8 of a value as text, and back.
Text DecodeValue(std::string_view utf8);
std::string EncodeValue(const Text& text);

}  // namespace tags::vorbis
