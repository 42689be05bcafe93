#include "batch/columns/Utf8FileReplace.h"

#include "core/text/CharLength.h"
#include "core/text/EncodingDetect.h"
#include "core/text/TextReadingRule.h"

std::optional<std::int64_t> ReplaceInUtf8File(std::string_view bytes, std::string_view find,
                                              std::string_view replacement, std::int64_t count,
                                              std::string& out, bool readsAsUtf8)
{
    const bool marked = bytes.starts_with(kUtf8Bom);
    const std::string_view body = marked ? bytes.substr(kUtf8Bom.size()) : bytes;
    const bool qualifies =
        readsAsUtf8 ||
        (marked ? IsWellFormedUtf8(body)
                : !IsAsciiBytes(body) && ReadingOf(body, ReadingSubject::Text) == ByteReading::Utf8);
    if (!qualifies || !IsWellFormedUtf8(find) || !IsWellFormedUtf8(replacement))
        return std::nullopt;

    // The mark stays outside the search, as it is outside the text.
    out.assign(bytes.substr(0, bytes.size() - body.size()));
    std::int64_t done = 0;
    if (find.empty())
        return done;
    std::size_t copied = 0;
    while (count <= 0 || done < count) {
        const std::size_t found = body.find(find, copied);
        if (found == std::string_view::npos)
            break;
        if (done == 0)
            out.reserve(bytes.size() + replacement.size());
        out.append(body.substr(copied, found - copied));
        out.append(replacement);
        copied = found + find.size();
        ++done;
    }
    out.append(body.substr(copied));
    return done;
}
