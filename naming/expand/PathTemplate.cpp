#include "naming/expand/PathTemplate.h"

#include "core/text/CharLength.h"
#include "naming/expand/PassOrder.h"

#include <algorithm>

namespace {

// Each single-byte character `from` replaced by `to`.
Text ReplaceSingleByteChar(const Text& text, char from, std::string_view to)
{
    const std::string_view s = text.view();
    if (s.find(from) == std::string_view::npos)
        return text;
    std::string out;
    out.reserve(s.size() + 8);
    ForEachChar(s, [&](std::size_t i, std::size_t length) {
        if (length == 1 && s[i] == from)
            out += to;
        else
            out.append(s, i, length);
    });
    return Text::FromBytes(std::move(out));
}

int DotElementCount(std::string_view path)
{
    int count = 0;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view element = path.substr(start, end - start);
        if (element == "." || element == "..")
            ++count;
        start = end + 1;
    }
    return count;
}

}  // namespace

Text TypedSeparatorsAsSlashes(const Text& text)
{
    return ReplaceSingleByteChar(text, '\\', "/");
}

Text PathTemplateValue(int kind, int subKind, const Text& value)
{
    if (kind == pass_kind::kNamePart && (subKind == name_part::kFullPath || subKind == name_part::kFolder))
        return value;
    const bool formatted =
        kind == pass_kind::kNumbering || (kind >= pass_kind::kSystemTime && kind <= pass_kind::kAccessTime);
    if (formatted)
        return TypedSeparatorsAsSlashes(value);
    static const Text fullWidthSlash = "／"_t;
    return ReplaceSingleByteChar(value, '/', fullWidthSlash.view());
}

Text DotElementReason()
{
    return "路径中有名为“.”或“..”的一级"_t;
}

bool ValuesAddDotElements(const Text& typedTemplate, const Text& expanded)
{
    return DotElementCount(expanded.view()) > DotElementCount(typedTemplate.view());
}

std::string ExpandedPathBytes(const Text& expanded, const RowPath& row)
{
    if (row.fs.empty())
        return expanded.ToFsName();  // the row's text gives its bytes back
    // The text and the bytes of a local path have the same separators: no GB18030 character of
    // a name holds the byte of "/".
    std::string_view text = row.text.view();
    std::string_view bytes = row.fs;
    // The text and the bytes must name the same place: an item whose folder an earlier row of the
    // run moved has its new bytes beside its old text, and no folder of one is a folder of the other.
    if (std::count(text.begin(), text.end(), '/') != std::count(bytes.begin(), bytes.end(), '/'))
        return expanded.ToFsName();
    const std::string_view path = expanded.view();
    while (text.size() > 1 && bytes.size() > 1) {
        if (path.starts_with(text) && (path.size() == text.size() || path[text.size()] == '/'))
            return std::string(bytes) + Text::FromBytes(std::string(path.substr(text.size()))).ToFsName();
        const std::size_t textSlash = text.rfind('/');
        const std::size_t bytesSlash = bytes.rfind('/');
        if (textSlash == std::string_view::npos || bytesSlash == std::string_view::npos)
            break;
        text = text.substr(0, textSlash);
        bytes = bytes.substr(0, bytesSlash);
    }
    return expanded.ToFsName();
}
