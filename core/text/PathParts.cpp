#include "core/text/PathParts.h"

#include "core/text/TextSearch.h"
#include "core/text/TextSplit.h"

namespace {

// The 0-based offset of the last separator, or -1.
int64_t LastSeparator(const Text& path, bool /*slashSeparator*/)
{
    const int64_t at = FindTextBackward(path, Text("/"));
    return at < 0 ? -1 : at - 1;
}

int64_t LastDot(const Text& name)
{
    const int64_t at = FindTextBackward(name, Text("."));
    return at < 0 ? -1 : at - 1;
}

}  // namespace

Text PathFolderPart(const Text& path, bool slashSeparator)
{
    const int64_t at = LastSeparator(path, slashSeparator);
    return at < 0 ? Text() : path.substr(0, static_cast<size_t>(at));
}

Text PathNamePart(const Text& path, bool slashSeparator)
{
    const int64_t at = LastSeparator(path, slashSeparator);
    return at < 0 ? path : path.substr(static_cast<size_t>(at) + 1);
}

Text PathMainName(const Text& path, bool slashSeparator)
{
    const Text name = PathNamePart(path, slashSeparator);
    const int64_t dot = LastDot(name);
    return dot < 0 ? name : name.substr(0, static_cast<size_t>(dot));
}

Text ExtensionOf(const Text& path, bool slashSeparator)
{
    const Text name = PathNamePart(path, slashSeparator);
    const int64_t dot = LastDot(name);
    return dot < 0 ? Text() : name.substr(static_cast<size_t>(dot) + 1);
}

void SplitNameAndExtension(const Text& path, Text& mainName, Text& extension, bool slashSeparator)
{
    // One search for the name and one for its dot: every rule splits every row's name.
    const Text name = PathNamePart(path, slashSeparator);
    const int64_t dot = LastDot(name);
    if (dot < 0) {
        mainName = name;
        extension = Text();
        return;
    }
    mainName = name.substr(0, static_cast<size_t>(dot));
    extension = name.substr(static_cast<size_t>(dot) + 1);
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
