#include "core/ui/ControlSettings.h"

#include "core/config/ConfigStore.h"
#include "core/ui/ControlItems.h"
#include "core/ui/EditBoxText.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include <algorithm>

namespace {

Text NameOf(const QObject* control)
{
    return Text::FromQString(control->objectName());
}

bool SaveTextOrBytes(ConfigStore& store, const Text& key, const Text& value, bool byteMode)
{
    return byteMode ? store.WriteBytes(key, value.bytes()) : store.SetText(key, value);
}

Text LoadTextOrBytes(ConfigStore& store, const Text& key, const Text& current, bool byteMode)
{
    return byteMode ? Text::FromBytes(store.ReadBytes(key, current.bytes())) : store.GetText(key, current);
}

bool SaveTick(ConfigStore& store, const QAbstractButton* button)
{
    return store.SetBool(NameOf(button), button->isChecked());
}

bool LoadTick(ConfigStore& store, QAbstractButton* button)
{
    button->setChecked(store.GetBool(NameOf(button), button->isChecked()));
    return button->isChecked();
}

// Item lists: the load reads the present items as the default, so a missing key rebuilds them.
template <typename Control>
bool SaveItems(ConfigStore& store, Control* control, const Text& key,
               Text (*itemsText)(Control*, Text&, bool))
{
    Text text;
    return store.SetText(key, itemsText(control, text, false));
}

template <typename Control>
void LoadItems(ConfigStore& store, Control* control, const Text& key,
               Text (*itemsText)(Control*, Text&, bool))
{
    Text current;
    itemsText(control, current, false);
    Text stored = store.GetText(key, current);
    itemsText(control, stored, true);
}

}  // namespace

bool SaveMenuCheck(ConfigStore& store, const QAction* item)
{
    return store.SetBool(Text::FromQString(item->text()), item->isChecked());
}

bool LoadMenuCheck(ConfigStore& store, QAction* item)
{
    item->setChecked(store.GetBool(Text::FromQString(item->text()), item->isChecked()));
    return item->isChecked();
}

bool SaveCheckBox(ConfigStore& store, const QAbstractButton* box)
{
    return SaveTick(store, box);
}

bool LoadCheckBox(ConfigStore& store, QAbstractButton* box)
{
    return LoadTick(store, box);
}

bool SaveRadioButton(ConfigStore& store, const QAbstractButton* button)
{
    return SaveTick(store, button);
}

bool LoadRadioButton(ConfigStore& store, QAbstractButton* button)
{
    return LoadTick(store, button);
}

bool SaveEditBox(ConfigStore& store, const QWidget* editBox, bool byteMode)
{
    return SaveTextOrBytes(store, NameOf(editBox), EditBoxText(editBox), byteMode);
}

void LoadEditBox(ConfigStore& store, QWidget* editBox, bool byteMode)
{
    SetEditBoxText(editBox, LoadTextOrBytes(store, NameOf(editBox), EditBoxText(editBox), byteMode));
}

bool SaveButtonTag(ConfigStore& store, const QObject* button, bool byteMode)
{
    return SaveTextOrBytes(store, NameOf(button) + ".标记"_t, ControlTag(button), byteMode);
}

void LoadButtonTag(ConfigStore& store, QObject* button, bool byteMode)
{
    SetControlTag(button, LoadTextOrBytes(store, NameOf(button) + ".标记"_t, ControlTag(button), byteMode));
}

bool SaveComboIndex(ConfigStore& store, const QComboBox* combo)
{
    return store.SetNumber(NameOf(combo), combo->currentIndex());
}

void LoadComboIndex(ConfigStore& store, QComboBox* combo)
{
    const double index = store.GetNumber(NameOf(combo), combo->currentIndex());
    combo->setCurrentIndex(index >= -1 && index < combo->count() ? static_cast<int>(index) : -1);
}

bool SaveComboText(ConfigStore& store, const QComboBox* combo)
{
    return store.SetText(NameOf(combo) + ".内容"_t, Text::FromQString(combo->currentText()));
}

void LoadComboText(ConfigStore& store, QComboBox* combo)
{
    const Text text = store.GetText(NameOf(combo) + ".内容"_t, Text::FromQString(combo->currentText()));
    if (combo->isEditable())
        combo->setEditText(text.toQString());
    else
        combo->setCurrentIndex(combo->findText(text.toQString()));
}

bool SaveComboItems(ConfigStore& store, QComboBox* combo)
{
    return SaveItems(store, combo, NameOf(combo) + ".项目"_t, ComboItemsText);
}

void LoadComboItems(ConfigStore& store, QComboBox* combo)
{
    LoadItems(store, combo, NameOf(combo) + ".项目"_t, ComboItemsText);
}

bool SaveListBoxItems(ConfigStore& store, QListWidget* list)
{
    return SaveItems(store, list, NameOf(list), ListBoxItemsText);
}

void LoadListBoxItems(ConfigStore& store, QListWidget* list)
{
    LoadItems(store, list, NameOf(list), ListBoxItemsText);
}

bool SaveCheckList(ConfigStore& store, QListWidget* list)
{
    return SaveItems(store, list, NameOf(list), CheckListItemsText);
}

void LoadCheckList(ConfigStore& store, QListWidget* list)
{
    LoadItems(store, list, NameOf(list), CheckListItemsText);
}

bool SaveColorPicker(ConfigStore& store, const QWidget* picker)
{
    return store.SetNumber(NameOf(picker), ColorToNumber(picker->property("color").value<QColor>()));
}

void LoadColorPicker(ConfigStore& store, QWidget* picker)
{
    const int current = ColorToNumber(picker->property("color").value<QColor>());
    const double stored = store.GetNumber(NameOf(picker), current);
    picker->setProperty("color",
                        ColorFromNumber(static_cast<int>(static_cast<long long>(stored) & 0xFFFFFF)));
}

bool SaveTreeData(ConfigStore& store, QTreeWidget* tree)
{
    Text text;
    return store.WriteBytes(NameOf(tree) + ".列表"_t, TreeItemsText(tree, text, false).bytes());
}

void LoadTreeData(ConfigStore& store, QTreeWidget* tree)
{
    Text current;
    TreeItemsText(tree, current, false);
    Text stored = Text::FromBytes(store.ReadBytes(NameOf(tree) + ".列表"_t, current.bytes()));
    TreeItemsText(tree, stored, true);
}

bool ParentInList(const QObject* control, const std::vector<const QObject*>& parents)
{
    return std::find(parents.begin(), parents.end(), control->parent()) != parents.end();
}

bool ParentNotInList(const QObject* control, const std::vector<const QObject*>& parents)
{
    return !parents.empty() && !ParentInList(control, parents);
}
