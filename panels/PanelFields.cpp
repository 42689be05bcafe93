#include "panels/PanelFields.h"

#include "core/text/TextSplit.h"
#include "panels/SettingsText.h"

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
                fields.push_back(controls.TextOf(field.control));
                break;
            case FieldForm::EditLines:
                fields.push_back(LinesToField(controls.TextOf(field.control)));
                break;
            case FieldForm::EditNoBreaks:
                fields.push_back(WithoutLineBreaks(controls.TextOf(field.control)));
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
                controls.SetText(field.control, value);
                break;
            case FieldForm::EditLines:
                controls.SetText(field.control, LinesFromField(value));
                break;
            case FieldForm::EditNoBreaks:
                controls.SetText(field.control, WithoutLineBreaks(value));
                break;
        }
    }
}
