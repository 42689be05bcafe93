#include "panels/ui/WidgetControls.h"

#include "core/ui/EditBoxText.h"
#include "naming/store/PlaceholderDefinition.h"  // LeadingInteger
#include "panels/SettingsText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>

namespace {

bool IsEditBox(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

bool FitsForm(const QWidget* w, FieldForm form)
{
    switch (form) {
        case FieldForm::Check:
            return qobject_cast<const QCheckBox*>(w) != nullptr;
        case FieldForm::Radio:
        case FieldForm::RadioOfPair:
            return qobject_cast<const QRadioButton*>(w) != nullptr;
        case FieldForm::ComboIndex:
        case FieldForm::ComboIndexWhole:
            return qobject_cast<const QComboBox*>(w) != nullptr;
        case FieldForm::ComboText: {
            const auto* combo = qobject_cast<const QComboBox*>(w);
            return combo && combo->isEditable();
        }
        case FieldForm::Edit:
        case FieldForm::EditLines:
        case FieldForm::EditNoBreaks:
        case FieldForm::EditWholeNumber:
            return IsEditBox(w);
        case FieldForm::CheckList:
            return qobject_cast<const QListWidget*>(w) != nullptr;
        case FieldForm::Page:
            return qobject_cast<const QTabWidget*>(w) != nullptr;
        case FieldForm::DateTime:
            return qobject_cast<const QDateTimeEdit*>(w) != nullptr;
        case FieldForm::HeldLines:
            return qobject_cast<const QAbstractButton*>(w) != nullptr;
    }
    return false;
}

}  // namespace

QWidget* WidgetSettingsControls::Find(const Text& control) const
{
    return panel_->findChild<QWidget*>(control.toQString());
}

bool WidgetSettingsControls::Checked(const Text& control) const
{
    const auto* button = qobject_cast<QAbstractButton*>(Find(control));
    return button && button->isChecked();
}

void WidgetSettingsControls::SetChecked(const Text& control, bool checked)
{
    if (auto* button = qobject_cast<QAbstractButton*>(Find(control))) {
        // An exclusive radio button cannot be unchecked on its own; its pair sets the other one.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(checked);
        button->setAutoExclusive(exclusive);
    }
}

int WidgetSettingsControls::Index(const Text& control) const
{
    QWidget* w = Find(control);
    if (const auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex();
    if (const auto* pages = qobject_cast<QTabWidget*>(w))
        return pages->currentIndex();
    return 0;
}

void WidgetSettingsControls::SetIndex(const Text& control, int index)
{
    QWidget* w = Find(control);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    else if (auto* pages = qobject_cast<QTabWidget*>(w); pages && index >= 0 && index < pages->count())
        pages->setCurrentIndex(index);
}

Text WidgetSettingsControls::TextOf(const Text& control) const
{
    QWidget* w = Find(control);
    if (const auto* picker = qobject_cast<QDateTimeEdit*>(w))
        return DateTimeField(picker->dateTime());
    if (const auto* button = qobject_cast<QAbstractButton*>(w))
        return HeldText(button);
    return EditBoxText(w);
}

void WidgetSettingsControls::SetText(const Text& control, const Text& text)
{
    QWidget* w = Find(control);
    if (auto* picker = qobject_cast<QDateTimeEdit*>(w)) {
        if (const std::optional<QDateTime> when = DateTimeFromField(text))
            picker->setDateTime(*when);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        SetHeldText(button, text);
    } else if (w) {
        SetEditBoxText(w, text);
    }
}

std::vector<bool> WidgetSettingsControls::ItemChecks(const Text& control) const
{
    std::vector<bool> checks;
    if (const auto* list = qobject_cast<QListWidget*>(Find(control)))
        for (int i = 0; i < list->count(); ++i)
            checks.push_back(list->item(i)->checkState() == Qt::Checked);
    return checks;
}

void WidgetSettingsControls::SetItemChecks(const Text& control, const std::vector<bool>& checks)
{
    if (auto* list = qobject_cast<QListWidget*>(Find(control)))
        for (int i = 0; i < list->count() && static_cast<size_t>(i) < checks.size(); ++i)
            list->item(i)->setCheckState(checks[static_cast<size_t>(i)] ? Qt::Checked : Qt::Unchecked);
}

std::vector<Text> FieldListProblems(QWidget* panel, const PanelFieldList& list)
{
    std::vector<Text> problems;
    auto check = [&](const Text& name, FieldForm form) {
        const QWidget* w = panel->findChild<QWidget*>(name.toQString());
        if (!w)
            problems.push_back(name + Text(": missing"));
        else if (!FitsForm(w, form))
            problems.push_back(name + Text(": wrong kind ") + Text::FromUtf8(w->metaObject()->className()));
    };
    for (const SettingsField& field : list.fields) {
        check(field.control, field.form);
        if (field.form == FieldForm::RadioOfPair)
            check(field.partner, field.form);
    }
    return problems;
}

Text BoxText(const QWidget* editBox)
{
    return EditBoxText(editBox);
}

Text HeldText(const QAbstractButton* button)
{
    return Text::FromQString(button->property("heldText").toString());
}

void SetHeldText(QAbstractButton* button, const Text& text)
{
    button->setProperty("heldText", text.toQString());
}

int64_t BoxNumber(const QLineEdit* editBox)
{
    return LeadingInteger(EditBoxText(editBox));
}
