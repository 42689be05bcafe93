#include "core/ui/WindowControls.h"

#include "core/config/ConfigStore.h"
#include "core/services/Threads.h"
#include "core/text/TextSplit.h"
#include "core/ui/ControlItems.h"
#include "core/ui/ControlSettings.h"
#include "core/ui/EditBoxText.h"
#include "core/ui/FileDialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QTreeWidget>

#include <zlib.h>
#include <algorithm>
#include <cstdio>

namespace {

enum class Kind {
    None,
    Button,
    EditBox,
    CheckBox,
    RadioButton,
    ComboBox,
    ListBox,
    CheckList,
    ColorPicker,
    CommonDialog,
    TreeBox
};

const Text kValueSeparator = "┊*┊"_t;

Kind KindByName(const Text& name)
{
    static const std::pair<Text, Kind> kPrefixes[] = {
        {"按钮"_t, Kind::Button},
        {"编辑框"_t, Kind::EditBox},
        {"选择框"_t, Kind::CheckBox},
        {"单选框"_t, Kind::RadioButton},
        {"组合框"_t, Kind::ComboBox},
        {"列表框"_t, Kind::ListBox},
        {"选择列表框"_t, Kind::CheckList},
        {"颜色选择器"_t, Kind::ColorPicker},
        {"通用对话框"_t, Kind::CommonDialog},
        {"树型框"_t, Kind::TreeBox},
    };
    for (const auto& [prefix, kind] : kPrefixes)
        if (name.startsWith(prefix))
            return kind;
    return Kind::None;
}

// The kind, when the control's class can carry it.
Kind KindOf(QObject* control)
{
    const Kind kind = KindByName(Text::FromQString(control->objectName()));
    auto* widget = qobject_cast<QWidget*>(control);
    switch (kind) {
        case Kind::Button:
            return qobject_cast<QAbstractButton*>(control) ? kind : Kind::None;
        case Kind::EditBox:
            return widget && (widget->inherits("QLineEdit") || widget->inherits("QPlainTextEdit") ||
                              widget->inherits("QTextEdit") || widget->inherits("QComboBox"))
                       ? kind
                       : Kind::None;
        case Kind::CheckBox:
        case Kind::RadioButton:
            return qobject_cast<QAbstractButton*>(control) ? kind : Kind::None;
        case Kind::ComboBox:
            return qobject_cast<QComboBox*>(control) ? kind : Kind::None;
        case Kind::ListBox:
        case Kind::CheckList:
            return qobject_cast<QListWidget*>(control) ? kind : Kind::None;
        case Kind::ColorPicker:
            return widget && control->metaObject()->indexOfProperty("color") >= 0 ? kind : Kind::None;
        case Kind::CommonDialog:
            return qobject_cast<CommonFileDialog*>(control) ? kind : Kind::None;
        case Kind::TreeBox:
            return qobject_cast<QTreeWidget*>(control) ? kind : Kind::None;
        case Kind::None:
            break;
    }
    return Kind::None;
}

std::vector<QObject*> ControlsInOrder(QWidget* window)
{
    std::vector<QObject*> controls;
    for (QObject* object : window->findChildren<QObject*>())
        if (qobject_cast<QWidget*>(object) || qobject_cast<CommonFileDialog*>(object))
            controls.push_back(object);
    std::stable_sort(controls.begin(), controls.end(), [](const QObject* a, const QObject* b) {
        return Text::FromQString(a->objectName()) < Text::FromQString(b->objectName());
    });
    return controls;
}

bool Contains(const std::vector<Text>& names, const Text& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Int32Bytes(int value)
{
    const auto v = static_cast<std::uint32_t>(value);
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

Text BoolText(bool value)
{
    return value ? "真"_t : "假"_t;
}

Text Decimal(long long value)
{
    return Text::FromBytes(std::to_string(value));
}

// What one walk does with each control; the walk itself decides order and skipping.
class ControlWalk {
public:
    ControlWalk(ConfigStore& store, const WindowControlsOptions& options) : store_(store), options_(options)
    {
        if (options.listText && !options.listText->empty())
            values_ = SplitText(*options.listText, kValueSeparator);
    }

    bool importing() const { return options_.listText && !options_.listText->empty(); }
    bool exporting() const { return options_.listText && options_.listText->empty(); }
    bool ValuesLeft() const { return nextValue_ < values_.size(); }

    // Handles one control; false ends the walk (an import ran out of values).
    bool Handle(QObject* control, Kind kind);

    Text Result() const
    {
        if (options_.digest)
            return ControlsDigestHex(digestInput_);
        return exporting() ? exported_ : Text();
    }

private:
    Text TakeValue() { return values_[nextValue_++]; }
    void Export(const Text& value) { exported_ += value + kValueSeparator; }
    void Contribute(const std::string& bytes) { digestInput_ += ControlsDigestHex(bytes).bytes(); }

    bool HandleCombo(QComboBox* combo);

    ConfigStore& store_;
    const WindowControlsOptions& options_;
    std::vector<Text> values_;
    std::size_t nextValue_ = 0;
    Text exported_;
    std::string digestInput_;
};

bool ControlWalk::Handle(QObject* control, Kind kind)
{
    const bool byteMode = ControlTag(control) == "字节集方式"_t;
    const bool restore = options_.restore;
    switch (kind) {
        case Kind::Button:
            if (options_.digest)
                Contribute(ControlTag(control).bytes());
            else if (exporting())
                Export(ControlTag(control));
            else if (importing())
                SetControlTag(control, TakeValue());
            else if (restore)
                LoadButtonTag(store_, control, byteMode);
            else
                SaveButtonTag(store_, control, byteMode);
            break;
        case Kind::EditBox: {
            auto* edit = static_cast<QWidget*>(control);
            if (options_.digest)
                Contribute(EditBoxText(edit).bytes());
            else if (exporting())
                Export(EditBoxText(edit));
            else if (importing())
                SetEditBoxText(edit, TakeValue());
            else if (restore)
                LoadEditBox(store_, edit, byteMode);
            else
                SaveEditBox(store_, edit, byteMode);
            break;
        }
        case Kind::CheckBox:
        case Kind::RadioButton: {
            auto* button = static_cast<QAbstractButton*>(control);
            if (options_.digest)
                Contribute(Int32Bytes(button->isChecked() ? 1 : 0));
            else if (exporting())
                Export(BoolText(button->isChecked()));
            else if (importing())
                button->setChecked(IsTrueText(TakeValue()));
            else if (restore)
                LoadCheckBox(store_, button);
            else
                SaveCheckBox(store_, button);
            break;
        }
        case Kind::ComboBox:
            return HandleCombo(static_cast<QComboBox*>(control));
        case Kind::ListBox:
        case Kind::CheckList: {
            auto* list = static_cast<QListWidget*>(control);
            const auto itemsText = kind == Kind::ListBox ? ListBoxItemsText : CheckListItemsText;
            Text items;
            if (options_.digest || exporting())
                itemsText(list, items, false);
            if (options_.digest)
                Contribute(items.bytes());
            else if (exporting())
                Export(items);
            else if (importing()) {
                Text value = TakeValue();
                itemsText(list, value, true);
            } else if (kind == Kind::ListBox)
                restore ? LoadListBoxItems(store_, list) : void(SaveListBoxItems(store_, list));
            else
                restore ? LoadCheckList(store_, list) : void(SaveCheckList(store_, list));
            break;
        }
        case Kind::ColorPicker: {
            auto* picker = static_cast<QWidget*>(control);
            const int colour = ColorToNumber(picker->property("color").value<QColor>());
            if (options_.digest)
                Contribute(Int32Bytes(colour));
            else if (exporting())
                Export(Decimal(colour));
            else if (importing())
                picker->setProperty("color", ColorFromNumber(std::atoi(TakeValue().data())));
            else if (restore)
                LoadColorPicker(store_, picker);
            else
                SaveColorPicker(store_, picker);
            break;
        }
        case Kind::CommonDialog: {
            auto* dialog = static_cast<CommonFileDialog*>(control);
            const Text name = Text::FromQString(dialog->objectName());
            if (options_.digest)
                Contribute(dialog->fileName.bytes());
            else if (exporting())
                Export(dialog->fileName);
            else if (importing())
                dialog->fileName = TakeValue();
            else if (restore)
                dialog->fileName = store_.GetText(name, dialog->fileName);
            else
                store_.SetText(name, dialog->fileName);
            break;
        }
        case Kind::TreeBox: {
            auto* tree = static_cast<QTreeWidget*>(control);
            Text items;
            if (options_.digest || exporting())
                TreeItemsText(tree, items, false);
            if (options_.digest)
                Contribute(items.bytes());
            else if (exporting())
                Export(items);
            else if (importing()) {
                Text value = TakeValue();
                TreeItemsText(tree, value, true);
            } else if (restore)
                LoadTreeData(store_, tree);
            else
                SaveTreeData(store_, tree);
            break;
        }
        case Kind::None:
            break;
    }
    return true;
}

bool ControlWalk::HandleCombo(QComboBox* combo)
{
    const bool selectionOnly = !combo->isEditable();
    if (options_.digest) {
        Text items;
        ComboItemsText(combo, items, false);
        Contribute(Int32Bytes(combo->currentIndex()) + Text::FromQString(combo->currentText()).bytes() +
                   items.bytes());
        return true;
    }
    if (exporting()) {
        Export(selectionOnly ? Decimal(combo->currentIndex()) : Text::FromQString(combo->currentText()));
        if (options_.withComboItems) {
            Text items;
            Export(ComboItemsText(combo, items, false));
        }
        return true;
    }

    // The items go in first, so that a selection restored or imported with them finds its item.
    if (importing()) {
        const Text value = TakeValue();
        if (options_.withComboItems) {
            if (!ValuesLeft())
                return false;
            Text items = TakeValue();
            ComboItemsText(combo, items, true);
        }
        if (selectionOnly)
            combo->setCurrentIndex(std::atoi(value.data()));
        else
            combo->setEditText(value.toQString());
        return true;
    }
    if (options_.restore) {
        if (options_.withComboItems) {
            // Rebuilding the items drops the selection; it is the default of the load below.
            const int index = combo->currentIndex();
            const QString text = combo->currentText();
            LoadComboItems(store_, combo);
            if (selectionOnly)
                combo->setCurrentIndex(index < combo->count() ? index : -1);
            else
                combo->setEditText(text);
        }
        selectionOnly ? LoadComboIndex(store_, combo) : LoadComboText(store_, combo);
    } else {
        selectionOnly ? SaveComboIndex(store_, combo) : SaveComboText(store_, combo);
        if (options_.withComboItems)
            SaveComboItems(store_, combo);
    }
    return true;
}

}  // namespace

Text ControlsDigestHex(const std::string& bytes)
{
    if (bytes.empty())
        return Text();
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                            static_cast<uInt>(bytes.size()));
    char hex[16];
    std::snprintf(hex, sizeof hex, "%lX", static_cast<unsigned long>(crc));
    return Text::FromBytes(hex);
}

Text PersistWindowControls(ConfigStore& store, QWidget* window, const WindowControlsOptions& options)
{
    if (!options.section.empty() && !options.digest)
        store.SetSection(options.section);
    std::vector<QPointer<QObject>> controls;
    for (QObject* control : options.controls ? *options.controls : ControlsInOrder(window))
        controls.emplace_back(control);

    ControlWalk walk(store, options);
    if (walk.importing() && !walk.ValuesLeft())
        return Text();
    for (const QPointer<QObject>& control : controls) {
        ProcessPendingEvents();
        if (!control)
            continue;  // closed while events were processed
        const Text name = Text::FromQString(control->objectName());
        if (name.empty())
            continue;
        if (options.includeNames ? !Contains(*options.includeNames, name)
                                 : Contains(options.excludeNames, name))
            continue;
        const Kind kind = KindOf(control);
        if (kind == Kind::None || ControlTag(control) == "禁止保存"_t)
            continue;
        if (ParentInList(control, options.excludeParents) || ParentNotInList(control, options.allowedParents))
            continue;
        if (walk.importing() && !walk.ValuesLeft())
            break;
        if (!walk.Handle(control, kind))
            break;
    }
    return walk.Result();
}
