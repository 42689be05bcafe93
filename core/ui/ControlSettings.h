#pragma once
// Saving and loading the state of one control in the current section of the configuration
// store. Keys come from the control's object name (its name in the form):
//
//   menu item       tick              the item's text, "&" marks included   boolean
//   check box       tick              name                                   boolean
//   radio button    tick              name                                   boolean
//   edit box        content           name                                   text, or byte value
//   button          tag               name + ".标记"                          text, or byte value
//   combo box       current index     name                                   number
//   combo box       edit text         name + ".内容"                          text
//   combo box       items             name + ".项目"                          item list (combo form)
//   list box        items             name                                   item list (list form)
//   check list box  items and ticks   name                                   item list (check list form)
//   colour picker   colour            name                                   number (see ColorToNumber)
//   tree box        items             name + ".列表"                          byte value (tree form)
//
// Byte values go to the file <section>-<key>.ibn in the inibin folder; they hold the text's
// bytes. Every load reads with the control's present state as the default, so a missing key
// (or byte value file) leaves the control as it is. Saves return whether the value was written.
// The caller selects the section first. Edit boxes are the controls EditBoxText.h knows; colour
// pickers are widgets with a QColor property "color" (ColorPicker).

#include <vector>

class ConfigStore;
class QAbstractButton;
class QAction;
class QComboBox;
class QListWidget;
class QObject;
class QTreeWidget;
class QWidget;

bool SaveMenuCheck(ConfigStore& store, const QAction* item);
bool LoadMenuCheck(ConfigStore& store, QAction* item);
bool SaveCheckBox(ConfigStore& store, const QAbstractButton* box);
bool LoadCheckBox(ConfigStore& store, QAbstractButton* box);
bool SaveRadioButton(ConfigStore& store, const QAbstractButton* button);
bool LoadRadioButton(ConfigStore& store, QAbstractButton* button);
bool SaveEditBox(ConfigStore& store, const QWidget* editBox, bool byteMode);
void LoadEditBox(ConfigStore& store, QWidget* editBox, bool byteMode);
bool SaveButtonTag(ConfigStore& store, const QObject* button, bool byteMode);
void LoadButtonTag(ConfigStore& store, QObject* button, bool byteMode);
bool SaveComboIndex(ConfigStore& store, const QComboBox* combo);
void LoadComboIndex(ConfigStore& store, QComboBox* combo);
bool SaveComboText(ConfigStore& store, const QComboBox* combo);
void LoadComboText(ConfigStore& store, QComboBox* combo);
bool SaveComboItems(ConfigStore& store, QComboBox* combo);
void LoadComboItems(ConfigStore& store, QComboBox* combo);
bool SaveListBoxItems(ConfigStore& store, QListWidget* list);
void LoadListBoxItems(ConfigStore& store, QListWidget* list);
bool SaveCheckList(ConfigStore& store, QListWidget* list);
void LoadCheckList(ConfigStore& store, QListWidget* list);
bool SaveColorPicker(ConfigStore& store, const QWidget* picker);
void LoadColorPicker(ConfigStore& store, QWidget* picker);
bool SaveTreeData(ConfigStore& store, QTreeWidget* tree);
void LoadTreeData(ConfigStore& store, QTreeWidget* tree);

// Whether the control's direct parent is in the list.
bool ParentInList(const QObject* control, const std::vector<const QObject*>& parents);
// false for an empty list; otherwise whether the control's direct parent is not in it.
bool ParentNotInList(const QObject* control, const std::vector<const QObject*>& parents);
