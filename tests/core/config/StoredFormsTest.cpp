// The stored text forms of numbers, booleans, line breaks and date-times.
#include "core/config/StoredDateTime.h"
#include "core/config/StoredForms.h"

#include "ConfigTestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace {

using namespace config;

TEST(StoredNumber, FormatsLikeTheWindowsRuntime)
{
    const struct {
        double value;
        const char* stored;
    } cases[] = {
        {12, "12"},
        {0.5, "0.5"},
        {1.0 / 3, "0.3333333333333"},
        {-2.25, "-2.25"},
        {0, "0"},
        {1e20, "1e+020"},
        {1.5e-5, "1.5e-005"},
        {0.0001, "0.0001"},
        {1234567890123.0, "1234567890123"},
        {12345678901234.0, "1.234567890123e+013"},
        {1e100, "1e+100"},
        {2.5e-300, "2.5e-300"},
        {123456.789, "123456.789"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatStoredNumber(c.value), Text::FromBytes(c.stored)) << c.stored;
}

TEST(StoredNumber, ReadsLikeAtofAfterFullWidthToAscii)
{
    const struct {
        const char* stored;  // UTF-8
        double value;
    } cases[] = {
        {"3.50abc", 3.5}, {"１２", 12}, {"１．５", 1.5}, {"  -4e2x", -400}, {"\t+7", 7},      {".5", 0.5},
        {"5.", 5},        {"1e", 1},    {"1e+", 1},      {"2E3", 2000},     {"abc", 0},       {"", 0},
        {"-", 0},         {"1,5", 1},   {"0x10", 0},     {"　８", 8},       {"1e+020", 1e20}, {"－３", -3},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseStoredNumber(U(c.stored)), c.value) << c.stored;
}

TEST(StoredNumber, IgnoresTheProgramsLocale)
{
    // A Qt program runs in the user's locale, where the decimal mark may be a comma.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(FormatStoredNumber(0.5), Text("0.5"));
    EXPECT_DOUBLE_EQ(ParseStoredNumber(Text("2.5")), 2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(StoredForms, LineBreaksAndBooleans)
{
    EXPECT_EQ(EncodeLineBreaks(Text("a\r\nb\r\n")), U("a┊*┊b┊*┊"));
    EXPECT_EQ(EncodeLineBreaks(Text("a\nb\rc")), Text("a\nb\rc"));  // only CR LF ends a line
    EXPECT_EQ(DecodeLineBreaks(U("┊*┊x┊*┊")), Text("\r\nx\r\n"));
    EXPECT_EQ(FormatStoredBool(true), U("真"));
    EXPECT_EQ(FormatStoredBool(false), U("假"));
}

double Ole(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return OleDateFromParts({y, mo, d, h, mi, s});
}

TEST(StoredDateTime, KnownOleDates)
{
    EXPECT_DOUBLE_EQ(Ole(1899, 12, 30), 0.0);
    EXPECT_DOUBLE_EQ(Ole(2020, 12, 21), 44186.0);
    EXPECT_DOUBLE_EQ(Ole(2020, 12, 21, 6), 44186.25);
    EXPECT_DOUBLE_EQ(Ole(1899, 12, 29, 6), -1.25);  // before the epoch the time counts forward
    EXPECT_DOUBLE_EQ(Ole(100, 1, 1), kOleDateMin);
    EXPECT_DOUBLE_EQ(Ole(9999, 12, 31), kOleDateMax);
}

TEST(StoredDateTime, FormatsAndParsesBack)
{
    const struct {
        double oleDate;
        const char* stored;
    } cases[] = {
        {Ole(2020, 12, 21, 8, 30), "2020年12月21日8时30分"},
        {Ole(2020, 12, 21), "2020年12月21日"},
        {Ole(2020, 12, 21, 8), "2020年12月21日8时"},
        {Ole(2020, 12, 21, 8, 30, 15), "2020年12月21日8时30分15秒"},
        {Ole(2020, 12, 21, 0, 0, 15), "2020年12月21日0时0分15秒"},
        {Ole(2020, 12, 21, 0, 5), "2020年12月21日0时5分"},
        {0.0, "1899年12月30日"},
        {-1.25, "1899年12月29日6时"},
        {Ole(100, 1, 1, 23, 59, 59), "100年1月1日23时59分59秒"},
        {Ole(2000, 2, 29, 23, 59, 59), "2000年2月29日23时59分59秒"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatStoredDateTime(c.oleDate), U(c.stored));
        const auto parsed = ParseStoredDateTime(U(c.stored));
        ASSERT_TRUE(parsed.has_value()) << c.stored;
        EXPECT_NEAR(*parsed, c.oleDate, 1e-9) << c.stored;
    }
}

TEST(StoredDateTime, RoundsToSecondsAndClamps)
{
    EXPECT_EQ(FormatStoredDateTime(44186.0 + 86399.6 / 86400), U("2020年12月22日"));
    EXPECT_EQ(FormatStoredDateTime(-1e9), U("100年1月1日"));
    EXPECT_EQ(FormatStoredDateTime(1e9), U("9999年12月31日"));
    EXPECT_EQ(FormatStoredDateTime(std::nan("")), U("1899年12月30日"));
}

TEST(StoredDateTime, RejectsOtherTexts)
{
    for (const char* bad : {"", "abc", "2020年13月1日", "2020年2月30日", "2019年2月29日",
                            "2020年12月21日24时", "2020年12月21日8时30分15秒x", "2020年12月21日30分",
                            "99年1月1日", "2020-12-21", "2020年12月", "年月日"})
        EXPECT_FALSE(ParseStoredDateTime(U(bad)).has_value()) << bad;
}

}  // namespace
