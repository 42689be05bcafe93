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
// Where the rule weighs odds (a letter alone, a letter against a digit: "è" or 猫, "64λ" or 64位),
// the folder's names count too: the more of them are GBK-only and the fewer read as UTF-8 in any
// folder, the likelier GBK is for each of its names.

#include "core/text/Text.h"

#include <string_view>

// How a name's bytes were read.
enum class FsNameForm {
    Utf8,     // valid UTF-8 (ASCII too)
    Gb18030,  // read as GBK by the reading rule, or left open by it and in a GBK folder
    Lossy,    // neither: unreadable bytes became "?"
};

// How a folder reads its names: its GBK-only names and its names that read as UTF-8 in any folder.
// A folder with a GBK-only name (a GBK folder) reads the names the reading rule leaves open as
// GBK, any other as UTF-8; and the more GBK-only names it holds against UTF-8 ones, the likelier
// GBK is for a name whose reading weighs odds.
struct FolderNaming {
    int gbkOnlyNames = 0;
    int utf8OnlyNames = 0;  // names outside ASCII that read as UTF-8 in any folder

    static const FolderNaming Utf8;  // no GBK-only name
    static const FolderNaming Gbk;   // one GBK-only name and nothing else to count

    bool IsGbk() const { return gbkOnlyNames > 0; }
    // The log10 odds, UTF-8 against GBK, that the folder gives each of its names: 0 in a folder
    // of UTF-8 names and beside one GBK-only name, below 0 as GBK-only names outnumber UTF-8 ones.
    double Log10OddsForUtf8() const;

    bool operator==(const FolderNaming&) const = default;
};
inline constexpr FolderNaming FolderNaming::Utf8{};
inline constexpr FolderNaming FolderNaming::Gbk{1, 0};

// Whether the name is GBK and not UTF-8: the sign of a GBK folder.
bool IsGbkOnlyName(std::string_view fsName);

// Whether the name holds bytes outside ASCII and reads as UTF-8 whatever its folder.
bool IsUtf8InAnyFolder(std::string_view fsName);

// Whether the name's reading may depend on its folder (see above): the rule leaves it open, or
// reads it as UTF-8 on odds that a folder of GBK names outweighs.
bool NameReadingWaitsOnFolder(std::string_view fsName);

// The naming of a folder from its names, looked at one by one.
class FolderNamingScan {
public:
    void Add(std::string_view fsName);
    FolderNaming Result() const { return naming_; }

private:
    FolderNaming naming_;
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
