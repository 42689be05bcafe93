// The settings texts of the column panels (applied through each panel's field list) and the
// scheme lists that keep them in the configuration.
//
// Input: the first byte picks the column, the rest is the settings text; the same bytes are
// also read as the ini text whose section 方案 holds the column's schemes.
#include "FuzzKit.h"
#include "core/config/ConfigStore.h"
#include "panels/ColumnRegistry.h"
#include "panels/ColumnSchemes.h"
#include "panels/PanelFields.h"
#include "panels/SettingsText.h"

#include <map>

namespace {

// Controls that keep what they are given, each kind by its name.
class RecordedControls final : public SettingsControls {
public:
    bool Checked(const Text& control) const override { return checks_.count(control) && checks_.at(control); }
    void SetChecked(const Text& control, bool checked) override { checks_[control] = checked; }
    int Index(const Text& control) const override
    {
        return indexes_.count(control) ? indexes_.at(control) : -1;
    }
    void SetIndex(const Text& control, int index) override { indexes_[control] = index; }
    Text TextOf(const Text& control) const override
    {
        return texts_.count(control) ? texts_.at(control) : Text();
    }
    void SetText(const Text& control, const Text& text) override { texts_[control] = text; }
    std::vector<bool> ItemChecks(const Text& control) const override
    {
        return lists_.count(control) ? lists_.at(control) : std::vector<bool>(4);
    }
    void SetItemChecks(const Text& control, const std::vector<bool>& checks) override
    {
        lists_[control] = checks;
    }

private:
    std::map<Text, bool> checks_;
    std::map<Text, int> indexes_;
    std::map<Text, Text> texts_;
    std::map<Text, std::vector<bool>> lists_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    if (size == 0)
        return 0;
    const ColumnInfo& info = AllColumns()[data[0] % AllColumns().size()];
    const Text text = Text::FromBytes(std::string(fuzz::Bytes(data + 1, size - 1)));

    if (const PanelFieldList* list = FieldListOf(info.column)) {
        RecordedControls controls;
        ApplySettingsText(*list, text, info.minimumFields, controls);
        (void)GatherSettingsText(*list, controls);
    }
    for (const Text& field : SplitSettingsText(text, 0)) {
        (void)UnescapeFieldText(field);
        (void)LinesFromField(field);
        (void)DateTimeFromField(field);
        (void)IndexFromFieldLowByte(field);
        (void)IndexFromFieldWhole(field);
        (void)CheckListFromField(field, 8);
    }

    ConfigStore store;
    store.SetWholeText(text);
    SchemeList schemes;
    LoadSchemes(store, schemes, info.key);
    SaveSchemes(store, schemes, info.key);
    return 0;
}
