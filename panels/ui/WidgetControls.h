#pragma once
// A panel's controls as the engine sees them: the serialiser's access by name, the check that a
// field list fits a form, and the snapshot of every control's value that a run reads.

#include "batch/run/PanelValues.h"
#include "panels/PanelFields.h"

#include <vector>

class QWidget;

// SettingsControls over the named children of a panel window. A name that is missing or of
// another kind reads as unchecked, index 0, empty text, and is not written.
class WidgetSettingsControls : public SettingsControls {
public:
    explicit WidgetSettingsControls(QWidget* panel) : panel_(panel) {}

    bool Checked(const Text& control) const override;
    void SetChecked(const Text& control, bool checked) override;
    int Index(const Text& control) const override;
    void SetIndex(const Text& control, int index) override;
    Text TextOf(const Text& control) const override;
    void SetText(const Text& control, const Text& text) override;

private:
    QWidget* Find(const Text& control) const;
    QWidget* panel_;
};

// One line per field whose control is missing from the panel or is not of the field's kind.
std::vector<Text> FieldListProblems(QWidget* panel, const PanelFieldList& list);

// Every named check box, radio button, combo box, edit box, page control and check list of the
// panel, with its value and whether it is enabled within the panel.
PanelValues SnapshotPanelValues(QWidget* panel);
