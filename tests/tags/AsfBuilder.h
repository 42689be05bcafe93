#pragma once
// Hand-made ASF (WMA) headers for the tag tests: objects with the real GUIDs, a data object after
// the header, and readers of what a write left.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace asftest {

std::string Le(std::uint64_t value, int width);
// UTF-16LE of an ASCII or UTF-8 text with a terminating NUL.
std::string Utf16(const std::string& utf8);

std::string Object(std::string_view guid, const std::string& body);
// Title, author, copyright, description, rating; each given string gets its NUL.
std::string ContentDescription(const std::vector<std::string>& utf8Strings);
std::string Descriptor(const std::string& name, std::uint16_t type, const std::string& value);
std::string UnicodeDescriptor(const std::string& name, const std::string& utf8);
std::string ExtendedContent(const std::vector<std::string>& descriptors);
// A "WM/Picture" value: picture type, data size, MIME type, empty description, data.
std::string PictureValue(const std::string& data, const std::string& mime = "image/png", char type = 3);
std::string CodecList(const std::string& name, const std::string& description);
std::string FileProperties(std::uint64_t playDuration, std::uint64_t preroll, std::uint32_t flags = 2,
                           std::uint64_t fileSize = 0);
// An object the tag code knows nothing of (the stream properties' GUID).
std::string OtherObject(const std::string& body);

// The media data that follows a header in every file made here.
const std::string& DataObject();
// Header Object of the objects (count as given, or their number), then the data object.
std::string File(const std::vector<std::string>& objects, int announcedCount = -1);

// The child objects of the header at the file's start, as (GUID, whole object); also checks that
// the header's size and count agree with them.
struct ParsedHeader {
    std::vector<std::pair<std::string, std::string>> objects;
    bool consistent = false;
    std::string after;  // the bytes after the header
};
ParsedHeader ParseHeader(const std::string& file);
// The descriptors of the first extended content description, as (UTF-8 name, whole descriptor).
std::vector<std::pair<std::string, std::string>> Descriptors(const std::string& file);

}  // namespace asftest
