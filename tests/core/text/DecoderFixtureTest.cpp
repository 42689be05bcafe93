// Every decoder against iconv on small files in each supported encoding.
#include "core/text/EncodedTextReaders.h"
#include "core/text/EncodingDetect.h"
#include "support/SourceTree.h"

#include "support/TempDir.h"

#include "support/TextPrinting.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path Fixture(const char* name)
{
    return FixturePath(std::filesystem::path("text") / name);
}

// The output of a shell pipeline that gets only fixture paths and fixed encoding names.
std::optional<std::string> RunPipeline(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return std::nullopt;
    std::string out;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, got);
    return pclose(pipe) == 0 ? std::optional(out) : std::nullopt;
}

bool HaveIconv()
{
    return std::system("command -v iconv >/dev/null 2>&1") == 0;
}

struct FixtureCase {
    const char* file;
    const char* iconvFrom;
    int skipBytes;     // the byte-order mark, which iconv is not given
    int expectedCode;  // what detection finds
    bool gzipped;
};

}  // namespace

TEST(DecoderFixtures, AgreeWithIconv)
{
    if (!HaveIconv())
        GTEST_SKIP() << "iconv is not installed";
    const FixtureCase cases[] = {
        {"utf8-bom.txt", "UTF-8", 3, kEncodingUtf8, false},
        {"utf16le.txt", "UTF-16LE", 2, kEncodingUtf16Le, false},
        {"utf16be.txt", "UTF-16BE", 2, kEncodingUtf16Be, false},
        {"gbk.txt", "GBK", 0, kEncodingPlain, false},
        {"utf8-emoji.txt", "UTF-8", 0, kEncodingUtf8, false},
        {"page-big5.html", "BIG5", 0, kEncodingBig5, false},
        {"page-big5hkscs.html", "BIG5-HKSCS", 0, kEncodingBig5Hkscs, false},
        {"page-utf8.html.gz", "UTF-8", 0, kEncodingUtf8, true},
    };
    for (const FixtureCase& c : cases) {
        const std::string path = Fixture(c.file).string();
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        const std::string source = c.gzipped
                                       ? "gzip -dc '" + path + "'"
                                       : "tail -c +" + std::to_string(c.skipBytes + 1) + " '" + path + "'";
        const auto expected = RunPipeline(source + " | iconv -f " + c.iconvFrom + " -t GB18030");
        ASSERT_TRUE(expected.has_value()) << c.file;
        int detected = -1;
        const Text decoded =
            ReadTextDetectEncoding(TextSource{Text::FromFsName(path), {}, Text()}, 0, &detected);
        EXPECT_EQ(detected, c.expectedCode) << c.file;
        EXPECT_EQ(decoded.bytes(), *expected) << c.file;
    }
}

TEST(DecoderFixtures, GivenEncodingsAgreeWithIconv)
{
    if (!HaveIconv())
        GTEST_SKIP() << "iconv is not installed";
    const FixtureCase cases[] = {
        {"big5.txt", "BIG5", 0, kEncodingBig5, false},
        {"big5hkscs.txt", "BIG5-HKSCS", 0, kEncodingBig5Hkscs, false},
        {"utf16le.txt", "UTF-16LE", 2, kEncodingUtf16Le, false},
        {"utf8-bom.txt", "UTF-8", 3, kEncodingUtf8, false},
    };
    for (const FixtureCase& c : cases) {
        const std::string path = Fixture(c.file).string();
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        const auto expected = RunPipeline("tail -c +" + std::to_string(c.skipBytes + 1) + " '" + path +
                                          "' | iconv -f " + c.iconvFrom + " -t GB18030");
        ASSERT_TRUE(expected.has_value()) << c.file;
        int detected = -1;
        const Text decoded =
            ReadTextDetectEncoding(TextSource{Text::FromFsName(path), {}, Text()}, c.expectedCode, &detected);
        EXPECT_EQ(detected, c.expectedCode) << c.file;
        EXPECT_EQ(decoded.bytes(), *expected) << c.file;
    }
}

TEST(DecoderFixtures, ReadTextByBomAgreesWithIconv)
{
    if (!HaveIconv())
        GTEST_SKIP() << "iconv is not installed";
    const FixtureCase cases[] = {
        {"utf8-bom.txt", "UTF-8", 3, 0, false},   {"utf16le.txt", "UTF-16LE", 2, 0, false},
        {"utf16be.txt", "UTF-16BE", 2, 0, false}, {"gbk.txt", "GBK", 0, 0, false},
        {"utf8-emoji.txt", "UTF-8", 0, 0, false},
    };
    for (const FixtureCase& c : cases) {
        const std::string path = Fixture(c.file).string();
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        const auto expected = RunPipeline("tail -c +" + std::to_string(c.skipBytes + 1) + " '" + path +
                                          "' | iconv -f " + c.iconvFrom + " -t GB18030");
        ASSERT_TRUE(expected.has_value()) << c.file;
        EXPECT_EQ(ReadTextByBom(Text::FromFsName(path), true, Text()).bytes(), *expected) << c.file;
    }
}
