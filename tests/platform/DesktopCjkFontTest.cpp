#include "platform/DesktopCjkFont.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// fc-match's answer for the same request: the first family name of the best match.
std::string FcMatchFamily()
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        popen("fc-match -f '%{family[0]}' 'sans-serif:lang=zh-cn'", "r"), pclose);
    std::string out;
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get()))
        out += buffer;
    return out;
}

}  // namespace

TEST(DesktopCjkFont, IsTheFamilyFontconfigPicksForChinese)
{
    const std::string expected = FcMatchFamily();
    ASSERT_FALSE(expected.empty()) << "fc-match gave no family";
    EXPECT_EQ(DesktopCjkFontFamily(), expected);
}
