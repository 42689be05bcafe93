#pragma once
// The bytes of a local path that the user sees or types as a Text. A name that is not UTF-8 (a
// name in GBK) shows decoded (core/text/FsNameText.h), and its Text's UTF-8 names nothing on
// disk; such a path is found again level by level: where the UTF-8 of a name names no item, the
// folder's item whose shown Text is that name is the one meant.

#include "core/text/Text.h"

#include <string>

// The real bytes of `path` (absolute, "/" separated): each level's UTF-8 when it exists, else the
// name in that folder that shows as the level's Text (the first one, in the folder's order, when
// two show alike). From the first level that matches nothing on, the rest is its UTF-8 (a new
// item, or a path that does not exist).
std::string FsPathOfShownText(const Text& path);
