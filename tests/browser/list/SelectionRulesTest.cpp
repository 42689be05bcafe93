// The selection rules over one small list: a leading "..", local files and an FTP file.

#include "browser/list/SelectionRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

RowStore FixtureRows()
{
    RowStore rows;
    const std::pair<const char*, const char*> items[] = {{"..", "/data"},
                                                         {"a.txt", "/data/x"},
                                                         {"b.mp3", "/data/x"},
                                                         {"c.txt", "ftp://host/d"},
                                                         {"d.TXT", "/data/x"}};
    for (const auto& [name, folder] : items) {
        FileRow row;
        row.name = Text::FromUtf8(name);
        row.folder = RowFolder::Shown(Text::FromUtf8(folder));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::shared_ptr<const FilterState> PlainFilter(const char* text, bool ignoreCase = false)
{
    FilterSettings settings;
    settings.engine = kFilterPlain;
    settings.text = Text::FromUtf8(text);
    settings.ignoreCase = ignoreCase;
    return BuildFilterState(settings, nullptr, nullptr);
}

std::string Selected(const RowStore& rows, const RowSelection& selection)
{
    std::string names;
    for (std::size_t row = 0; row < selection.size(); ++row)
        if (selection[row]) {
            if (!names.empty())
                names += ' ';
            names += rows[row].name.ToUtf8();
        }
    return names;
}

}  // namespace

TEST(SelectionRules, EachRuleOverTheFixtureList)
{
    const RowStore rows = FixtureRows();
    const RowSelection aAndParent = {1, 1, 0, 0, 0};
    struct Case {
        const char* what;
        RowSelection selection;
        const char* expected;
    };
    const Case cases[] = {
        {"全部选定 leaves the leading .. out", SelectEveryRow(rows), "a.txt b.mp3 c.txt d.TXT"},
        {"取消选定", SelectNoRow(rows), ""},
        {"反向选定 never selects the leading ..", InvertSelection(rows, aAndParent), "b.mp3 c.txt d.TXT"},
        {"过滤筛选 with 通常 txt", SelectFilteredRows(rows, *PlainFilter("txt")), "a.txt c.txt"},
        {"过滤筛选 ignoring case", SelectFilteredRows(rows, *PlainFilter("txt", true)), "a.txt c.txt d.TXT"},
        {"过滤筛选 without a filter: everything but ..", SelectFilteredRows(rows, FilterState()),
         "a.txt b.mp3 c.txt d.TXT"},
        {"仅选本地", SelectLocalRows(rows), "a.txt b.mp3 d.TXT"},
        {"仅选远程", SelectRemoteRows(rows), "c.txt"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Selected(rows, c.selection), c.expected) << c.what;

    RowStore local;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (i != 3)
            local.push_back(FileRow{.name = rows[i].name, .folder = rows[i].folder});
    EXPECT_EQ(Selected(local, SelectRemoteRows(local)), "") << "仅选远程 on local files selects nothing";
    // A ".." that is not first is a row like any other.
    RowStore later;
    later.push_back(FileRow{.name = Text("x"), .folder = RowFolder::Shown(Text("/d"))});
    later.push_back(FileRow{.name = Text(".."), .folder = RowFolder::Shown(Text("/d"))});
    EXPECT_EQ(Selected(later, SelectEveryRow(later)), "x ..");
}

TEST(SelectionRules, LocatingWrapsOnceAndNeverSkipsTheParentRow)
{
    const RowStore rows = FixtureRows();  // rows 1 a.txt and 3 c.txt pass "txt"
    const auto txt = PlainFilter("txt");
    struct Case {
        const char* what;
        std::shared_ptr<const FilterState> filter;
        int current;
        bool backwards;
        int expected;
    };
    const Case cases[] = {
        {"no current row: from the top", txt, -1, false, 1},
        {"the next passing row", txt, 1, false, 3},
        {"from the last row: round to the first", txt, 4, false, 1},
        {"past the last passing row: round", txt, 3, false, 1},
        {"backwards from the first row: from the bottom", txt, 0, true, 3},
        {"backwards with no current row", txt, -1, true, 3},
        {"backwards", txt, 3, true, 1},
        {"backwards past the first passing row: round", txt, 1, true, 3},
        {"no filter: the next row", std::make_shared<FilterState>(), 2, false, 3},
        {"no filter from the last row lands on ..", std::make_shared<FilterState>(), 4, false, 0},
        {"only the current row passes: found again", PlainFilter("b.mp3"), 2, false, 2},
        {"no row passes", PlainFilter("zzz"), 1, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocateFilteredRow(rows, *c.filter, c.current, c.backwards), c.expected) << c.what;
}
