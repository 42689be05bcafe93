#pragma once
// The Header Object at the start of an ASF file (WMA) and the child objects it holds. Every
// object starts with its GUID and its 64-bit size; the walk below checks each size against the
// header and the file before it is used.
//
// Bounds: the walk keeps at most kMaxObjects objects; an object is loaded into memory only when
// it is one of the four the tags use and at most kMaxLoadedObjectSize bytes long (a larger one
// is passed over by the reader and makes the writer leave the file alone); every other object is
// copied from file to file without being loaded. Attribute counts and lengths are 16-bit and
// never reach past their object.

#include "tags/io/BoundedReader.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tags::asf {

// GUIDs as stored: first three groups little-endian, the last eight bytes as written.
inline constexpr std::string_view asfHeaderGuid{
    "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16};
inline constexpr std::string_view contentDescriptionGuid{
    "\x33\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C", 16};
inline constexpr std::string_view extendedContentDescriptionGuid{
    "\x40\xA4\xD0\xD2\x07\xE3\xD2\x11\x97\xF0\x00\xA0\xC9\x5E\xA8\x50", 16};
inline constexpr std::string_view codecListGuid{
    "\x40\x52\xD1\x86\x1D\x31\xD0\x11\xA3\xA4\x00\xA0\xC9\x03\x48\xF6", 16};
inline constexpr std::string_view filePropertiesGuid{
    "\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", 16};

// The Header Object's own head: GUID, size, object count, two reserved bytes.
inline constexpr std::size_t kHeaderHeadSize = 30;
// Every object's head: GUID and size.
inline constexpr std::size_t kObjectHeadSize = 24;

// A real header holds a dozen objects; a walk stops after this many (each costs a read).
inline constexpr std::size_t kMaxObjects = 4096;
inline constexpr std::uint64_t kMaxLoadedObjectSize = kMaxLoadedTagBytes;

struct ObjectRef {
    std::string guid;
    std::uint64_t offset = 0;  // in the file
    std::uint64_t size = 0;    // the head included
};

struct HeaderLayout {
    std::uint64_t size = 0;  // as the header states it
    std::uint32_t announcedCount = 0;
    // The objects from offset 30 on, each inside the header and the file; the walk ends at the
    // first object that is not.
    std::vector<ObjectRef> objects;
    // True when the objects fill the header exactly and the header fits in the file.
    bool complete = false;
};

// Nothing when the file does not start with the ASF Header Object's GUID and head.
std::optional<HeaderLayout> ReadHeaderLayout(const BoundedFile& file);

}  // namespace tags::asf
