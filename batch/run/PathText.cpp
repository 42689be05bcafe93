#include "batch/run/PathText.h"

#include "core/files/FolderNaming.h"
#include "platform/FsPath.h"

#include <algorithm>

Text WithForwardSlashes(const Text& path)
{
    if (path.find('\\') == Text::npos)
        return path;
    std::string utf8 = path.ToUtf8();
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    return Text::FromUtf8(utf8);
}

Text WithoutTrailingSlash(const Text& path)
{
    std::string bytes = path.bytes();
    while (bytes.size() > 1 && bytes.back() == '/')
        bytes.pop_back();
    return Text::FromBytes(std::move(bytes));
}

Text ExpandTypedHome(const Text& typed)
{
    if (typed == Text("~") || typed.startsWith(Text("~/")))
        return FsPathTextInFolders(HomeFsPath()) + typed.substr(1);  // as a home named in GBK shows
    return typed;
}

Text TypedPath(const Text& typed)
{
    return ExpandTypedHome(WithForwardSlashes(typed));
}

Text TypedFolder(const Text& typed)
{
    return WithoutTrailingSlash(TypedPath(typed));
}
