#pragma once
// UTF-8 to GB18030 without iconv for characters iconv has converted before. GB18030 is a fixed
// mapping without shift states, so a character's bytes never depend on the text around it: the
// bytes of every character of the Basic Multilingual Plane that a conversion met are kept, and
// a text made only of such characters (the tags, file names and names of a music folder repeat
// few) is put together from them. An iconv call costs more than the whole text's copy.

#include <string>
#include <string_view>

namespace platform {

// Appends the GB18030 bytes of `utf8` to `out` when it is well-formed UTF-8 whose characters
// are all ASCII or remembered; otherwise returns false and leaves `out` as it was.
bool AppendRememberedGb18030(std::string_view utf8, std::string& out);

// Remembers the characters of a conversion iconv made without a replacement: `gb18030` holds
// exactly the bytes of `utf8`'s characters, in order.
void RememberGb18030(std::string_view utf8, std::string_view gb18030);

}  // namespace platform
