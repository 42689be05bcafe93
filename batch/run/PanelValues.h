#pragma once
// The values of a column panel's controls, taken on the UI thread when a run starts: the plain
// snapshot from which the column readers fill the settings records. Controls are named as in the
// panel's form (选择框改主名, 组合框主名, 编辑框新主名 ...).
//
// Check and radio boxes give their checked state, combo boxes their selected index (0 = first
// item), edit boxes their text, the page control 选择夹 its page (as an index), check lists the
// ticked state of each item. A control that was not filled reads as unchecked, index 0, empty
// text, enabled.

#include "core/text/Text.h"
#include "naming/store/PlaceholderDefinition.h"  // LeadingInteger

#include <cstdint>
#include <map>
#include <vector>

class PanelValues {
public:
    PanelValues& SetChecked(const Text& control, bool checked);
    PanelValues& SetIndex(const Text& control, int index);
    PanelValues& SetText(const Text& control, const Text& text);
    PanelValues& SetEnabled(const Text& control, bool enabled);
    PanelValues& SetItemChecks(const Text& control, std::vector<bool> ticked);

    bool Checked(const Text& control) const;
    int Index(const Text& control) const;
    Text TextOf(const Text& control) const;
    bool Enabled(const Text& control) const;
    bool ItemChecked(const Text& control, int item) const;
    // The edit box's text as an integer: its leading number ("12abc" 12, "-3" -3), 0 when none.
    int64_t Number(const Text& control) const;

private:
    struct Value {
        bool checked = false;
        int index = 0;
        Text text;
        bool enabled = true;
        std::vector<bool> items;
    };
    const Value* Find(const Text& control) const;

    std::map<Text, Value> values_;
};
