// Section 面板框: the function panel's menu checks and toolbar options, one record with its keys
// in the stored order. Menu checks are keyed by the captions their items had when the section was
// first written.

#include "core/config/ConfigStore.h"
#include "core/config/SettingsSection.h"
#include "panels/ui/FunctionPanel.h"
#include "ui_FunctionPanel.h"

#include <string>

namespace {

struct PanelBarSettings {
    bool autoPreview = false;       // 自动预览
    bool autoPreview20 = false;     // 自动预览 20 条
    bool autoPreviewCount = false;  // 指定自动预览数..
    Text previewCount;              // the chosen count; empty for none
    bool mainName = false;          // the name scope: 主名, 副名 or 全名
    bool extension = false;
    bool fullName = false;
    bool legalNames = false;    // 非法文件名转为合法
    bool moveToFolder = false;  // 转移
    Text targetFolder;          // 转移目录
    bool delimiters = false;    // 元符
    bool schemes = false;       // 方案
};

SettingsSection<PanelBarSettings> PanelBarSection()
{
    using S = PanelBarSettings;
    return {"面板框",
            {
                {"自动预览", &S::autoPreview},
                {"自动预览 20 条", &S::autoPreview20},
                {"指定自动预览数..", &S::autoPreviewCount},
                {"指定预览数", &S::previewCount},
                {"主名", &S::mainName},
                {"副名", &S::extension},
                {"全名", &S::fullName},
                {"非法文件名转为合法", &S::legalNames},
                {"转移", &S::moveToFolder},
                {"转移目录", &S::targetFolder},
                {"启用元符", &S::delimiters},
                {"显示方案", &S::schemes},
            }};
}

// The bar's checks and target folder as the panel shows them now.
PanelBarSettings ShownPanelBar(const Ui::FunctionPanel& ui, const Text& targetFolder)
{
    PanelBarSettings shown;
    shown.autoPreview = ui.自动预览->isChecked();
    shown.autoPreview20 = ui.自动预览20条->isChecked();
    shown.autoPreviewCount = ui.指定自动预览数->isChecked();
    shown.mainName = ui.主名->isChecked();
    shown.extension = ui.副名->isChecked();
    shown.fullName = ui.全名->isChecked();
    shown.legalNames = ui.非法文件名转为合法->isChecked();
    shown.moveToFolder = ui.动作转移->isChecked();
    shown.targetFolder = targetFolder;
    shown.delimiters = ui.动作元符->isChecked();
    shown.schemes = ui.动作方案->isChecked();
    return shown;
}

}  // namespace

void FunctionPanel::LoadPanelSettings()
{
    PanelBarSettings stored =
        ShownPanelBar(*ui, TargetFolderCaption());  // what a key missing from the ini leaves
    PanelBarSection().Load(*context_.store, stored);

    ui->自动预览->setChecked(stored.autoPreview);
    ui->自动预览20条->setChecked(stored.autoPreview20);
    ui->指定自动预览数->setChecked(stored.autoPreviewCount);
    // A stored limit gets the check a typed one gets: "", "0" or "abc" would preview every row on
    // every keystroke. It is dropped, and a custom limit that was chosen gives way to 20.
    const std::optional<int> count = PreviewCount(stored.previewCount);
    previewCount_ = count.value_or(0);
    if (!count && !ui->自动预览20条->isChecked())
        CheckAutoPreview20();
    ui->主名->setChecked(stored.mainName);
    ui->副名->setChecked(stored.extension);
    ui->全名->setChecked(stored.fullName);
    ui->非法文件名转为合法->setChecked(stored.legalNames);
    ui->动作转移->setChecked(stored.moveToFolder);
    SetTargetFolder(stored.targetFolder);
    ui->动作元符->setChecked(stored.delimiters);
    ui->动作方案->setChecked(stored.schemes);
    // The name part's button caption follows the checked item.
    ChooseNameScope(ui->主名->isChecked() ? 1 : ui->副名->isChecked() ? 2 : 3);
}

void FunctionPanel::SavePanelSettings()
{
    PanelBarSettings shown = ShownPanelBar(*ui, TargetFolderCaption());
    shown.previewCount = previewCount_ > 0 ? Text::FromBytes(std::to_string(previewCount_)) : Text();
    PanelBarSection().Save(*context_.store, shown);
}
