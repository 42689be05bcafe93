#pragma once
// The bytes of a local path that the user typed, or that a template made from typed text. A typed
// text holds only what can be typed: an existing folder or file named in GBK (or in bytes that no
// encoding reads) is typed as the list shows its name, and its UTF-8 names nothing on disk. Each
// element that names no item by its UTF-8 but exactly one item of its folder as the list shows it
// is that item's bytes; every other element (one to be made) is its UTF-8.

#include "core/text/Text.h"

#include <map>
#include <string>

class TypedPathResolver {
public:
    std::string FsPathOf(const Text& path);
    // The bytes of `rest` (elements separated by "/", no leading one) below a folder whose real
    // bytes are known (the row's folder), each element resolved as FsPathOf resolves one.
    std::string FsPathBelow(const std::string& fsBase, const Text& rest);

private:
    // A folder's names that do not read back as their bytes, by the text the list shows for them;
    // a text that two names show maps to nothing (empty bytes).
    using ShownNames = std::map<std::string, std::string>;
    const ShownNames& ShownNamesOf(const std::string& fsFolder);

    // Kept for the resolver's life: a run makes only UTF-8 names, which never enter these.
    std::map<std::string, ShownNames> folders_;
};

// One path, with no names kept between calls.
std::string TypedPathBytes(const Text& path);
