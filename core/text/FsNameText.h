#pragma once
// The Text of a local name or path as the file system holds it (its bytes). Linux names are
// UTF-8; names that are not are mostly GBK bytes, which archives made on Chinese Windows leave
// behind: those are valid GB18030, the Text's own encoding, and are shown decoded from them.
// Only what is neither shows "?" for its unreadable bytes. The Text is for showing and for
// rules; acting on the item still goes by its bytes.
//
// Some GBK names are valid UTF-8 as well (未知 in GBK reads as "δ֪", 医药 as "ҽҩ"): the name rule
// of core/text/NameReading.h decides them, by whether their UTF-8 reading is plausible and holds
// evidence of its own. What it leaves open, the folder decides: a folder that holds a name that is
// GBK and not UTF-8 is a GBK folder, and there an open name is read as GBK. A UTF-8 name with a
// word of its own (café, Москва), an emoji or a lone sign (½.txt) stays UTF-8 in any folder.

#include "core/text/Text.h"

#include <string_view>

// How a name's bytes were read.
enum class FsNameForm {
    Utf8,     // valid UTF-8 (ASCII too)
    Gb18030,  // read as GBK by the reading rule, or left open by it and in a GBK folder
    Lossy,    // neither: unreadable bytes became "?"
};

// How a folder reads the names the reading rule leaves open: as UTF-8, or (a GBK folder) as GBK.
enum class FolderNaming : bool { Utf8, Gbk };

// Whether the name is GBK and not UTF-8: the sign of a GBK folder.
bool IsGbkOnlyName(std::string_view fsName);

// Whether the reading rule leaves the name open, so that its folder decides (see above).
bool NameReadingWaitsOnFolder(std::string_view fsName);

// The naming of a folder from its names, looked at one by one; stops looking at the first sign.
class FolderNamingScan {
public:
    void Add(std::string_view fsName)
    {
        if (naming_ == FolderNaming::Utf8 && IsGbkOnlyName(fsName))
            naming_ = FolderNaming::Gbk;
    }
    FolderNaming Result() const { return naming_; }

private:
    FolderNaming naming_ = FolderNaming::Utf8;
};

FsNameForm FsNameFormOf(std::string_view fsName, FolderNaming naming = FolderNaming::Utf8);

// The Text of one name in a folder of the naming; `exact`, when given, tells whether the Text
// converts back to the bytes (false for every name that is not read as UTF-8).
Text FsNameText(std::string_view fsName, bool* exact = nullptr, FolderNaming naming = FolderNaming::Utf8);

// The Text of a path, each name between "/" read as FsNameText reads it (without looking at its
// folder), so that a GBK folder inside UTF-8 folders shows right.
Text FsPathText(std::string_view fsPath);

// The line that the list's tip shows for a name that is not read as UTF-8; empty for one that is.
Text FsNameNote(std::string_view fsName, FolderNaming naming = FolderNaming::Utf8);
