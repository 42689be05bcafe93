#pragma once
// The version 2.3 counterparts of version 2.2 frame ids.

#include <string>
#include <string_view>

namespace tags::id3v2 {

// The four-letter id of a three-letter one, or the empty string when 2.3 has no such frame.
std::string V23IdOfV22(std::string_view id);

// A 2.2 "PIC" payload (three-letter image format) as a 2.3 "APIC" payload (MIME type).
std::string PicToApic(std::string_view pic);

}  // namespace tags::id3v2
