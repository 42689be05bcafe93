#pragma once
// One entry of a remote folder listing, and the two ways servers send names.

#include "core/text/Text.h"

#include <QDateTime>

#include <cstdint>
#include <string>
#include <string_view>

// Attribute bits as the listing reports them (the file system's own words).
inline constexpr int kFtpAttributeDirectory = 16;
inline constexpr int kFtpAttributeNormal = 128;
// read-only, hidden, system, directory, archive and normal: every entry a listing delivers.
inline constexpr int kFtpDefaultMask = 183;

struct FtpEntry {
    Text name;
    int attributes = kFtpAttributeNormal;  // kFtpAttributeDirectory for a folder
    std::int64_t size = 0;
    QDateTime modified;   // local time; the zero date value (1899-12-30) when the server gave none
    bool isLink = false;  // a symbolic link the server reported as such (never descended into)
    Text uniqueId;        // the server's identity of the item, when it tells one (MLSD "unique")
};

// The date of an entry whose time the server did not tell.
QDateTime FtpZeroDate();

// A server sends names in UTF-8 when it says so (the UTF8 feature), else in the local code page,
// which for this program is GBK, read as GB18030.
enum class FtpNameEncoding { Gb18030, Utf8 };

// A name as the server sent it, as Text. Bytes that are not valid UTF-8 on a UTF-8 server are
// taken as they are.
Text FtpNameFromServer(std::string_view bytes, FtpNameEncoding encoding);
// A name in the server's encoding.
std::string FtpNameToServer(const Text& name, FtpNameEncoding encoding);

// Whether a listed name can be used as one path segment: not empty, not "." or "..", and free of
// "/", NUL, CR and LF (a hostile listing must not make a path climb or inject a command).
bool IsUsableFtpName(const Text& name);
