#include "core/files/TypedPathBytes.h"

#include "core/files/FolderNaming.h"
#include "platform/FileOps.h"

#include <string_view>

const TypedPathResolver::ShownNames& TypedPathResolver::ShownNamesOf(const std::string& fsFolder)
{
    const auto known = folders_.find(fsFolder);
    if (known != folders_.end())
        return known->second;
    ShownNames& names = folders_[fsFolder];
    platform::FolderListing listing;
    if (platform::ListFolder(fsFolder, listing) != 0)
        return names;
    FolderNamingScan scan;
    for (const auto* group : {&listing.folders, &listing.files})
        for (const std::string& name : *group)
            scan.Add(name);
    for (const auto* group : {&listing.folders, &listing.files}) {
        for (const std::string& name : *group) {
            bool exact = true;
            const Text shown = FsNameText(name, &exact, scan.Result());
            if (exact)
                continue;
            const auto [place, added] = names.emplace(shown.bytes(), name);
            if (!added)
                place->second.clear();  // two names look alike: neither is meant
        }
    }
    return names;
}

std::string TypedPathResolver::FsPathOf(const Text& path)
{
    const std::string utf8 = path.ToFsName();
    if (!path.startsWith(Text("/")) || platform::ItemExists(utf8))
        return utf8;
    return FsPathBelow(std::string(), path.substr(1));
}

std::string TypedPathResolver::FsPathBelow(const std::string& fsBase, const Text& rest)
{
    if (rest.empty())
        return fsBase;
    // Element by element from the base; the text's "/" are whole characters (no GB18030
    // character holds the byte of "/").
    std::string fs = fsBase == "/" ? std::string() : fsBase;
    bool existing = true;  // whether `fs` so far names an existing folder
    const std::string_view text = rest.view();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('/', start);
        if (end == std::string_view::npos)
            end = text.size();
        const Text element = Text::FromBytes(std::string(text.substr(start, end - start)));
        std::string name = element.ToFsName();
        if (existing && !name.empty() && name != "." && name != ".." &&
            !platform::ItemExists(fs + "/" + name)) {
            const ShownNames& shown = ShownNamesOf(fs.empty() ? std::string("/") : fs);
            const auto found = shown.find(element.bytes());
            if (found != shown.end() && !found->second.empty())
                name = found->second;
            else
                existing = false;
        }
        fs += "/" + name;
        start = end + 1;
    }
    return fs;
}

std::string TypedPathBytes(const Text& path)
{
    TypedPathResolver resolver;
    return resolver.FsPathOf(path);
}
