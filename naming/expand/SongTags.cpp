#include "naming/expand/SongTags.h"

#include "tags/TagEngine.h"

namespace {

void CompleteFrom(TagRecord& record, const TagRecord& other)
{
    for (Text TagRecord::*field : {&TagRecord::title, &TagRecord::artist, &TagRecord::album, &TagRecord::year,
                                   &TagRecord::comment, &TagRecord::track, &TagRecord::genre})
        if ((record.*field).empty())
            record.*field = other.*field;
}

}  // namespace

bool IsSongTagExtension(const Text& extension)
{
    return extension == Text("mp3") || extension == Text("wma") || extension == Text("ape") ||
           extension == Text("ogg") || extension == Text("flac");
}

SongTags ReadSongTags(const TagEngine& engine, const std::string& fsPath, const Text& extension,
                      SongTagOptions options)
{
    SongTags out;
    TagRecord& record = out.record;
    bool& found = out.found;
    if (extension == Text("mp3")) {
        // The stream properties are not tags; with ID3v2 first one opening of the file reads both.
        if (options.id3v1First) {
            found = engine.ReadId3v1(fsPath, record);
            engine.ReadMpegInfo(fsPath, record);
        } else {
            found = engine.ReadId3v2AndMpegInfo(fsPath, record);
        }
        if (options.complete) {
            TagRecord other;
            found |= options.id3v1First ? engine.ReadId3v2(fsPath, other) : engine.ReadId3v1(fsPath, other);
            CompleteFrom(record, other);
        }
    } else if (extension == Text("wma")) {
        found = engine.ReadWma(fsPath, record);
    } else if (extension == Text("ape")) {
        found = engine.ReadApe(fsPath, record);
    } else if (extension == Text("ogg")) {
        found = engine.ReadOgg(fsPath, record);
    } else if (extension == Text("flac")) {
        found = engine.ReadFlac(fsPath, record);
    }
    // Records read ahead wait in a window: a cover of a few megabytes must not wait with them.
    record.picture = QByteArray();
    return out;
}
