// The song tags of a row loop's files read ahead on worker threads: what the loop gets for each
// question is what reading the file then would give, whether the read-ahead holds it or not.
#include "naming/expand/TagReadAhead.h"
#include "support/OggFlacFiles.h"
#include "support/TempDir.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace tagtest;

namespace {

// Items alternate: odd ones FLAC files titled "flac <item>", even ones MP3 files whose ID3v2 tag
// says "v2 <item>" and whose ID3v1 tag says "v1 <item>".
class TagReadAheadTest : public testing::Test {
protected:
    void MakeFiles(int count)
    {
        const TagEngine& engine = tags;
        for (int item = 1; item <= count; ++item) {
            const std::string number = std::to_string(item);
            if (item % 2) {
                const auto path = dir / (number + ".flac");
                WriteFileBytes(path,
                               "fLaC" + FlacBlock(0, false, FlacStreamInfo(44100, 2, 16, 441000)) +
                                   FlacBlock(4, true, FlacComments("vendor", {"TITLE=flac " + number})) +
                                   FlacAudio(100));
                files.push_back({path.string(), Text("flac")});
            } else {
                const auto path = dir / (number + ".mp3");
                WriteFileBytes(path, std::string(600, '\0'));
                TagRecord v2{.title = Text::FromUtf8("v2 " + number)};
                TagRecord v1{.title = Text::FromUtf8("v1 " + number)};
                ASSERT_TRUE(engine.WriteId3v2(path.string(), v2));
                ASSERT_TRUE(engine.WriteId3v1(path.string(), v1));
                files.push_back({path.string(), Text("mp3")});
            }
        }
    }

    TagReadAhead::FileOfItem Source()
    {
        return [this](int item) -> std::optional<TagReadAhead::File> {
            furthestAhead = std::max(furthestAhead, item - current);
            ++asked;
            return files.at(static_cast<std::size_t>(item - 1));
        };
    }

    const TagReadAhead::File& FileOf(int item) const { return files.at(static_cast<std::size_t>(item - 1)); }

    TempDir dir;
    const TagEngine tags;
    std::vector<TagReadAhead::File> files;
    int current = 0;
    int furthestAhead = 0;
    int asked = 0;
};

TEST_F(TagReadAheadTest, RowsAskedInOrderGetTheirOwnTagsFromAWindowOfRows)
{
    MakeFiles(40);
    constexpr std::size_t kWindow = 8;
    TagReadAhead reads(tags, 40, Source(), 3, kWindow);
    EXPECT_EQ(asked, 0) << "nothing is offered to the workers before the first question";
    for (current = 1; current <= 40; ++current) {
        SCOPED_TRACE(current);
        reads.AtItem(current);
        const TagReadAhead::File& file = FileOf(current);
        const SongTags& tags = reads.ReadFor(file.fsPath, file.extension, {});
        const SongTags direct = ReadSongTags(this->tags, file.fsPath, file.extension, {});
        EXPECT_TRUE(tags.found);
        EXPECT_EQ(tags.record, direct.record);
        EXPECT_EQ(tags.record.title.ToUtf8(), (current % 2 ? "flac " : "v2 ") + std::to_string(current));
        // A second question of the same row (two tag placeholders in one template) is answered again.
        EXPECT_EQ(&reads.ReadFor(file.fsPath, file.extension, {}), &tags);
    }
    EXPECT_EQ(reads.ReadAheadAnswers(), 40);
    EXPECT_LE(furthestAhead, static_cast<int>(kWindow)) << "no more than the window is read ahead";
}

TEST_F(TagReadAheadTest, AQuestionTheReadAheadDoesNotHoldIsAnsweredByReadingNow)
{
    MakeFiles(12);
    struct Step {
        const char* what;
        int item;      // where the loop is
        int fileItem;  // whose file the rule asks for
        SongTagOptions options;
        const char* title;
        bool fromReadAhead;
    } steps[] = {
        {"the first question sets the options read ahead", 1, 1, {}, "flac 1", true},
        {"same options", 2, 2, {}, "v2 2", true},
        {"other MP3 options", 4, 4, {.id3v1First = true}, "v1 4", false},
        {"other options do not matter for FLAC", 5, 5, {.id3v1First = true}, "flac 5", true},
        {"a row whose rule asked for nothing is passed over", 7, 7, {}, "flac 7", true},
        {"another file than the row's", 8, 11, {}, "flac 11", false},
        {"the next row after that is read ahead again", 9, 9, {}, "flac 9", true},
        {"a row asked for again after the loop passed it", 3, 3, {}, "flac 3", false},
        {"back in order", 10, 10, {}, "v2 10", true},
    };
    TagReadAhead reads(tags, 12, Source(), 2, 4);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        current = step.item;
        reads.AtItem(step.item);
        const int before = reads.ReadAheadAnswers();
        const TagReadAhead::File& file = FileOf(step.fileItem);
        const SongTags& tags = reads.ReadFor(file.fsPath, file.extension, step.options);
        EXPECT_EQ(tags.record.title.ToUtf8(), step.title);
        EXPECT_EQ(tags.record, ReadSongTags(this->tags, file.fsPath, file.extension, step.options).record);
        EXPECT_EQ(reads.ReadAheadAnswers() - before, step.fromReadAhead ? 1 : 0);
    }
}

}  // namespace
