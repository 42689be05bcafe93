#pragma once
// The information that the list's tip shows for the row under the mouse, read from inside the
// file by its extension: a page title, song tags and stream properties, a font's name, a
// program's version information, a shortcut's target and details, a picture's size, an Internet
// shortcut's address. Lines are
// "label：value" joined by CR LF. Folders and remote rows have none. Nothing is cached.

#include "core/text/Text.h"

#include <string>

class TagEngine;
struct TagRecord;

// The readers of an .mp3, as the menu MP3 顺序 chooses them.
enum class Mp3ReadOrder {
    None = -1,  // only the stream properties
    Id3v1 = 0,
    Id3v2,
    Apev2,
    Id3v2ThenId3v1,
    Id3v1ThenId3v2,
    Id3ThenApev2,
    Apev2ThenId3,
};

struct HoverInfoOptions {
    Text webTypes;  // further extensions whose <title> is shown (查看 > 网页类型)
    Mp3ReadOrder mp3Order = Mp3ReadOrder::Id3v2ThenId3v1;
};

// The tip text of a local file (its real path); empty when its type has none or nothing was read.
Text ItemInfoText(const std::string& fsPath, const HoverInfoOptions& options, const TagEngine& tags);

// The song tag lines of a record ("歌名：...", ...), the lyrics cut to 200 characters.
Text TagRecordInfoText(TagRecord record);

// "宽：640   高：480" of a picture file; empty when it cannot be read.
Text PictureSizeText(const std::string& fsPath);

// The target line, description, arguments and hot key of a shell shortcut; a target that does
// not exist is followed by "(已失效)".
Text ShortcutInfoText(const std::string& fsPath);
