#include "core/text/Dates.h"
#include "core/text/Numerals.h"
#include "core/text/RandomText.h"
#include "core/text/Sizes.h"

#include "support/TextPrinting.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

TEST(FormatDateTime, KindsTemplatesAndSeparators)
{
    const QDateTime when(QDate(2020, 12, 21), QTime(8, 5, 9));
    EXPECT_EQ(FormatDateTime(0, Text(), when), Text("2020-12-21 08:05:09"));
    EXPECT_EQ(FormatDateTime(1, Text(), when), Text("2020-12-21"));
    EXPECT_EQ(FormatDateTime(2, Text("."), when), Text("08.05.09"));
    EXPECT_EQ(FormatDateTime(0, Text("_"), when), Text("2020-12-21 08_05_09"));
    EXPECT_EQ(FormatDateTime(-1, "#1年#2月#3日"_t, when), "2020年12月21日"_t);
    EXPECT_EQ(FormatDateTime().size(), 19u);
}

TEST(FormatSize, UnitsAndRounding)
{
    struct Case {
        int64_t bytes;
        const char* expected;
    };
    const Case cases[] = {
        {0, "0 B"},           {1023, "1023 B"},     {1024, "1 KB"},
        {1536, "1.5 KB"},     {1048576, "1 MB"},    {1073741824, "1 GB"},
        {1048575, "1024 KB"}, {1234567, "1.18 MB"}, {INT64_MAX, "8 EB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSize(c.bytes).bytes(), c.expected) << c.bytes;
}

TEST(FormatDuration, OneUnitOrSplit)
{
    EXPECT_EQ(FormatSecondsHms(59), Text("00:00:59"));
    EXPECT_EQ(FormatSecondsHms(60), Text("00:01:00"));
    EXPECT_EQ(FormatSecondsHms(3725), Text("01:02:05"));
    EXPECT_EQ(FormatSecondsHms(90000), Text("25:00:00"));
    EXPECT_EQ(FormatSecondsHms(360000 + 61), Text("100:01:01"));
    EXPECT_EQ(FormatSecondsHms(-5), Text("00:00:00"));
    EXPECT_EQ(FormatDuration(999), "999 毫秒"_t);
    EXPECT_EQ(FormatDuration(1000), "1 秒"_t);
    EXPECT_EQ(FormatDuration(83000), "1.38 分"_t);
    EXPECT_EQ(FormatDuration(int64_t{90} * 86400 * 1000), "3 月"_t);
    EXPECT_EQ(FormatDuration(999, true), "999 毫秒"_t);
    EXPECT_EQ(FormatDuration(61500, true), "1 分钟 1 秒"_t);
    EXPECT_EQ(FormatDuration(3725000, true), "1 小时 2 分钟 5 秒"_t);
    EXPECT_EQ(FormatDuration(int64_t{361} * 86400 * 1000, true), "1 年 1 天"_t);
}

TEST(Numerals, ChineseReadings)
{
    struct Case {
        int64_t value;
        const char* plain;
        const char* formal;
    };
    const Case cases[] = {
        {0, "零", "零"},
        {12, "十二", "壹拾贰"},
        {123, "一百二十三", "壹佰贰拾叁"},
        {312, "三百一十二", "叁佰壹拾贰"},
        {1010, "一千零一十", "壹仟零壹拾"},
        {10010, "一万零一十", "壹万零壹拾"},
        {100000, "十万", "壹拾万"},
        {10001000, "一千万一千", "壹仟万壹仟"},
        {100001000, "一亿零一千", "壹亿零壹仟"},
        {1000000000, "十亿", "壹拾亿"},
        // From 10^12 the digits above 亿 are read as a number of their own: 亿 comes once.
        {1000000000000, "一万亿", "壹万亿"},
        {1000000000001, "一万亿零一", "壹万亿零壹"},
        {4294021671456, "四万二千九百四十亿二千一百六十七万一千四百五十六",
         "肆万贰仟玖佰肆拾亿贰仟壹佰陆拾柒万壹仟肆佰伍拾陆"},
        {100000100000000, "一百万零一亿", "壹佰万零壹亿"},
        {10000000000000000, "一亿亿", "壹亿亿"},
        {10000000100000000, "一亿亿零一亿", "壹亿亿零壹亿"},
        {INT64_MAX, "九百二十二亿亿三千三百七十二万零三百六十八亿五千四百七十七万五千八百零七",
         "玖佰贰拾贰亿亿叁仟叁佰柒拾贰万零叁佰陆拾捌亿伍仟肆佰柒拾柒万伍仟捌佰零柒"},
        {-5, "负五", "负伍"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChineseNumerals(c.value), Text::FromUtf8(c.plain)) << c.value;
        EXPECT_EQ(ChineseNumerals(c.value, true), Text::FromUtf8(c.formal)) << c.value;
    }
    EXPECT_EQ(ChineseNumeralsFromDigits("0012"), "十二"_t);
    EXPECT_EQ(ChineseNumeralsFromDigits("100000001000000000000"), "一万亿亿零一万亿"_t);  // past int64
    EXPECT_FALSE(ChineseNumerals(INT64_MIN).empty());
}

TEST(Numerals, MoneyAmounts)
{
    EXPECT_EQ(ChineseMoneyAmount(123), "一百二十三元整"_t);
    EXPECT_EQ(ChineseMoneyAmount(123, true), "壹佰贰拾叁圆整"_t);
    EXPECT_EQ(ChineseMoneyAmount(123.45, true), "壹佰贰拾叁圆肆角伍分"_t);
    EXPECT_EQ(ChineseMoneyAmount(1.05, true), "壹圆零伍分"_t);
    EXPECT_EQ(ChineseMoneyAmount(0.5), "五角"_t);
    EXPECT_EQ(ChineseMoneyAmount(0), "零元整"_t);
    EXPECT_EQ(ChineseMoneyAmount(2.005), "二元零一分"_t);  // halves away from zero
    EXPECT_EQ(ChineseMoneyAmount(4294021671456, true),
              "肆万贰仟玖佰肆拾亿贰仟壹佰陆拾柒万壹仟肆佰伍拾陆圆整"_t);
    EXPECT_EQ(ChineseMoneyAmount(1000000000001.5), "一万亿零一元五角"_t);
}

TEST(FormatSequenceNumber, PaddingWidthAndChinese)
{
    SequenceNumberOptions fixed;
    fixed.fixedWidth = true;
    EXPECT_EQ(FormatSequenceNumber(5, 2), Text("005"));
    EXPECT_EQ(FormatSequenceNumber(5, 2, fixed), Text("005"));
    EXPECT_EQ(FormatSequenceNumber(123, 2, fixed), Text("123"));
    EXPECT_EQ(FormatSequenceNumber(1234, 2, fixed), Text("234"));
    EXPECT_EQ(FormatSequenceNumber(-5, 2), Text("-005"));
    EXPECT_EQ(FormatSequenceNumber(-5, 2, fixed), Text("005"));
    SequenceNumberOptions chinese;
    chinese.chinese = true;
    EXPECT_EQ(FormatSequenceNumber(12, 3, chinese), "十二"_t);
    chinese.asAmount = true;
    chinese.formal = true;
    EXPECT_EQ(FormatSequenceNumber(12, 3, chinese), "壹拾贰圆整"_t);
}

TEST(NumberToLetters, BijectiveBase26)
{
    EXPECT_EQ(NumberToLetters(1), Text("A"));
    EXPECT_EQ(NumberToLetters(26), Text("Z"));
    EXPECT_EQ(NumberToLetters(27), Text("AA"));
    EXPECT_EQ(NumberToLetters(52), Text("AZ"));
    EXPECT_EQ(NumberToLetters(702), Text("ZZ"));
    EXPECT_EQ(NumberToLetters(703), Text("AAA"));
    EXPECT_EQ(NumberToLetters(28, true), Text("ab"));
    EXPECT_EQ(NumberToLetters(0), Text(""));
}

TEST(RandomAlphanumericText, ClassesLengthAndWidth)
{
    auto only = [](const Text& t, auto predicate) {
        for (unsigned char c : t.view())
            if (!predicate(c))
                return false;
        return true;
    };
    EXPECT_EQ(RandomAlphanumericText(0).size(), 8u);
    RandomTextOptions upper{false, true, true, false};
    EXPECT_TRUE(
        only(RandomAlphanumericText(50, upper), [](unsigned char c) { return c >= 'A' && c <= 'Z'; }));
    RandomTextOptions digits{false, false, true, true};
    EXPECT_TRUE(
        only(RandomAlphanumericText(50, digits), [](unsigned char c) { return c >= '0' && c <= '9'; }));
    RandomTextOptions none{false, true, true, true};
    EXPECT_TRUE(only(RandomAlphanumericText(50, none), [](unsigned char c) { return c >= 'A' && c <= 'Z'; }));
    RandomTextOptions wide{true, false, false, false};
    const Text fullWidth = RandomAlphanumericText(5, wide);
    EXPECT_EQ(fullWidth.size(), 10u);
    EXPECT_EQ(fullWidth.at(0), 0xA3);
}

TEST(RandomAlphanumericText, CallsInQuickSuccessionAndFromThreadsDiffer)
{
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(RandomAlphanumericText(12).bytes());
    EXPECT_EQ(seen.size(), 200u);
    std::vector<std::thread> threads;
    std::vector<std::string> results(8);
    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&results, t] { results[t] = RandomAlphanumericText(16).bytes(); });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(std::set<std::string>(results.begin(), results.end()).size(), results.size());
}

TEST(SystemRandomBytes, GivesTheCountAsked)
{
    const std::string key = SystemRandomBytes(32);
    EXPECT_EQ(key.size(), 32u);
    EXPECT_NE(key, SystemRandomBytes(32));
}
