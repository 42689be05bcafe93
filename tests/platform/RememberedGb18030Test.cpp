// Conversions from UTF-8 to GB18030 that are put together from remembered characters must give
// exactly what iconv gives, and anything iconv refuses must still be refused.
#include "platform/CodePage.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <optional>
#include <string>

using platform::CodePage;

namespace {

std::string Utf8(std::uint32_t codePoint)
{
    std::string out;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | codePoint >> 18);
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

// iconv's own answer, through a descriptor of the test's own.
std::optional<std::string> ByIconv(const std::string& utf8)
{
    static iconv_t cd = iconv_open("GB18030", "UTF-8");
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

// Every character of the Basic Multilingual Plane, first in texts of 64 characters with ASCII
// between (converted through iconv, which remembers them), then alone and in the same texts
// again, from what was remembered.
TEST(RememberedGb18030Test, EveryCharacterConvertsAsIconvDoesBeforeAndAfterItIsRemembered)
{
    const auto convert = [](const std::string& utf8) {
        return platform::ConvertExact(utf8, CodePage::Utf8, CodePage::Gb18030);
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (std::uint32_t start = 0x80; start < 0x10000; start += 64) {
            std::string text = "a";
            for (std::uint32_t codePoint = start; codePoint < start + 64; ++codePoint) {
                if (codePoint >= 0xD800 && codePoint <= 0xDFFF)
                    continue;
                text += Utf8(codePoint) + (codePoint % 7 == 0 ? "=" : "");
                if (pass == 1) {
                    ASSERT_EQ(convert(Utf8(codePoint)), ByIconv(Utf8(codePoint)))
                        << "U+" << std::hex << codePoint;
                }
            }
            ASSERT_EQ(convert(text), ByIconv(text)) << "pass " << pass << " from U+" << std::hex << start;
        }
    }
}

// Once the characters around them are remembered, bytes iconv refuses are still refused (and
// replaced by the lossy conversion), and a character beyond the plane still converts.
TEST(RememberedGb18030Test, RememberedCharactersLeaveOtherBytesToIconv)
{
    const std::string known = "歌手©";
    ASSERT_TRUE(platform::ConvertExact(known, CodePage::Utf8, CodePage::Gb18030));
    const struct {
        std::string utf8;
        const char* why;
    } refused[] = {
        {known + "\xC0\x80", "overlong NUL"},
        {known + "\xE0\x80\xAF", "overlong slash"},
        {known + "\xE0\x82\xA9", "overlong of a remembered character"},
        {known + "\xED\xA0\x80", "surrogate"},
        {known + "\xE6\xAD", "cut short at the end"},
        {"\xE6\xAD" + known, "cut short before a character"},
        {known + "\x80", "stray continuation byte"},
        {known + "\xF8\x88\x80\x80\x80", "five-byte form"},
        {known + "\xF4\x90\x80\x80", "beyond U+10FFFF"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(platform::ConvertExact(c.utf8, CodePage::Utf8, CodePage::Gb18030), std::nullopt) << c.why;
        EXPECT_NE(platform::ConvertLossy(c.utf8, CodePage::Utf8, CodePage::Gb18030).find('?'),
                  std::string::npos)
            << c.why;
    }
    const std::string beyondPlane = known + Utf8(0x1F600) + known;
    EXPECT_EQ(platform::ConvertExact(beyondPlane, CodePage::Utf8, CodePage::Gb18030), ByIconv(beyondPlane));
}
