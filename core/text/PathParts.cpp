#include "core/text/PathParts.h"

#include "core/text/CharLength.h"
#include "core/text/TextSplit.h"

namespace {

// '/' and '.' are found by their bytes alone.
static_assert(AlwaysStartsCharacter('/') && AlwaysStartsCharacter('.'));

// Where the name part of a path starts, and its last dot (npos without one).
struct NameParts {
    std::size_t name = 0;
    std::size_t dot = std::string_view::npos;
};

NameParts PartsOf(std::string_view path)
{
    const std::size_t separator = LastCharacterByte(path, 0, '/');
    NameParts parts;
    parts.name = separator == std::string_view::npos ? 0 : separator + 1;
    parts.dot = LastCharacterByte(path, parts.name, '.');
    return parts;
}

}  // namespace

Text PathFolderPart(const Text& path, bool /*slashSeparator*/)
{
    const std::size_t at = LastCharacterByte(path.view(), 0, '/');
    return at == std::string_view::npos ? Text() : path.substr(0, at);
}

Text PathNamePart(const Text& path, bool /*slashSeparator*/)
{
    const NameParts parts = PartsOf(path.view());
    return parts.name == 0 ? path : path.substr(parts.name);
}

Text PathMainName(const Text& path, bool /*slashSeparator*/)
{
    const NameParts parts = PartsOf(path.view());
    const std::size_t end = parts.dot == std::string_view::npos ? path.size() : parts.dot;
    return path.substr(parts.name, end - parts.name);
}

std::string_view ExtensionView(const Text& path)
{
    const NameParts parts = PartsOf(path.view());
    return parts.dot == std::string_view::npos ? std::string_view() : path.view().substr(parts.dot + 1);
}

Text ExtensionOf(const Text& path, bool /*slashSeparator*/)
{
    const std::string_view extension = ExtensionView(path);
    return Text::FromBytes(extension.data(), extension.size());
}

void SplitNameAndExtension(const Text& path, Text& mainName, Text& extension, bool /*slashSeparator*/)
{
    // One search for the name and one for its dot: every rule splits every row's name.
    const NameParts parts = PartsOf(path.view());
    if (parts.dot == std::string_view::npos) {
        mainName = parts.name == 0 ? path : path.substr(parts.name);
        extension = Text();
        return;
    }
    mainName = path.substr(parts.name, parts.dot - parts.name);
    extension = path.substr(parts.dot + 1);
}

bool CommaListContains(const Text& list, const Text& item)
{
    for (const Text& element : SplitText(list, Text(",")))
        if (element == item)
            return true;
    return false;
}

bool IsDirectoryAttribute(int64_t attributes)
{
    return (attributes & 16) != 0;
}
