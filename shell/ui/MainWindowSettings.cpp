// MainWindowSettings: everything the main window remembers between runs, in seven sections of
// the configuration store plus the window placement. Menu checks are stored under their
// captions as the form spells them; a missing key leaves the form's state.

#include "browser/list/FileListModel.h"
#include "browser/list/FilterHistory.h"
#include "browser/list/ListLoader.h"
#include "core/config/ConfigStore.h"
#include "core/text/TextReaders.h"
#include "core/text/TextSplit.h"
#include "core/ui/ControlItems.h"
#include "core/ui/ControlSettings.h"
#include "core/ui/WindowGeometry.h"
#include "naming/store/ReferenceDelimiters.h"
#include "shell/FunctionTreeItems.h"
#include "shell/ui/MainWindow.h"
#include "tags/TagEngine.h"
#include "ui_MainWindow.h"

#include <QTreeWidget>

namespace {

void SaveChecks(ConfigStore& store, std::initializer_list<const QAction*> items)
{
    for (const QAction* item : items)
        SaveMenuCheck(store, item);
}

void LoadChecks(ConfigStore& store, std::initializer_list<QAction*> items)
{
    for (QAction* item : items)
        LoadMenuCheck(store, item);
}

const Text kHistoryJoin = Text("[/n]");
constexpr int kHistoryLoaded = 30;

}  // namespace

void MainWindow::MainWindowSettings(bool save)
{
    if (save)
        SaveSettingsSections();
    else
        LoadSettingsSections();
}

void MainWindow::SaveSettingsSections()
{
    ConfigStore& s = store_;
    s.SetSection(DisplaySection());
    SaveChecks(s, {ui->工具栏, ui->批量任务区, ui->预览列, ui->大小列, ui->类型列, ui->属性列, ui->创建列,
                   ui->修改列, ui->访问列, ui->图标32, ui->图标24, ui->图标16});
    s.SetSection(SettingsSection());
    SaveChecks(s, {ui->选择即读入, ui->打开, ui->右键发送到});
    // The search range of section 导入导出及其他 is written by the path-list commands alone.
    SaveDelimiters(s);
    s.SetSection(ImportSection());
    SaveChecks(s, {ui->搜索子目录, ui->显示未找到列表});
    SaveViewerTypes(s, texts_);
    s.SetSection(PreviewSection());
    SaveChecks(s, {ui->顺序ID3v1, ui->顺序ID3v2, ui->顺序Apev2, ui->顺序ID3v2先, ui->顺序ID3v1先,
                   ui->顺序ID3先, ui->顺序Apev2先, ui->流派中英文, ui->流派中文, ui->流派English});
    SaveFilterSection();
    SaveLayoutSection();
    SaveWindowGeometry(s, this, MainWindowPlacementName());
}

void MainWindow::LoadSettingsSections()
{
    ConfigStore& s = store_;
    s.SetSection(DisplaySection());
    LoadChecks(s, {ui->工具栏, ui->批量任务区});
    ui->按钮批处->setChecked(ui->批量任务区->isChecked());
    LoadChecks(s, {ui->预览列, ui->大小列, ui->类型列, ui->属性列, ui->创建列, ui->修改列, ui->访问列});
    const QAction* columnItems[] = {ui->预览列, ui->大小列, ui->类型列, ui->属性列,
                                    ui->创建列, ui->修改列, ui->访问列};
    for (int i = 0; i < 7; ++i)
        ui->列表框->setColumnHidden(i + 1, !columnItems[i]->isChecked());
    LoadChecks(s, {ui->图标32, ui->图标24, ui->图标16});
    ListImageList();

    s.SetSection(SettingsSection());
    LoadChecks(s, {ui->选择即读入, ui->打开});
    ui->读子列表->setChecked(!ui->打开->isChecked());
    LoadChecks(s, {ui->右键发送到});
    UpdateSendToShortcut();

    LoadDelimiters(s);
    s.SetSection(ImportSection());
    LoadChecks(s, {ui->搜索子目录, ui->显示未找到列表});
    LoadViewerTypes(s, texts_);
    SetCurrentMainTexts(texts_);
    SetWebPageTypes(texts_.webTypes);

    s.SetSection(PreviewSection());
    LoadChecks(s, {ui->顺序ID3v1, ui->顺序ID3v2, ui->顺序Apev2, ui->顺序ID3v2先, ui->顺序ID3v1先,
                   ui->顺序ID3先, ui->顺序Apev2先, ui->流派中英文, ui->流派中文, ui->流派English});
    TagEngineObject().LoadGenreNames(GenreLanguage());

    LoadFilterSection();
    LoadLayoutSection();
    // A first start (no stored size) fills the screen's free area, so the status bar shows on a
    // small screen; a stored place from a larger screen is brought inside this one. Either is
    // done again once the window is framed (showEvent).
    s.SetSection((MainWindowPlacementName().empty() ? "主界面"_t : MainWindowPlacementName()) + ".尺寸"_t);
    const bool placeStored = s.GetNumber("宽度"_t, -1) >= 0;
    LoadWindowGeometry(s, this, MainWindowPlacementName());
    const QRect stored = geometry();
    FitWindowToScreen(this, !placeStored);
    screenFit_ = {};
    if (!placeStored || geometry() != stored)
        screenFit_ = {size(), !placeStored};
    ApplyFilterEngineChoice(false);
}

