// The genre name lists and the atomic swap of the current list.
#include "tags/TagEngine.h"
#include "tags/id3v1/Id3v1Block.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(GenreNameList, ThreeLanguagesOf149Names)
{
    const auto both = TagEngine::GenreNameList(0);
    const auto chinese = TagEngine::GenreNameList(1);
    const auto english = TagEngine::GenreNameList(2);
    ASSERT_EQ(both.size(), 149u);
    ASSERT_EQ(chinese.size(), 149u);
    ASSERT_EQ(english.size(), 149u);
    EXPECT_EQ(both[0], "蓝调(Blues)"_t);
    EXPECT_EQ(both[7], "街舞(嘻哈乐)(Hip-Hop)"_t);
    EXPECT_EQ(both[148], "造翼者(Wingmakers)"_t);
    EXPECT_EQ(chinese[148], "造翼者"_t);
    EXPECT_EQ(english[148], Text("Wingmakers"));
    EXPECT_EQ(chinese[60], "排行前 40 名"_t);
    EXPECT_EQ(english[40], Text("Altern Rock"));
    EXPECT_EQ(chinese[17], chinese[78]);
    EXPECT_EQ(TagEngine::GenreNameList(5), both);
    EXPECT_EQ(TagEngine::GenreNameList(-1), both);
}

TEST(GenreNameList, GenreByteMatchesEveryListIgnoringCase)
{
    struct Case {
        Text name;
        int code;
    } cases[] = {
        {Text(), 255},     {Text("Pop"), 13},       {Text("pop"), 13},
        {"流行"_t, 13},    {"流行(Pop)"_t, 13},     {"流行(POP)"_t, 13},
        {"摇滚"_t, 17},    {Text("rock&roll"), 78}, {Text("Synth Pop"), 147},
        {"造翼者"_t, 255}, {Text("Dubstep"), 255},  {Text(" Pop"), 255},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tags::id3v1::GenreByte(c.name), c.code) << c.name.ToUtf8();
}

TEST(GenreNameList, ReadersAlwaysSeeACompleteList)
{
    TagEngine engine;
    EXPECT_TRUE(engine.genreNames()->empty());
    std::atomic<bool> stop = false;
    std::atomic<int> incomplete = 0;
    std::thread reader([&] {
        while (!stop) {
            auto list = engine.genreNames();
            if (!list->empty() && list->size() != 149u)
                ++incomplete;
        }
    });
    for (int i = 0; i < 3000; ++i)
        engine.LoadGenreNames(i % 3);
    stop = true;
    reader.join();
    EXPECT_EQ(incomplete, 0);
    EXPECT_EQ((*engine.genreNames())[0], Text("Blues"));  // 2999 % 3 == 2
}

}  // namespace
