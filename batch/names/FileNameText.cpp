#include "batch/names/FileNameText.h"

#include "core/text/CharCount.h"
#include "core/text/CharLength.h"

#include <array>
#include <string_view>

namespace {

const std::array<Text, 8>& FullWidthForms()
{
    static const std::array<Text, 8> forms = {"＼"_t, "／"_t, "："_t, "＊"_t, "？"_t, "｜"_t, "＜"_t, "＞"_t};
    return forms;
}

}  // namespace

Text SanitiseFileName(const Text& text, bool cutTo200, bool trim)
{
    static constexpr std::string_view kIllegal = "\\/:*?|<>";
    const std::string& s = text.bytes();
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t length = CharLengthAt(s, i);
        if (length == 1) {
            const char c = s[i];
            if (const size_t k = kIllegal.find(c); k != std::string_view::npos)
                out += FullWidthForms()[k].bytes();
            else if (c != '"' && c != '\r' && c != '\n' && c != '\t')
                out += c;
        } else {
            out.append(s, i, length);
        }
        i += length;
    }
    Text result = Text::FromBytes(std::move(out));
    if (cutTo200)
        result = TextLeftChars(result, 200);
    if (trim) {
        const std::string& r = result.bytes();
        const size_t first = r.find_first_not_of(' ');
        result = first == std::string::npos
                     ? Text()
                     : Text::FromBytes(r.substr(first, r.find_last_not_of(' ') - first + 1));
    }
    return result;
}

bool IsSafeFileName(const Text& name)
{
    if (name == Text(".") || name == Text(".."))
        return false;
    const std::string& s = name.bytes();
    for (size_t i = 0; i < s.size();) {
        const size_t length = CharLengthAt(s, i);
        if (length == 1) {
            const char c = s[i];
            if (c == '/' || c == '\\' || c == '\0' || c == '\r' || c == '\n')
                return false;
        }
        i += length;
    }
    return true;
}
