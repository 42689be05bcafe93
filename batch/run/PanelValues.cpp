#include "batch/run/PanelValues.h"

PanelValues& PanelValues::SetChecked(const Text& control, bool checked)
{
    values_[control].checked = checked;
    return *this;
}

PanelValues& PanelValues::SetIndex(const Text& control, int index)
{
    values_[control].index = index;
    return *this;
}

PanelValues& PanelValues::SetText(const Text& control, const Text& text)
{
    values_[control].text = text;
    return *this;
}

PanelValues& PanelValues::SetEnabled(const Text& control, bool enabled)
{
    values_[control].enabled = enabled;
    return *this;
}

PanelValues& PanelValues::SetItemChecks(const Text& control, std::vector<bool> ticked)
{
    values_[control].items = std::move(ticked);
    return *this;
}

const PanelValues::Value* PanelValues::Find(const Text& control) const
{
    const auto it = values_.find(control);
    return it == values_.end() ? nullptr : &it->second;
}

bool PanelValues::Checked(const Text& control) const
{
    const Value* v = Find(control);
    return v && v->checked;
}

int PanelValues::Index(const Text& control) const
{
    const Value* v = Find(control);
    return v ? v->index : 0;
}

Text PanelValues::TextOf(const Text& control) const
{
    const Value* v = Find(control);
    return v ? v->text : Text();
}

bool PanelValues::Enabled(const Text& control) const
{
    const Value* v = Find(control);
    return !v || v->enabled;
}

bool PanelValues::ItemChecked(const Text& control, int item) const
{
    const Value* v = Find(control);
    return v && item >= 0 && static_cast<size_t>(item) < v->items.size() &&
           v->items[static_cast<size_t>(item)];
}

int64_t PanelValues::Number(const Text& control) const
{
    return LeadingInteger(TextOf(control));
}
