#pragma once
// The tag engine: reads and writes song tags and stream properties of music files. The program's
// services own the one instance (BatchServices::Tags()); readers and writers keep no state
// between calls and may run on any thread. The only state that changes is the genre name list, an immutable
// list that LoadGenreNames swaps atomically, so a reader always sees a complete list.
//
// Readers take a file's path as the file system knows it (its real bytes, platform/FsPath.h) and a
// record, fill only the fields they find and return true when the file holds their kind of tag. Writers
// rewrite the file through a new file renamed over the old one (platform/rewrite/SafeRewrite.h) and leave it
// untouched when they fail.

#include "tags/GenreTables.h"
#include "tags/TagRecord.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

class TagEngine {
public:
    TagEngine();
    TagEngine(const TagEngine&) = delete;
    TagEngine& operator=(const TagEngine&) = delete;

    // Genre names: language 0 both, 1 Chinese, 2 English; other values count as 0.
    void LoadGenreNames(int language);
    static tags::GenreList GenreNameList(int language);
    // The list of the language last loaded; empty before the first LoadGenreNames.
    std::shared_ptr<const tags::GenreList> genreNames() const;

    bool ReadId3v2(const std::string& fsPath, TagRecord& record) const;
    bool WriteId3v2(const std::string& fsPath, const TagRecord& record) const;
    // The bytes the ID3v2 tag at the file's start takes (header, frames, padding, footer); 0 without one.
    static std::int64_t Id3v2TagSize(const std::string& fsPath);

    bool ReadId3v1(const std::string& fsPath, TagRecord& record) const;
    // Sets an empty `track` to "0" and an empty `year` to "未知" in the record before writing.
    bool WriteId3v1(const std::string& fsPath, TagRecord& record) const;
    // 128 when the file ends with an ID3v1 block, else 0.
    static int Id3v1TagSize(const std::string& fsPath);

    // MPEG version and layer, bit rate, sample rate, channel mode and duration of an MP3 file.
    bool ReadMpegInfo(const std::string& fsPath, TagRecord& record) const;
    // ReadId3v2 and then ReadMpegInfo through one opening of the file; ReadId3v2's answer.
    bool ReadId3v2AndMpegInfo(const std::string& fsPath, TagRecord& record) const;

    // WMA: the tags and stream properties of the ASF header. Title, artist, copyright and comment
    // come from the content description, or where it lacks one from an attribute that repeats it
    // ("title", "Author" ... as ffmpeg writes them). The writer rebuilds the content description
    // and the record's attributes, drops the repeating attributes and keeps every other attribute
    // (and the old pictures, unless the record brings a different one or removes them); it writes
    // nothing and returns false for a file that is not ASF, a header it cannot take over whole, or
    // a value too long for its 16-bit length.
    bool ReadWma(const std::string& fsPath, TagRecord& record) const;
    bool WriteWma(const std::string& fsPath, const TagRecord& record) const;
    // APEv2 at the end of an APE or MP3 file, before an ID3v1 block; the reader also takes the
    // stream properties of a Monkey's Audio header (true only when the tag is found). The writer
    // carries every item of other keys over (cover items too, unless the record removes the
    // pictures) and refuses a tag it cannot walk whole.
    bool ReadApe(const std::string& fsPath, TagRecord& record) const;
    bool WriteApe(const std::string& fsPath, const TagRecord& record) const;

    // Ogg Vorbis: the comment header's fields, channels and sample rate, play time and average bit
    // rate. The writer keeps every comment it does not set (picture comments too, unless the record
    // removes the pictures), lays the comment and setup headers on
    // new pages and renumbers the later pages when their count changes; it takes plain Vorbis
    // streams only and refuses Opus, FLAC, Speex or Theora in Ogg and damaged pages.
    bool ReadOgg(const std::string& fsPath, TagRecord& record) const;
    bool WriteOgg(const std::string& fsPath, const TagRecord& record) const;
    // FLAC: the VORBIS_COMMENT block's fields and the properties of STREAMINFO, the first block. The writer
    // puts the comment block after STREAMINFO, keeps every other block and every comment it does not set
    // (PICTURE blocks and picture comments too, unless the record removes the pictures), lets a
    // PADDING block take up the change of size, and refuses a file whose first block is not
    // STREAMINFO or whose blocks do not end in a flagged last block inside the file.
    bool ReadFlac(const std::string& fsPath, TagRecord& record) const;
    bool WriteFlac(const std::string& fsPath, const TagRecord& record) const;

    // The Ogg page checksum over more bytes (CRC-32 of 0x04C11DB7, no reflection, no final XOR).
    static std::uint32_t OggCrcUpdate(std::uint32_t crc, std::string_view bytes);

    // Empties every field but trackIndex.
    static void ClearRecord(TagRecord& record);
    // Removes ASCII and full-width spaces at both ends of every text but trackIndex.
    static void TrimRecord(TagRecord& record);

    // The text of an ID3v2 frame's payload (encoding byte first). Comment and lyrics frames
    // ("COMM", "USLT") carry a language and a description before the text, the user address
    // frame ("WXXX") a description; other ids are plain text frames.
    static Text DecodeId3Text(std::string_view payload, std::string_view frameId = {});

    // Whether four bytes form an MPEG audio frame header this engine accepts.
    static bool IsFrameSync(const unsigned char header[4]);

private:
    std::atomic<std::shared_ptr<const tags::GenreList>> genreNames_;
};
