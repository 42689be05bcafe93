#include "shell/PathBreadcrumb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* path;
    std::vector<std::string> captions;
    std::vector<std::string> paths;
};

}  // namespace

TEST(PathBreadcrumb, EachSegmentKeepsThePathUpToIt)
{
    const Case cases[] = {
        {"/", {"/"}, {"/"}},
        {"/a/b", {"/", "a/", "b"}, {"/", "/a/", "/a/b"}},
        {"/home/用户/音乐",
         {"/", "home/", "用户/", "音乐"},
         {"/", "/home/", "/home/用户/", "/home/用户/音乐"}},
        // A trailing or doubled separator makes no empty segment.
        {"/a//b/", {"/", "a/", "b"}, {"/", "/a/", "/a/b"}},
        // A root that is not a path (我的电脑) is one segment, shown with the separator.
        {"我的电脑", {"我的电脑/"}, {"我的电脑/"}},
        // The scheme and host of an FTP path stay together.
        {"FTP://127.0.0.1/目录/子",
         {"FTP://127.0.0.1/", "目录/", "子"},
         {"FTP://127.0.0.1/", "FTP://127.0.0.1/目录/", "FTP://127.0.0.1/目录/子"}},
        {"FTP://host", {"FTP://host/"}, {"FTP://host/"}},
    };
    for (const Case& c : cases) {
        const std::vector<BreadcrumbSegment> segments = BreadcrumbSegments(Text::FromUtf8(c.path));
        std::vector<std::string> captions, paths;
        for (const BreadcrumbSegment& segment : segments) {
            captions.push_back(segment.caption.ToUtf8());
            paths.push_back(segment.path.ToUtf8());
        }
        EXPECT_EQ(captions, c.captions) << c.path;
        EXPECT_EQ(paths, c.paths) << c.path;
    }
    EXPECT_TRUE(BreadcrumbSegments(Text()).empty());
}

TEST(PathBreadcrumb, WidthsGiveIdeographsTheirDoubleWidth)
{
    // 8.5 per byte, plus 1 per byte outside the common ideographs, plus 6 for the first segment.
    const std::vector<BreadcrumbSegment> segments = BreadcrumbSegments("/ab/音乐"_t);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments[0].width, static_cast<int>(1 * 8.5 + 6 + 1));  // "/"
    EXPECT_EQ(segments[1].width, static_cast<int>(3 * 8.5 + 3));      // "ab/"
    EXPECT_EQ(segments[2].width, static_cast<int>(4 * 8.5));          // two ideographs, 17 each
}
