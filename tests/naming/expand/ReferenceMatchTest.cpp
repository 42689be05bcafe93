#include "naming/expand/ReferenceMatch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 😀😁 is 94 39 FC 36 94 39 FC 37; FC 36 94 39 straddles the two characters.
const std::string kStraddling("\xFC\x36\x94\x39", 4);

}  // namespace

TEST(ReferenceMatch, MatchesOnlyAtCharacterBoundaries)
{
    struct Case {
        const char* label;
        Text text;
        std::string reference;
        bool contained;
        Text replaced;  // the reference replaced by "#"
    };
    const Case cases[] = {
        {"folded letters", Text("a<N>b"), "<n>", true, Text("a<N>b")},
        {"exact letters", Text("a<n>b<n>"), "<n>", true, Text("a#b#")},
        {"inside two four-byte characters", "😀😁"_t, kStraddling, false, "😀😁"_t},
        {"after a four-byte character", "😀<n>"_t, "<n>", true, "😀#"_t},
        {"a trail byte that looks like a letter", "說"_t, "f", false, "說"_t},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContainsReference(c.text.view(), c.reference), c.contained) << c.label;
        EXPECT_EQ(ReplaceReference(c.text, c.reference, Text("#")), c.replaced) << c.label;
    }
}
