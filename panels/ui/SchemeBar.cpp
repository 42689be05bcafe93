#include "panels/ui/SchemeBar.h"

#include "core/services/Messages.h"
#include "core/services/Threads.h"
#include "core/ui/KeyState.h"
#include "panels/ui/ColumnPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

SchemeBar::SchemeBar(QLineEdit* nameBox, QComboBox* schemeBox, ColumnSchemeLists& lists, QObject* parent)
    : QObject(parent), nameBox_(nameBox), schemeBox_(schemeBox), lists_(lists)
{
    connect(schemeBox_, &QComboBox::activated, this, &SchemeBar::Choose);
}

void SchemeBar::ShowColumn(ColumnPanel* panel)
{
    panel_ = panel;
    current_ = panel ? lists_.Slot(panel->Column()) : SchemeList();
    Fill();
}

void SchemeBar::Fill()
{
    const QSignalBlocker blocker(schemeBox_);
    schemeBox_->clear();
    for (const SchemeEntry& entry : current_)
        schemeBox_->addItem(entry.name.toQString());
    const int index = panel_ ? panel_->SchemeIndex() : 0;
    schemeBox_->setCurrentIndex(index >= 0 && index < schemeBox_->count() ? index : -1);
    nameBox_->setText(schemeBox_->currentText());
}

void SchemeBar::Store()
{
    if (panel_)
        lists_.Slot(panel_->Column()) = current_;
}

void SchemeBar::Add()
{
    if (!panel_)
        return;
    const Text name = Text::FromQString(nameBox_->text());
    if (name.empty()) {
        ShowMessage("新建方案前，请先输入方案名称！"_t);
        return;
    }
    current_.push_back({name, panel_->GatherSettings()});
    const QSignalBlocker blocker(schemeBox_);
    schemeBox_->addItem(name.toQString());
    schemeBox_->setCurrentIndex(schemeBox_->count() - 1);
    ShowStatus("增加了一个新方案！"_t);
    Store();
}

void SchemeBar::Modify()
{
    if (!panel_)
        return;
    const Text name = Text::FromQString(nameBox_->text());
    if (name.empty()) {
        ShowMessage("修改方案时，方案名称不能为空！请先输入方案名称！"_t);
        return;
    }
    const int index = schemeBox_->currentIndex();
    if (index < 0 || static_cast<size_t>(index) >= current_.size()) {
        ShowMessage("请先选择一个方案为当前方案，这样才能修改该方案！"_t);
        return;
    }
    current_[static_cast<size_t>(index)] = {name, panel_->GatherSettings()};
    schemeBox_->setItemText(index, name.toQString());
    ShowStatus("已修改当前方案！"_t);
    Store();
}

void SchemeBar::Delete()
{
    if (!panel_)
        return;
    const int index = schemeBox_->currentIndex();
    if (index < 0 || static_cast<size_t>(index) >= current_.size()) {
        ShowMessage("请先选择一个方案为当前方案，这样才能删除该方案！"_t);
        return;
    }
    const Text question =
        "确定要删除当前方案【"_t + Text::FromQString(schemeBox_->itemText(index)) + "】吗？"_t;
    if (ShowMessage(question, kButtonsOkCancel) != kButtonOk)
        return;
    current_.erase(current_.begin() + index);
    const QSignalBlocker blocker(schemeBox_);
    schemeBox_->removeItem(index);
    ShowStatus("已删除当前方案！"_t);
    Store();
}

void SchemeBar::Clear()
{
    if (!panel_)
        return;
    if (ShowMessage("确定要清空全部方案吗？"_t, kButtonsOkCancel) != kButtonOk)
        return;
    current_.clear();
    const QSignalBlocker blocker(schemeBox_);
    schemeBox_->clear();
    ShowStatus("清空当前方案完毕！"_t);
    Store();
}

void SchemeBar::Choose(int index)
{
    if (!panel_ || index < 0 || static_cast<size_t>(index) >= current_.size())
        return;
    panel_->SetSchemeIndex(index);
    const SchemeEntry entry = current_[static_cast<size_t>(index)];
    nameBox_->setText(entry.name.toQString());
    // Choosing with Ctrl held only takes the name over (to rename the scheme). Pending events
    // are processed first so that a key release still in the queue counts.
    ProcessPendingEvents();
    if (IsKeyDown(kVirtualKeyControl))
        return;
    panel_->ApplySettings(entry.settings);
}
