#pragma once
// The WM attributes that carry fields of the record, in the order a write lists them, and the
// value forms they take.

#include "tags/TagRecord.h"
#include "tags/asf/AsfDescriptors.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tags::asf {

using WmAttribute = TagFieldKey;  // the key is the attribute name

inline constexpr std::string_view kPictureAttribute = "WM/Picture";

// The composer travels in "WM/UserWebURL", the second track attribute "WM/Track" in trackIndex.
inline constexpr std::array<WmAttribute, 11> wmAttributeNames = {{
    {"WM/AlbumTitle", &TagRecord::album},
    {"WM/EncodedBy", &TagRecord::encoder},
    {"WM/Genre", &TagRecord::genre},
    {"WM/Lyrics", &TagRecord::lyrics},
    {"WM/Track", &TagRecord::trackIndex},
    {"WM/Year", &TagRecord::year},
    {"WM/URL", &TagRecord::url},
    {"WM/UserWebURL", &TagRecord::composer},
    {"WMFSDKVersion", &TagRecord::version},
    {"WM/TrackNumber", &TagRecord::track},
    {kPictureAttribute, nullptr},
}};

// Names under which other programs repeat the strings of the content description (title,
// author, copyright, description) as attributes: ffmpeg writes "title", "Author", "Description"
// and "copyright". They are compared without regard to ASCII letter case.
inline constexpr std::array<TagFieldKey, 6> kContentDuplicates = {{
    {"Title", &TagRecord::title},
    {"Author", &TagRecord::artist},
    {"Artist", &TagRecord::artist},
    {"Copyright", &TagRecord::copyright},
    {"Description", &TagRecord::comment},
    {"Comment", &TagRecord::comment},
}};

// Names other programs give a field's attribute (ffmpeg writes the year as "date"), compared
// without regard to ASCII letter case: read when no attribute of the field's own name is there,
// and given the new value when a write changes the field.
inline constexpr std::array<TagFieldKey, 1> kAttributeFallbacks = {{
    {"date", &TagRecord::year},
}};

// The entry of kAttributeFallbacks for a name; null for other names.
const TagFieldKey* FindAttributeFallback(const Text& name);

// What the attributes of a header say for the fallbacks: the last non-empty fallback value of each
// field, and whether the field's own attribute (of wmAttributeNames) was there with a value.
struct FallbackValues {
    std::array<std::optional<Text>, kAttributeFallbacks.size()> values;
    std::array<bool, kAttributeFallbacks.size()> ownSeen{};
};
void CollectFallbacks(const std::vector<Descriptor>& descriptors, FallbackValues& found);
// Sets each field that had no own attribute to its fallback value.
void ApplyFallbacks(const FallbackValues& found, TagRecord& record);

// Fills the fields the descriptors carry, in their order (a later attribute wins); descriptors
// with an empty value and names not listed above are passed over.
void FillRecord(const std::vector<Descriptor>& descriptors, TagRecord& record);

// The entry of kContentDuplicates for a name; null for other names.
const TagFieldKey* FindContentDuplicate(const Text& name);

// Fills title, artist, copyright and comment from the attributes that repeat them, a later
// attribute winning; every other field is left as it was.
void FillContentDuplicates(const std::vector<Descriptor>& descriptors, TagRecord& record);

// The entry of an attribute name (compared exactly, with case); null for other names.
const WmAttribute* FindWmAttribute(const Text& name);

// A text field's value: numbers in decimal, every other type read as a UTF-16LE string.
Text AttributeText(const Descriptor& descriptor);

// The picture bytes of a "WM/Picture" value: picture type (1 byte), data size (32-bit), MIME type
// and description (UTF-16LE strings), then the data, which ends the value. Nothing when the
// stated data size does not fit in the value.
std::optional<std::string_view> PictureData(std::string_view value);

// A front cover labelled with the MIME type of its format, with an empty description.
std::string BuildPictureValue(std::string_view picture);

}  // namespace tags::asf