void MainWindow::SaveFilterSection()
{
    ConfigStore& s = store_;
    s.SetSection(FilterSection());
    SaveChecks(
        s, {ui->遍历子目录, ui->忽略目录输入, ui->忽略文件输入, ui->忽略大小写, ui->完全匹配, ui->反向匹配});
    s.SetNumber("主引擎索引"_t, ui->组合框过滤->currentIndex());
    s.SetText("过滤文本"_t, Text::FromQString(ui->编辑框过滤->currentText()));
    // The box ends with "--------" and "清空全部", which are not history.
    Text history;
    for (int i = 0; i < ui->编辑框过滤->count() - 2; ++i) {
        if (i > 0)
            history += kHistoryJoin;
        history += Text::FromQString(ui->编辑框过滤->itemText(i));
    }
    s.SetText("过滤文本历史"_t, history);
}

void MainWindow::LoadFilterSection()
{
    ConfigStore& s = store_;
    s.SetSection(FilterSection());
    LoadChecks(
        s, {ui->遍历子目录, ui->忽略目录输入, ui->忽略文件输入, ui->忽略大小写, ui->完全匹配, ui->反向匹配});
    ui->组合框过滤->setCurrentIndex(
        static_cast<int>(s.GetNumber("主引擎索引"_t, ui->组合框过滤->currentIndex())));
    std::vector<Text> pieces =
        SplitText(s.GetText("过滤文本历史"_t, FilterHistory::DefaultStoredText()), kHistoryJoin);
    if (pieces.size() > kHistoryLoaded)
        pieces.resize(kHistoryLoaded);
    Text kept;
    for (size_t i = 0; i < pieces.size(); ++i)
        kept += (i ? kHistoryJoin : Text()) + pieces[i];
    const Text filterText = s.GetText("过滤文本"_t, Text::FromQString(ui->编辑框过滤->currentText()));
    loader_->FilterTexts().Restore(kept);  // refills the box through Changed
    ui->编辑框过滤->setEditText(filterText.toQString());
}

void MainWindow::SaveLayoutSection()
{
    ConfigStore& s = store_;
    s.SetSection(LayoutSection());
    s.SetText("伸缩钮左"_t, ControlTag(ui->伸缩钮左));
    s.SetNumber("目录树宽度"_t, tree_.window->width());
    s.SetNumber("功能树宽度"_t, ui->功能树->width());
    // The layout's own value: the splitter sits 2 pixels right of where the filter area begins,
    // so measuring it back would narrow the area by 2 pixels on every start.
    s.SetNumber("区1.右边宽"_t, layout_.filterWidth);
    s.SetNumber("功能树现行项"_t, CurrentFunctionItem());
}

void MainWindow::LoadLayoutSection()
{
    ConfigStore& s = store_;
    s.SetSection(LayoutSection());
    SetControlTag(ui->伸缩钮左, s.GetText("伸缩钮左"_t, ControlTag(ui->伸缩钮左)));
    tree_.window->resize(static_cast<int>(s.GetNumber("目录树宽度"_t, tree_.window->width())),
                         tree_.window->height());
    ui->功能树->resize(static_cast<int>(s.GetNumber("功能树宽度"_t, ui->功能树->width())),
                       ui->功能树->height());
    layout_.filterWidth = static_cast<int>(s.GetNumber("区1.右边宽"_t, 300));
    int item = static_cast<int>(s.GetNumber("功能树现行项"_t, CurrentFunctionItem()));
    if (item < 0 || item >= kFunctionTreeItemCount)
        item = kDefaultFunctionTreeItem;
    SetCurrentFunctionItem(item);
    if (ui->批量任务区->isChecked()) {
        ui->功能树->scrollToItem(ui->功能树->currentItem());
        ShowColumnPanel();
    }
}
