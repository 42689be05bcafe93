#include "panels/PanelFields.h"

#include "core/text/TextSplit.h"
#include "naming/store/PlaceholderDefinition.h"  // LeadingInteger
#include "panels/SettingsText.h"

#include <string>

Text CheckListField(const std::vector<bool>& checks)
{
    std::string out;
    for (size_t i = 0; i < checks.size(); ++i) {
        if (i > 0)
            out += ',';
        out += checks[i] ? '1' : '0';
    }
    return Text::FromBytes(std::move(out));
}

std::vector<bool> CheckListFromField(const Text& field, size_t itemCount)
{
    std::vector<Text> items;
    SplitToPaddedArray(items, field, Text(","));
    std::vector<bool> checks(itemCount, false);
    for (size_t i = 0; i < itemCount && i < items.size(); ++i)
        checks[i] = !items[i].empty() && LeadingInteger(items[i]) == 1;
    return checks;
}

Text GatherSettingsText(const PanelFieldList& list, const SettingsControls& controls)
{
    std::vector<Text> fields;
    fields.reserve(list.fields.size());
    for (const SettingsField& field : list.fields) {
        switch (field.form) {
            case FieldForm::Check:
            case FieldForm::Radio:
            case FieldForm::RadioOfPair:
                fields.push_back(BoolField(controls.Checked(field.control)));
                break;
            case FieldForm::ComboIndex:
            case FieldForm::ComboIndexWhole:
            case FieldForm::Page:
                fields.push_back(IndexField(controls.Index(field.control)));
                break;
            case FieldForm::ComboText:
            case FieldForm::Edit:
            case FieldForm::EditWholeNumber:
                fields.push_back(EscapeFieldText(controls.TextOf(field.control)));
                break;
            case FieldForm::DateTime:
                fields.push_back(controls.TextOf(field.control));
                break;
            case FieldForm::EditLines:
            case FieldForm::HeldLines:
                fields.push_back(EscapeFieldText(LinesToField(controls.TextOf(field.control))));
                break;
            case FieldForm::EditNoBreaks:
                fields.push_back(EscapeFieldText(WithoutLineBreaks(controls.TextOf(field.control))));
                break;
            case FieldForm::CheckList:
                fields.push_back(CheckListField(controls.ItemChecks(field.control)));
                break;
        }
    }
    return JoinSettingsFields(fields);
}

void ApplySettingsText(const PanelFieldList& list, const Text& text, int minimumFields,
                       SettingsControls& controls)
{
    const std::vector<Text> values = SplitSettingsText(text, minimumFields);
    for (size_t i = 0; i < list.fields.size(); ++i) {
        const SettingsField& field = list.fields[i];
        const Text value = i < values.size() ? values[i] : Text();
        switch (field.form) {
            case FieldForm::Check:
            case FieldForm::Radio:
                controls.SetChecked(field.control, IsTrueText(value));
                break;
            case FieldForm::RadioOfPair:
                controls.SetChecked(field.control, IsTrueText(value));
                controls.SetChecked(field.partner, !IsTrueText(value));
                break;
            case FieldForm::ComboIndex:
            case FieldForm::Page:
                controls.SetIndex(field.control, IndexFromFieldLowByte(value));
                break;
            case FieldForm::ComboIndexWhole:
                controls.SetIndex(field.control, IndexFromFieldWhole(value));
                break;
            case FieldForm::ComboText:
            case FieldForm::Edit:
                controls.SetText(field.control, UnescapeFieldText(value));
                break;
            case FieldForm::EditWholeNumber:
                controls.SetText(field.control, Text::FromBytes(std::to_string(LeadingInteger(value))));
                break;
            case FieldForm::DateTime:
                controls.SetText(field.control, value);
                break;
            case FieldForm::EditLines:
            case FieldForm::HeldLines:
                controls.SetText(field.control, LinesFromField(UnescapeFieldText(value)));
                break;
            case FieldForm::EditNoBreaks:
                controls.SetText(field.control, WithoutLineBreaks(UnescapeFieldText(value)));
                break;
            case FieldForm::CheckList:
                controls.SetItemChecks(field.control,
                                       CheckListFromField(value, controls.ItemChecks(field.control).size()));
                break;
        }
    }
}
