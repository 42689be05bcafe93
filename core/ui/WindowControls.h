#pragma once
// Saving, restoring, exporting, importing and fingerprinting every control of a window, each by
// the kind its name announces.
//
// Which controls: every descendant of the window (widgets, and CommonFileDialog objects) whose
// object name starts with a kind word, tested in this order: "按钮" button, "编辑框" edit box,
// "选择框" check box, "单选框" radio button, "组合框" combo box, "列表框" list box, "选择列表框"
// check list box, "颜色选择器" colour picker, "通用对话框" common dialog, "树型框" tree box.
// A control whose Qt class does not fit its kind word is skipped, and so is one whose tag is
// "禁止保存".
//
// Order: controls are walked in the byte order of their names (GB18030, as Text compares), so
// the order of values in an exported text depends only on the names, not on how the form nests
// or creates its widgets; controls of the same name keep Qt's creation order.
//
// Per kind (the single-control operations of ControlSettings.h, and the value used by export,
// import and the fingerprint):
//   button          tag ("字节集方式" tag: byte value)      value: the tag
//   edit box        content (byte value likewise)           value: the content
//   check box       tick                                    value: "真" / "假"
//   radio button    tick                                    value: "真" / "假"
//   combo box       not editable: current index; editable: edit text; with withComboItems also
//                   its items afterwards (a second value, combo form)
//   list box        items (list form); check list box: items and ticks (check list form)
//   colour picker   colour, as a decimal number
//   common dialog   the file name last chosen, as text under its name
//   tree box        items (tree form)

#include "core/text/Text.h"

#include <optional>
#include <vector>

class ConfigStore;
class QObject;
class QWidget;

struct WindowControlsOptions {
    bool restore = false;  // load every control; false saves
    Text section;          // selected first when not empty (not in digest mode)
    // The controls to walk, when the caller has them already; otherwise the window's.
    std::optional<std::vector<QObject*>> controls;
    std::vector<Text> excludeNames;
    std::vector<const QObject*> excludeParents;  // skip controls whose direct parent is one of these
    bool withComboItems = false;
    std::optional<std::vector<Text>> includeNames;  // only these names; excludeNames is then ignored
    std::vector<const QObject*> allowedParents;     // when not empty, skip controls whose parent is not in it
    bool digest = false;                            // fingerprint instead of saving or restoring
    // List mode: an empty text exports the values; a non-empty one imports them. Each value is
    // followed by "┊*┊" in the exported text; values are written unchanged.
    std::optional<Text> listText;
};

// Result: the fingerprint in digest mode, the exported text in export mode, else "". An import
// stops at the first control without a value left.
Text PersistWindowControls(ConfigStore& store, QWidget* window, const WindowControlsOptions& options = {});

// CRC-32 (zlib's) of the bytes as upper-case hexadecimal without leading zeros; "" for none.
Text ControlsDigestHex(const std::string& bytes);
