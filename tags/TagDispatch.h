#pragma once
// The readers and writers chosen by a file's extension (lower case, without the dot, compared
// exactly). MP3 files carry up to three tags, addressed by flags and records in the order
// [ID3v1, ID3v2, APEv2]; every other format has one tag, carried by the first record. The file is
// named by its path's real bytes (platform/FsPath.h).

#include "platform/rewrite/SafeRewrite.h"
#include "tags/TagRecord.h"

#include <array>
#include <string>
#include <vector>

struct FileSplice;

// Also the index of a version in the tag column's combo boxes 组1 and 组2 (-1 when they show nothing).
enum Mp3TagVersion : int { kId3v1 = 0, kId3v2 = 1, kApeV2 = 2 };

constexpr bool IsMp3TagVersion(Mp3TagVersion version)
{
    return version >= kId3v1 && version <= kApeV2;
}
using TagVersionFlags = std::array<int, 3>;  // not 0: the version is handled

class TagEngine;

// Whether the extension names a format the engine reads and writes.
bool HasTagFormat(const Text& extension);

// Reads what the enabled versions (MP3) or the format's reader find; reports nothing.
void ReadTagsByExtension(const TagEngine& engine, const std::string& fsPath,
                         const TagVersionFlags& versionFlags, const Text& extension, TagRecord& record1,
                         TagRecord& record2, TagRecord& record3);

// For MP3 files true only when every enabled writer succeeded (true when none is enabled: there
// is nothing to write); for the other formats that format's result; false for any other
// extension. The ID3v1 writer works on a copy: the caller's records are not changed.
bool WriteTagsByExtension(const TagEngine& engine, const std::string& fsPath,
                          const TagVersionFlags& versionFlags, const Text& extension,
                          const TagRecord& record1, const TagRecord& record2, const TagRecord& record3);

// Why a tag write failed, where a rewrite of the file (platform/rewrite/SafeRewrite.h) failed: the
// system's error and the rewrite's problem. Both stay unset (0, None) for a failure that no
// rewrite met (a file whose content the writer cannot take).
struct TagWriteFailure {
    int error = 0;
    RewriteProblem problem = RewriteProblem::None;
};

// WriteTagsByExtension that also appends, for each rewrite of the file, what it replaced
// (tags/undo/FileSplice.h): undo gives the file back byte for byte with ReverseSplices, and removes
// a tag that the file did not have before. A writer that fails adds nothing. On a failure,
// `failure` (when given) tells the first failure a rewrite met.
bool WriteTagsKeepingSplices(const TagEngine& engine, const std::string& fsPath,
                             const TagVersionFlags& versionFlags, const Text& extension,
                             const TagRecord& record1, const TagRecord& record2, const TagRecord& record3,
                             std::vector<FileSplice>& splices, TagWriteFailure* failure = nullptr);
