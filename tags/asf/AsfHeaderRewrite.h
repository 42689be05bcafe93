#pragma once
// The header objects of a WMA file after a tag write: the Content Description and the Extended
// Content Description rebuilt from the record, every other object as it was.

#include "tags/TagRecord.h"
#include "tags/asf/AsfObjects.h"

#include <optional>
#include <string>
#include <vector>

namespace tags::asf {

// New bytes, or a range of the old file copied unchanged.
struct HeaderPiece {
    std::string bytes;
    std::uint64_t copyOffset = 0;
    std::uint64_t copyLength = 0;

    std::uint64_t size() const { return bytes.empty() ? copyLength : bytes.size(); }
};

struct RewrittenHeader {
    std::vector<HeaderPiece> objects;  // the child objects, in order
    std::uint64_t size = 0;            // the whole header, its 30-byte head included
};

// Nothing when the old header cannot be taken over whole (objects that do not fill it, a
// damaged attribute list) or a new length does not fit in its 16 bits; the file is then left
// alone. Attributes the record does not carry, and the rating, are kept, except the attributes
// that repeat the content description's strings (kContentDuplicates), which go, and the fallback
// attributes (kAttributeFallbacks) of a field the record changes, which take its new value in their
// place (an emptied field removes them); the old pictures stay unless the record brings a
// different one. The File Properties object states the file's new
// size (the new header and the unchanged bytes after the old one).
std::optional<RewrittenHeader> RewriteHeader(const BoundedFile& file, const HeaderLayout& layout,
                                             const TagRecord& record);

}  // namespace tags::asf
