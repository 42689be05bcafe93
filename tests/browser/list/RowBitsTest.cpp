// The marks must follow their rows when rows come and go anywhere, across the 64-row words.

#include "browser/list/RowBits.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// The marked rows of a plain vector of flags, the way RowBits must answer.
std::vector<int> MarkedOf(const std::vector<bool>& flags)
{
    std::vector<int> rows;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i])
            rows.push_back(static_cast<int>(i));
    return rows;
}

}  // namespace

TEST(RowBits, MarksFollowTheirRowsAcrossWords)
{
    struct Step {
        enum { Set, Unset, Insert, InsertMarked, Erase } kind;
        std::size_t row;
    };
    std::vector<Step> steps;
    for (std::size_t row : {0u, 1u, 62u, 63u, 64u, 65u, 127u, 128u, 199u})
        steps.push_back({Step::Set, row});
    for (std::size_t at : {0u, 63u, 64u, 100u, 127u, 300u})
        steps.push_back({Step::Insert, at});
    for (std::size_t at : {5u, 64u, 128u})
        steps.push_back({Step::InsertMarked, at});
    for (std::size_t at : {0u, 63u, 64u, 66u, 128u, 129u, 190u})
        steps.push_back({Step::Erase, at});
    steps.push_back({Step::Unset, 63u});

    RowBits bits;
    std::vector<bool> flags(250, false);  // the rows of the list
    for (const Step& step : steps) {
        switch (step.kind) {
            case Step::Set:
            case Step::Unset:
                bits.Set(step.row, step.kind == Step::Set);
                flags[step.row] = step.kind == Step::Set;
                break;
            case Step::Insert:
            case Step::InsertMarked:
                bits.Insert(step.row, step.kind == Step::InsertMarked);
                if (step.row > flags.size())
                    flags.resize(step.row, false);
                flags.insert(flags.begin() + static_cast<long>(step.row), step.kind == Step::InsertMarked);
                break;
            case Step::Erase:
                bits.Erase(step.row);
                flags.erase(flags.begin() + static_cast<long>(step.row));
                break;
        }
        ASSERT_EQ(bits.Marked(), MarkedOf(flags))
            << "after step " << static_cast<int>(step.kind) << " at " << step.row;
    }
    bits.Clear();
    EXPECT_TRUE(bits.Marked().empty());
}
