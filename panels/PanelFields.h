#pragma once
// A panel's field list: which control each field of its settings text comes from and in what
// form. One generic serialiser gathers and applies the text of every panel from its list, so a
// panel only states its list; the controls are reached through SettingsControls by name.

#include "batch/run/Columns.h"
#include "core/text/Text.h"

#include <vector>

enum class FieldForm {
    Check,            // check box: "真" / "假"
    Radio,            // radio button stored on its own: "真" / "假"
    RadioOfPair,      // radio button whose partner is set to the opposite on apply
    ComboIndex,       // selection index; applied by its low byte
    ComboIndexWhole,  // selection index; applied as the whole number
    ComboText,        // the edit text of an editable combo box
    Edit,             // edit box text as it stands (CR LF kept)
    EditLines,        // edit box text with CR LF stored as "|nr|"
    EditNoBreaks,     // edit box text with line breaks dropped
    Page,             // current page of a page control; applied by its low byte
    EditWholeNumber,  // edit box text as it stands; applied as its leading whole number ("" shows "0")
    CheckList,        // the ticks of a check list, "1" or "0" per item joined by ","
    DateTime,         // date-time picker: DateTimeField's text
    HeldLines,        // a text a button holds (HeldText), CR LF stored as "|nr|"
};

struct SettingsField {
    Text control;  // the control's object name in the panel's form
    FieldForm form = FieldForm::Edit;
    Text partner;  // RadioOfPair: the other radio button
};

struct PanelFieldList {
    ColumnId column;
    std::vector<SettingsField> fields;
};

// What the serialiser needs of a panel's controls. Texts break lines with CR LF.
class SettingsControls {
public:
    virtual ~SettingsControls() = default;
    virtual bool Checked(const Text& control) const = 0;
    virtual void SetChecked(const Text& control, bool checked) = 0;
    // Combo selection or page; -1 when nothing is selected.
    virtual int Index(const Text& control) const = 0;
    virtual void SetIndex(const Text& control, int index) = 0;
    virtual Text TextOf(const Text& control) const = 0;
    virtual void SetText(const Text& control, const Text& text) = 0;
    // The ticks of a check list, item by item.
    virtual std::vector<bool> ItemChecks(const Text& control) const = 0;
    virtual void SetItemChecks(const Text& control, const std::vector<bool>& checks) = 0;
};

// A check list's ticks as a field, and back: the field's items split at "," tick the list's
// items in order (an item ticks only when it is the number 1); missing items clear, extra ones
// are ignored.
Text CheckListField(const std::vector<bool>& checks);
std::vector<bool> CheckListFromField(const Text& field, size_t itemCount);

// Reads the controls in field order into a settings text.
Text GatherSettingsText(const PanelFieldList& list, const SettingsControls& controls);
// Writes the text's fields into the controls in field order; the text is padded with empty
// fields to minimumFields and fields past the list are ignored. Never refuses a text.
void ApplySettingsText(const PanelFieldList& list, const Text& text, int minimumFields,
                       SettingsControls& controls);

// The column's field list, as the panels' table (panels/ColumnRegistry.cpp) names it.
const PanelFieldList* FieldListOf(ColumnId column);
