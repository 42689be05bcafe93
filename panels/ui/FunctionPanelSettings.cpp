// Section 面板框: the function panel's menu checks and toolbar options, in the stored order.

#include "core/config/ConfigStore.h"
#include "core/ui/ControlSettings.h"
#include "panels/ui/FunctionPanel.h"
#include "ui_FunctionPanel.h"

#include <string>

namespace {

Text PanelSection()
{
    return "面板框"_t;
}

}  // namespace

void FunctionPanel::LoadPanelSettings()
{
    ConfigStore& store = *context_.store;
    store.SetSection(PanelSection());
    LoadMenuCheck(store, ui->自动预览);
    LoadMenuCheck(store, ui->自动预览20条);
    LoadMenuCheck(store, ui->指定自动预览数);
    // A stored limit gets the check a typed one gets: "", "0" or "abc" would preview every row on
    // every keystroke. It is dropped, and a custom limit that was chosen gives way to 20.
    const std::optional<int> count = PreviewCount(store.GetText("指定预览数"_t));
    previewCount_ = count.value_or(0);
    if (!count && !ui->自动预览20条->isChecked())
        CheckAutoPreview20();
    for (QAction* item : {ui->主名, ui->副名, ui->全名, ui->非法文件名转为合法})
        LoadMenuCheck(store, item);
    ui->动作转移->setChecked(store.GetBool("转移"_t, ui->动作转移->isChecked()));
    SetTargetFolder(store.GetText("转移目录"_t, TargetFolderCaption()));
    ui->动作元符->setChecked(store.GetBool("启用元符"_t, ui->动作元符->isChecked()));
    ui->动作方案->setChecked(store.GetBool("显示方案"_t, ui->动作方案->isChecked()));
    // The name part's button caption follows the checked item.
    ChooseNameScope(ui->主名->isChecked() ? 1 : ui->副名->isChecked() ? 2 : 3);
}

void FunctionPanel::SavePanelSettings()
{
    ConfigStore& store = *context_.store;
    store.SetSection(PanelSection());
    SaveMenuCheck(store, ui->自动预览);
    SaveMenuCheck(store, ui->自动预览20条);
    SaveMenuCheck(store, ui->指定自动预览数);
    store.SetText("指定预览数"_t,
                  previewCount_ > 0 ? Text::FromBytes(std::to_string(previewCount_)) : Text());
    for (const QAction* item : {ui->主名, ui->副名, ui->全名, ui->非法文件名转为合法})
        SaveMenuCheck(store, item);
    store.SetBool("转移"_t, ui->动作转移->isChecked());
    store.SetText("转移目录"_t, TargetFolderCaption());
    store.SetBool("启用元符"_t, ui->动作元符->isChecked());
    store.SetBool("显示方案"_t, ui->动作方案->isChecked());
}
