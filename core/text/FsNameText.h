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
// GBK and not UTF-8 reads an open name as GBK. A folder of GBK names (an archive from a Chinese
// Windows system: several GBK-only names, and no name read as UTF-8 on strong evidence of its own)
// also reads as GBK a name whose UTF-8 reading rests on weak evidence only (a letter alone, one against
// ASCII, a word of two letters whose GBK reading Chinese writes: "Сд" is 小写 there) where its GBK
// reading is Chinese. A UTF-8 folder where a stray GBK name landed keeps such a name UTF-8. A UTF-8
// name with strong evidence (café, Москва, an emoji, A×B) stays UTF-8 in any folder.

#include "core/text/Text.h"

#include <cstdint>

#include <string_view>

// How a name's bytes were read.
enum class FsNameForm {
    Utf8,     // valid UTF-8 (ASCII too)
    Gb18030,  // read as GBK by the reading rule, or left open by it and in a GBK folder
    Lossy,    // neither: unreadable bytes became "?"
};

// How a folder reads the names the reading rule leaves open or reads as UTF-8 on weak evidence.
enum class FolderNaming : std::uint8_t {
    Utf8,      // no GBK-only name: open names read as UTF-8
    Gbk,       // a GBK-only name among others (a stray one in a UTF-8 folder, say): open names read as GBK
    GbkNames,  // a folder of GBK names: open names, and weak UTF-8 readings of Chinese GBK ones, as GBK
};

// How many GBK-only names make a folder of GBK names (with no name read as UTF-8 on strong evidence):
// several, as an archive of Chinese names holds them (most GBK names of one Chinese character or more
// are no UTF-8), where a stray GBK name in a UTF-8 folder is one.
constexpr int kGbkOnlyNamesOfAFolderOfGbkNames = 3;

// Whether the name is GBK and not UTF-8: the sign of a GBK folder.
bool IsGbkOnlyName(std::string_view fsName);

// Whether its folder may decide how the name reads: the reading rule leaves it open, or reads it as
// UTF-8 on weak evidence only where its GBK reading is Chinese (see above).
bool NameReadingWaitsOnFolder(std::string_view fsName);

// The naming of a folder from its names, looked at one by one; a name added once the naming is
// settled is not looked at.
class FolderNamingScan {
public:
    void Add(std::string_view fsName);
    FolderNaming Result() const;
    // Whether no name added later can change the naming.
    bool Settled() const { return gbkOnlyNames_ > 0 && strongUtf8Name_; }
    // Whether the folder can be no folder of GBK names, whatever names are added.
    bool IsNoFolderOfGbkNames() const { return strongUtf8Name_; }

private:
    int gbkOnlyNames_ = 0;
    bool strongUtf8Name_ = false;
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
