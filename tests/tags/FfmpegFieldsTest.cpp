// Songs whose tags ffmpeg wrote: it puts a FLAC or Ogg comment under DESCRIPTION and a WMA year in
// an attribute named "date". We show them as 备注 (描述 in Ogg, which has a field of that name) and
// 年份, and after our write ffprobe (which reads those names) shows our values only. Skipped when ffmpeg or
// ffprobe is missing.
#include "TagTestSupport.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace tagtest;
namespace fs = std::filesystem;

namespace {

// Every tag ffprobe shows of the file's container and streams, as (lower-case name, value).
std::vector<std::pair<std::string, std::string>> FfprobeTags(const fs::path& file)
{
    const auto out = tagtest::Run("ffprobe", {"-v", "error", "-show_entries", "format_tags:stream_tags",
                                              "-of", "default=noprint_wrappers=1", file.string()});
    std::vector<std::pair<std::string, std::string>> tags;
    if (!out)
        return tags;
    std::istringstream lines(*out);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.starts_with("TAG:"))
            continue;
        const std::size_t equals = line.find('=');
        std::string name = line.substr(4, equals - 4);
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        tags.emplace_back(name, line.substr(equals + 1));
    }
    return tags;
}

using Read = bool (TagEngine::*)(const std::string&, TagRecord&) const;
using Write = bool (TagEngine::*)(const std::string&, const TagRecord&) const;

TEST(FfmpegFields, TheCommentAndYearFfmpegWritesAreShownAndReplacedByOurs)
{
    REQUIRE_TOOLS("ffmpeg", "ffprobe");
    struct Case {
        const char* file;
        std::vector<std::string> encoding;  // ffmpeg's output options before the metadata
        const char* metadata;               // ffmpeg's name of the field
        Text TagRecord::*field;
        std::vector<std::string> names;  // the names ffprobe shows the field under
        Read read;
        Write write;
    };
    const Case cases[] = {
        {"a.flac",
         {"-c:a", "flac"},
         "comment",
         &TagRecord::comment,
         {"comment", "description"},
         &TagEngine::ReadFlac,
         &TagEngine::WriteFlac},
        {"a.ogg",
         {"-c:a", "libvorbis"},
         "comment",
         &TagRecord::description,  // Ogg reads DESCRIPTION as the description, never as the comment
         {"comment", "description"},
         &TagEngine::ReadOgg,
         &TagEngine::WriteOgg},
        {"a.wma",
         {"-c:a", "wmav2"},
         "date",
         &TagRecord::year,
         {"date", "wm/year"},
         &TagEngine::ReadWma,
         &TagEngine::WriteWma},
    };
    const TagEngine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        const fs::path file = dir / c.file;
        const std::string old = c.field == &TagRecord::year ? "2001" : "ffmpeg 的备注";
        std::vector<std::string> args = {"-v",    "error", "-f",
                                         "lavfi", "-i",    "sine=duration=0.3:sample_rate=22050"};
        args.insert(args.end(), c.encoding.begin(), c.encoding.end());
        args.insert(args.end(), {"-metadata", std::string(c.metadata) + "=" + old, file.string()});
        ASSERT_TRUE(tagtest::Run("ffmpeg", args)) << "ffmpeg could not make the file";

        TagRecord record;
        (engine.*c.read)(FsPathOf(file), record);
        EXPECT_EQ((record.*c.field).ToUtf8(), old);

        const std::string ours = c.field == &TagRecord::year ? "2024" : "我们的备注";
        record.*c.field = Text::FromUtf8(ours);
        ASSERT_TRUE((engine.*c.write)(FsPathOf(file), record));
        TagRecord again;
        (engine.*c.read)(FsPathOf(file), again);
        EXPECT_EQ((again.*c.field).ToUtf8(), ours);

        int shown = 0;
        for (const auto& [name, value] : FfprobeTags(file)) {
            EXPECT_NE(value, old) << name;
            if (std::ranges::find(c.names, name) != c.names.end()) {
                EXPECT_EQ(value, ours) << name;
                ++shown;
            }
        }
        EXPECT_GT(shown, 0) << "ffprobe shows the field";
    }
}

}  // namespace
