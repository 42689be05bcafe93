#include "naming/expand/PathTemplate.h"

#include "core/files/TypedPathBytes.h"
#include "core/text/CharLength.h"
#include "naming/expand/PassOrder.h"
#include "platform/FileOps.h"

#include <algorithm>
#include <optional>
#include <vector>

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

namespace {

// Where the expanded path begins with the row's full path or one of its folders (as 全路径 and
// 父目录段 put them in): the length of that text and the bytes it stands for.
struct RowPrefix {
    std::size_t textLength = 0;
    std::string_view bytes;
};

std::optional<RowPrefix> RowPrefixOf(std::string_view path, const RowPath& row)
{
    // The text and the bytes of a local path have the same separators: no GB18030 character of
    // a name holds the byte of "/".
    std::string_view text = row.text.view();
    std::string_view bytes = row.fs;
    // The text and the bytes must name the same place: an item whose folder an earlier row of the
    // run moved has its new bytes beside its old text, and no folder of one is a folder of the other.
    if (std::count(text.begin(), text.end(), '/') != std::count(bytes.begin(), bytes.end(), '/'))
        return std::nullopt;
    while (text.size() > 1 && bytes.size() > 1) {
        if (path.starts_with(text) && (path.size() == text.size() || path[text.size()] == '/'))
            return RowPrefix{text.size(), bytes};
        const std::size_t textSlash = text.rfind('/');
        const std::size_t bytesSlash = bytes.rfind('/');
        if (textSlash == std::string_view::npos || bytesSlash == std::string_view::npos)
            break;
        text = text.substr(0, textSlash);
        bytes = bytes.substr(0, bytesSlash);
    }
    return std::nullopt;
}

std::string FsNameOfText(std::string_view text)
{
    return Text::FromBytes(std::string(text)).ToFsName();
}

// A name of the row: one element of its path, or its file name without the extension.
struct RowName {
    std::string_view text;
    std::string_view bytes;
};

std::vector<RowName> RowNamesOf(const RowPath& row)
{
    std::vector<RowName> names;
    const auto add = [&](std::string_view text, std::string_view bytes) {
        if (!text.empty())
            names.push_back({text, bytes});
    };
    std::string_view text = row.text.view();
    std::string_view bytes = row.fs;
    bool fileName = true;
    while (!text.empty() && !bytes.empty()) {
        const std::size_t textSlash = text.rfind('/');
        const std::size_t bytesSlash = bytes.rfind('/');
        const std::string_view textName =
            text.substr(textSlash == std::string_view::npos ? 0 : textSlash + 1);
        const std::string_view bytesName =
            bytes.substr(bytesSlash == std::string_view::npos ? 0 : bytesSlash + 1);
        add(textName, bytesName);
        if (fileName) {
            // The main name: both sides end with the same "." and extension ("." is one byte in both).
            const std::size_t textDot = textName.rfind('.');
            const std::size_t bytesDot = bytesName.rfind('.');
            if (textDot != std::string_view::npos && bytesDot != std::string_view::npos && textDot > 0 &&
                bytesDot > 0 && textName.substr(textDot) == bytesName.substr(bytesDot))
                add(textName.substr(0, textDot), bytesName.substr(0, bytesDot));
            fileName = false;
        }
        if (textSlash == std::string_view::npos || bytesSlash == std::string_view::npos)
            break;
        text = text.substr(0, textSlash);
        bytes = bytes.substr(0, bytesSlash);
    }
    // The longest first, a name that holds another being taken whole; of two with the same text
    // the item's own names (listed first) win over its folders'.
    std::stable_sort(names.begin(), names.end(),
                     [](const RowName& a, const RowName& b) { return a.text.size() > b.text.size(); });
    return names;
}

// `text` as bytes, each name of the row in it (starting on a character) as the row's own bytes.
std::string WithRowNameBytes(std::string_view text, const std::vector<RowName>& names)
{
    std::string out;
    std::size_t plainStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto found = std::find_if(names.begin(), names.end(), [&](const RowName& name) {
            return text.substr(i).starts_with(name.text);
        });
        if (found == names.end()) {
            i += CharLengthAt(text, i);
            continue;
        }
        out += FsNameOfText(text.substr(plainStart, i - plainStart));
        out += found->bytes;
        i += found->text.size();
        plainStart = i;
    }
    out += FsNameOfText(text.substr(plainStart));
    return out;
}

}  // namespace

std::string ExpandedPathBytes(const Text& expanded, const RowPath& row)
{
    if (row.fs.empty())
        return expanded.ToFsName();  // the row's text gives its bytes back
    const std::string_view path = expanded.view();
    const std::optional<RowPrefix> prefix = RowPrefixOf(path, row);
    if (!prefix)
        return expanded.ToFsName();
    return std::string(prefix->bytes) + FsNameOfText(path.substr(prefix->textLength));
}

std::string ResolvedPathBytes(const Text& expanded, const RowPath& row, TypedPathResolver& resolver)
{
    if (row.fs.empty())
        return resolver.FsPathOf(expanded);
    const std::string_view path = expanded.view();
    const std::optional<RowPrefix> prefix = RowPrefixOf(path, row);
    if (!prefix)
        return resolver.FsPathOf(expanded);
    std::size_t restStart = prefix->textLength;
    if (restStart < path.size() && path[restStart] == '/')
        ++restStart;
    return resolver.FsPathBelow(std::string(prefix->bytes),
                                Text::FromBytes(std::string(path.substr(restStart))));
}

std::string ExistingPathBytesBesideRow(const Text& expanded, const RowPath& row)
{
    const std::string plain = ExpandedPathBytes(expanded, row);
    if (row.fs.empty())
        return plain;
    const std::string_view path = expanded.view();
    const std::optional<RowPrefix> prefix = RowPrefixOf(path, row);
    // With no folder in common the row's names are no guide to another place's.
    if (!prefix && std::count(row.text.view().begin(), row.text.view().end(), '/') !=
                       std::count(row.fs.begin(), row.fs.end(), '/'))
        return plain;
    const std::size_t restStart = prefix ? prefix->textLength : 0;
    const std::string withNames = std::string(prefix ? prefix->bytes : std::string_view()) +
                                  WithRowNameBytes(path.substr(restStart), RowNamesOf(row));
    if (withNames != plain && platform::ItemExists(withNames))
        return withNames;
    if (platform::ItemExists(plain))
        return plain;
    // A file named all in GBK, typed text and the row's name alike ("歌词_" and the song's name):
    // the one that shows as the path does.
    TypedPathResolver resolver;
    const std::string shown = ResolvedPathBytes(expanded, row, resolver);
    return platform::ItemExists(shown) ? shown : plain;
}
