#pragma once
// A panel's controls as the serialiser sees them: access by name, and the check that a field list
// fits a form. Plus the readings of edit boxes that the panels' settings records share.

#include "panels/PanelFields.h"

#include <cstdint>
#include <vector>

class QAbstractButton;
class QLineEdit;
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
    std::vector<bool> ItemChecks(const Text& control) const override;
    void SetItemChecks(const Text& control, const std::vector<bool>& checks) override;

private:
    QWidget* Find(const Text& control) const;
    QWidget* panel_;
};

// One line per field whose control is missing from the panel or is not of the field's kind.
std::vector<Text> FieldListProblems(QWidget* panel, const PanelFieldList& list);

// An edit box's text, or its leading integer ("12abc" 12, "-3" -3, 0 when none).
Text BoxText(const QWidget* editBox);
int64_t BoxNumber(const QLineEdit* editBox);

// A text a button keeps for its panel (a list it edits in a dialog); CR LF between lines.
Text HeldText(const QAbstractButton* button);
void SetHeldText(QAbstractButton* button, const Text& text);
