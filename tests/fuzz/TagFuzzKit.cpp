#include "TagFuzzKit.h"

namespace fuzz {

const TagEngine& Engine()
{
    static TagEngine* engine = [] {
        auto* made = new TagEngine;
        made->LoadGenreNames(0);
        return made;
    }();
    return *engine;
}

const TagRecord& RecordToWrite()
{
    static const TagRecord record = [] {
        TagRecord made;
        made.artist = "歌手甲"_t;
        made.title = Text("Title");
        made.album = "专辑"_t;
        made.comment = Text("comment");
        made.track = Text("7");
        made.genre = Text("Rock");
        made.year = Text("1999");
        made.lyrics = "第一行\r\n第二行"_t;
        made.url = Text("http://example.org/");
        made.picture = QByteArray("\x89PNG\r\n\x1a\n0000", 12);
        return made;
    }();
    return record;
}

void ReadAndRewrite(std::string_view bytes, std::string_view extension, TagReader read, TagWriter write)
{
    TagRecord record;
    (Engine().*read)(AsMemoryFile(bytes), record);
    const std::string& path = AsScratchFile(bytes, extension);
    if ((Engine().*write)(path, RecordToWrite())) {
        TagRecord again;
        (Engine().*read)(path, again);
    }
}

}  // namespace fuzz
