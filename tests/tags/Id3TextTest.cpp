// Decoding of ID3v2 frame texts and the engine's code-page helpers.
#include "TagTestSupport.h"
#include "core/text/TextDecoders.h"
#include "core/text/Utf16Text.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

using tagtest::Hex;
using tagtest::kZero;

namespace {

struct DecodeCase {
    const char* name;
    const char* frameId;
    std::string payload;
    Text expected;
};

std::string Le(const char16_t* units)
{
    std::string out;
    for (const char16_t* u = units; *u; ++u) {
        out += static_cast<char>(*u & 0xFF);
        out += static_cast<char>(*u >> 8);
    }
    return out;
}

std::string Be(const char16_t* units)
{
    std::string out;
    for (const char16_t* u = units; *u; ++u) {
        out += static_cast<char>(*u >> 8);
        out += static_cast<char>(*u & 0xFF);
    }
    return out;
}

const std::string kZero2(2, '\0');

TEST(DecodeId3Text, FramesOfEveryEncoding)
{
    const DecodeCase cases[] = {
        {"latin text with terminator", "TIT2", kZero + "Hello" + kZero, Text("Hello")},
        {"GBK bytes in encoding 0", "TIT2", kZero + Hex("D6 D0 CE C4"), "中文"_t},
        {"invalid GBK falls back to ISO-8859-1", "TIT2", kZero + "Caf" + Hex("E9"), "Café"_t},
        {"comment with eng", "COMM", kZero + "eng" + kZero + "Hi", Text("Hi")},
        {"comment with another language", "COMM", kZero + "deu" + kZero + "Hi", Text("Hi")},
        {"plain frame starting like a language", "TIT2", kZero + "english", Text("english")},
        {"comment description is not run into the text", "COMM", kZero + "eng" + "Desc" + kZero + "Body",
         Text("Body")},
        {"UTF-16 with little-endian mark", "TIT2", Hex("01 FF FE") + Le(u"Hi"), Text("Hi")},
        {"UTF-16 with big-endian mark", "TIT2", Hex("01 FE FF") + Be(u"Hi"), Text("Hi")},
        {"UTF-16 without mark cannot be read", "TIT2", Hex("01") + Le(u"Hi"), Text()},
        {"units with a low byte FF survive (LE)", "TIT2", Hex("01 FF FE") + Le(u"仿忿"), "仿忿"_t},
        {"units with a low byte FF survive (BE)", "TIT2", Hex("01 FE FF") + Be(u"仿忿"), "仿忿"_t},
        {"UTF-16BE without mark", "TIT2", Hex("02") + Be(u"仿x"), "仿x"_t},
        {"UTF-16 comment, both strings marked", "COMM",
         Hex("01") + "chi" + Hex("FF FE") + Le(u"d") + kZero2 + Hex("FF FE") + Le(u"歌词"), "歌词"_t},
        {"UTF-16 text after an unmarked empty description", "USLT",
         Hex("01") + "eng" + kZero2 + Hex("FF FE") + Le(u"la"), Text("la")},
        {"UTF-8 comment", "COMM", Hex("03") + "chi" + kZero + "中文", "中文"_t},
        {"UTF-8 comment with description", "COMM", Hex("03") + "chi" + "d" + kZero + "中文", "中文"_t},
        {"several texts of a 2.4 frame", "TPE1", Hex("03") + "A" + kZero + "B" + kZero, Text("A/B")},
        {"user address frame", "WXXX", kZero + "site" + kZero + "http://a.b/", Text("http://a.b/")},
        {"unknown encoding", "TIT2", Hex("04") + "Hello", Text()},
        {"empty payload", "TIT2", "", Text()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TagEngine::DecodeId3Text(c.payload, c.frameId), c.expected) << c.name;
}

TEST(TagEngineCodePages, ConversionsStopAtTheFirstNul)
{
    EXPECT_EQ(TextToUtf16Bytes(Text("ab")), Hex("61 00 62 00 00 00"));
    EXPECT_EQ(TextUpToNul(std::string("a") + kZero + "b").ToUtf8(), "a");
    EXPECT_EQ(Utf16BytesToText(Le(u"中") + kZero2 + Le(u"x")), "中"_t);
    EXPECT_EQ(Utf8BytesToText(std::string("中") + kZero + "b"), "中"_t);
}

TEST(TagEngineRecord, ClearKeepsTrackIndexAndTrimRemovesBothSpaces)
{
    TagRecord record;
    record.title = Text("x");
    record.picture = QByteArray("p");
    record.trackIndex = Text("3");
    TagEngine::ClearRecord(record);
    TagRecord expected;
    expected.trackIndex = Text("3");
    EXPECT_EQ(record, expected);

    record.title = "　 歌名 　"_t;
    record.trackIndex = Text(" 3 ");
    record.duration = Text(" 00:00:01");
    TagEngine::TrimRecord(record);
    EXPECT_EQ(record.title, "歌名"_t);
    EXPECT_EQ(record.duration, Text("00:00:01"));
    EXPECT_EQ(record.trackIndex, Text(" 3 "));
}

TEST(TagEngineRecord, FieldsByPosition)
{
    TagRecord record;
    *record.TextFieldAt(1) = Text("artist");
    *record.TextFieldAt(18) = Text("dur");
    *record.TextFieldAt(22) = Text("idx");
    EXPECT_EQ(record.artist, Text("artist"));
    EXPECT_EQ(record.duration, Text("dur"));
    EXPECT_EQ(record.trackIndex, Text("idx"));
    EXPECT_EQ(record.TextFieldAt(TagRecord::kPictureField), nullptr);
    EXPECT_EQ(record.TextFieldAt(0), nullptr);
    EXPECT_EQ(record.TextFieldAt(23), nullptr);
}

}  // namespace
