// Every control of every column's panel asks for an automatic preview when it changes, and the
// change shows in the panel's settings text. A control that a panel's constructor leaves unwired
// (TriggerOnChange and its kin, panels/ui/ColumnPanel.h) previews nothing, and fails here with
// its column and name. The panels whose controls the user sets without a preview (the columns
// whose runs read their controls directly, and the single controls below) are named in one
// table; a control named there that does preview fails too, so the table stays true.
//
// A check box or radio button is clicked where it is enabled (its clicked and toggled handlers
// both run) and set where it is not; a held text (a button's dialog) is not changed here.

#include "PanelTestSupport.h"

#include "panels/ColumnRegistry.h"
#include "panels/SettingsText.h"
#include "panels/ui/ColumnPanels.h"
#include "panels/ui/WidgetControls.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QSignalSpy>
#include <QTabWidget>

#include <set>
#include <string>

namespace {

// Panels none of whose controls start an automatic preview.
const std::set<std::string> kPanelsWithoutPreview = {"TextContent",  "FileTime", "Attribute", "Cipher",
                                                     "PathTransfer", "Split",    "Merge"};

// Single controls that start none, as "stem: control".
const std::set<std::string> kControlsWithoutPreview = {
    // the two edit boxes of 去字符
    "Strip: 编辑框字符集", "Strip: 编辑框代码集",
    // switching pages only enables the page's controls
    "TagEdit: 选择夹",
    // no handler; the watermark's switches only enable its controls; its font and colours come
    // from the font dialog and the colour pickers
    "Image: 组合框截取方位", "Image: 组合框水印方位", "Image: 编辑框水印图像", "Image: 编辑框水印文字",
    "Image: 选择框删除", "Image: 选择框支持撤销", "Image: 选择框插入水印", "Image: 组合框水印类型",
    "Image: 水印字体名", "Image: 水印字号", "Image: 水印粗体", "Image: 水印斜体", "Image: 水印下划线",
    "Image: 水印删除线", "Image: 水印字色值", "Image: 水印底色值", "Image: 水印透明色值",
    // no handler, or the enabling rules only
    "Download: 编辑框文件夹", "Download: 编辑框毫秒", "Download: 选择框延迟"};

// How many choices a combo box or page control offers (0 for another kind).
int ChoiceCount(QWidget* control)
{
    if (const auto* combo = qobject_cast<QComboBox*>(control))
        return combo->count();
    if (const auto* pages = qobject_cast<QTabWidget*>(control))
        return pages->count();
    return 0;
}

// Gives the field's control another value of the field's form, by a click or through the
// control's own setter (so its own change signals fire). Returns what was done, or nothing when the control
// cannot change that way.
std::string ChangeField(QWidget* panel, const SettingsField& field)
{
    WidgetSettingsControls controls(panel);
    const Text& name = field.control;
    switch (field.form) {
        case FieldForm::Check:
        case FieldForm::Radio:
        case FieldForm::RadioOfPair:
            // A checked radio button of a group cannot be clicked off: it is set, as a disabled one.
            if (auto* button = panel->findChild<QAbstractButton*>(name.toQString());
                button && button->isEnabled() && !(button->isChecked() && button->autoExclusive())) {
                button->click();
                return "clicked";
            }
            controls.SetChecked(name, !controls.Checked(name));
            return "set";
        case FieldForm::ComboIndex:
        case FieldForm::ComboIndexWhole:
        case FieldForm::Page: {
            const int count = ChoiceCount(panel->findChild<QWidget*>(name.toQString()));
            if (count < 2)
                return {};
            const int index = controls.Index(name);
            controls.SetIndex(name, index == count - 1 ? 0 : index + 1);
            return "another choice";
        }
        case FieldForm::ComboText:
        case FieldForm::Edit:
        case FieldForm::EditLines:
        case FieldForm::EditNoBreaks:
            controls.SetText(name, controls.TextOf(name) + "甲"_t);
            return "text added";
        case FieldForm::EditWholeNumber:
            controls.SetText(name, controls.TextOf(name) == Text("7") ? Text("8") : Text("7"));
            return "another number";
        case FieldForm::CheckList: {
            std::vector<bool> checks = controls.ItemChecks(name);
            if (checks.empty())
                return {};
            checks.front() = !checks.front();
            controls.SetItemChecks(name, checks);
            return "first item ticked the other way";
        }
        case FieldForm::DateTime: {
            const std::optional<QDateTime> when = DateTimeFromField(controls.TextOf(name));
            const QDateTime from = when ? *when : QDateTime(QDate(2020, 1, 1), QTime(8, 0));
            controls.SetText(name, DateTimeField(from.addDays(1)));
            return "a day later";
        }
        case FieldForm::HeldLines:
            return {};  // a button's held text changes in its dialog only
    }
    return {};
}

}  // namespace

TEST(WiredControls, ChangingItAsksForAPreviewAndChangesTheSettingsText)
{
    MemoryPanels panels;
    for (const ColumnInfo& info : AllColumns()) {
        ColumnPanel* panel = panels.Create(info.column);
        const PanelFieldList* list = FieldListOf(info.column);
        if (!panel || !list)
            continue;
        // Each control is changed from the panel's fresh state, so that no rule between controls
        // (at least one tag version stays ticked) undoes a change.
        const Text fresh = panel->GatherSettings();
        for (const SettingsField& field : list->fields) {
            panel->ApplySettings(fresh);
            const Text before = panel->GatherSettings();
            QSignalSpy previews(panel, &ColumnPanel::AutoPreviewWanted);
            const std::string change = ChangeField(panel, field);
            const std::string where = info.stem + std::string(": ") + field.control.ToUtf8();
            if (change.empty()) {
                // Only a held text changes elsewhere (its button's dialog).
                if (field.form != FieldForm::HeldLines)
                    ADD_FAILURE() << where << " offers nothing else to choose";
                continue;
            }
            const bool previewExpected =
                !kPanelsWithoutPreview.contains(info.stem) && !kControlsWithoutPreview.contains(where);
            if (previewExpected)
                EXPECT_GE(previews.count(), 1)
                    << where << " (" << change << ") asks for no automatic preview";
            else
                EXPECT_EQ(previews.count(), 0)
                    << where << " (" << change << ") asks for a preview but is listed as asking for none";
            EXPECT_NE(panel->GatherSettings(), before)
                << where << " (" << change << ") leaves the settings text";
        }
    }
}
