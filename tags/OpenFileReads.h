#pragma once
// Readers over a file that is already open, so that one opening and one read of its head serve
// both the tag and the stream information (TagEngine::ReadId3v2AndMpegInfo).

#include "tags/TagRecord.h"
#include "tags/io/BoundedReader.h"

namespace tags {

bool ReadId3v2From(const BoundedFile& file, TagRecord& record);
bool ReadMpegInfoFrom(const BoundedFile& file, TagRecord& record);

}  // namespace tags
