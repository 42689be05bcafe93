#include "shell/ui/controllers/SettingsController.h"

#include "batch/run/BatchServices.h"
#include "browser/list/FilterHistory.h"
#include "browser/list/ListLoader.h"
#include "core/config/ConfigStore.h"
#include "core/text/EncodedTextReaders.h"
#include "core/text/TextSplit.h"
#include "core/ui/ControlItems.h"
#include "core/ui/WindowGeometry.h"
#include "naming/store/ReferenceDelimiters.h"
#include "shell/FunctionTreeItems.h"
#include "shell/MainTexts.h"
#include "shell/settings/MainWindowSections.h"
#include "shell/ui/controllers/BatchAreaController.h"
#include "shell/ui/controllers/LayoutController.h"
#include "shell/ui/controllers/ListFilterController.h"
#include "shell/ui/controllers/MenuController.h"
#include "shell/ui/controllers/TreePaneController.h"
#include "tags/TagEngine.h"
#include "ui_MainWindow.h"

#include <QTreeWidget>

namespace {

// A menu item and the record field its check is kept in.
template <typename Record>
struct CheckField {
    QAction* item;
    bool Record::*field;
};

template <typename Record>
Record ChecksToRecord(const std::vector<CheckField<Record>>& checks)
{
    Record record;
    for (const CheckField<Record>& check : checks)
        record.*check.field = check.item->isChecked();
    return record;
}

// In the table's order, as the items have always been set.
template <typename Record>
void RecordToChecks(const Record& record, const std::vector<CheckField<Record>>& checks)
{
    for (const CheckField<Record>& check : checks)
        check.item->setChecked(record.*check.field);
}

std::vector<CheckField<DisplaySettings>> DisplayChecks(const Ui::MainWindow& ui)
{
    using S = DisplaySettings;
    return {
        {ui.工具栏, &S::toolbar},       {ui.批量任务区, &S::batchArea},  {ui.预览列, &S::previewColumn},
        {ui.大小列, &S::sizeColumn},    {ui.类型列, &S::typeColumn},     {ui.属性列, &S::attributesColumn},
        {ui.创建列, &S::createdColumn}, {ui.修改列, &S::modifiedColumn}, {ui.访问列, &S::accessedColumn},
        {ui.图标32, &S::icons32},       {ui.图标24, &S::icons24},        {ui.图标16, &S::icons16}};
}

std::vector<CheckField<BrowseSettings>> BrowseChecks(const Ui::MainWindow& ui)
{
    using S = BrowseSettings;
    return {{ui.选择即读入, &S::loadOnSelect}, {ui.打开, &S::openItems}, {ui.右键发送到, &S::sendToEntry}};
}

std::vector<CheckField<NameSearchChecks>> NameSearchCheckItems(const Ui::MainWindow& ui)
{
    using S = NameSearchChecks;
    return {{ui.搜索子目录, &S::searchSubfolders}, {ui.显示未找到列表, &S::showNotFoundList}};
}

std::vector<CheckField<TagReadSettings>> TagReadChecks(const Ui::MainWindow& ui)
{
    using S = TagReadSettings;
    return {{ui.顺序ID3v1, &S::id3v1Only},    {ui.顺序ID3v2, &S::id3v2Only},
            {ui.顺序Apev2, &S::apev2Only},    {ui.顺序ID3v2先, &S::id3v2First},
            {ui.顺序ID3v1先, &S::id3v1First}, {ui.顺序ID3先, &S::id3First},
            {ui.顺序Apev2先, &S::apev2First}, {ui.流派中英文, &S::genreBoth},
            {ui.流派中文, &S::genreChinese},  {ui.流派English, &S::genreEnglish}};
}

std::vector<CheckField<FilterBoxSettings>> FilterChecks(const Ui::MainWindow& ui)
{
    using S = FilterBoxSettings;
    return {{ui.遍历子目录, &S::subfolders},        {ui.忽略目录输入, &S::ignoreFolderInput},
            {ui.忽略文件输入, &S::ignoreFileInput}, {ui.忽略大小写, &S::ignoreCase},
            {ui.完全匹配, &S::wholeMatch},          {ui.反向匹配, &S::invertMatch}};
}

const Text kHistoryJoin = Text("[/n]");
constexpr int kHistoryLoaded = 30;

}  // namespace

SettingsController::SettingsController(Ui::MainWindow& form, ConfigStore& store, BatchServices& services,
                                       SettingsParts parts, QWidget* window)
    : ui_(form), store_(store), services_(services), parts_(parts), window_(window)
{
}

void SettingsController::Save()
{
    DisplaySettingsSection().Save(store_, ChecksToRecord(DisplayChecks(ui_)));
    BrowseSettingsSection().Save(store_, ChecksToRecord(BrowseChecks(ui_)));
    // The search range of section 导入导出及其他 is written by the path-list commands alone.
    SaveDelimiters(store_);
    NameSearchChecksSection().Save(store_, ChecksToRecord(NameSearchCheckItems(ui_)));
    SaveViewerTypes(store_, parts_.menus.Texts());
    TagReadSettingsSection().Save(store_, ChecksToRecord(TagReadChecks(ui_)));
    SaveFilterSection();
    SaveLayoutSection();
    SaveWindowGeometry(store_, window_, MainWindowPlacementName());
}

void SettingsController::Load()
{
    const auto displayChecks = DisplayChecks(ui_);
    DisplaySettings display = ChecksToRecord(displayChecks);
    DisplaySettingsSection().Load(store_, display);
    RecordToChecks(display, displayChecks);
    ui_.按钮批处->setChecked(display.batchArea);
    const bool columnShown[] = {display.previewColumn,    display.sizeColumn,    display.typeColumn,
                                display.attributesColumn, display.createdColumn, display.modifiedColumn,
                                display.accessedColumn};
    for (int i = 0; i < 7; ++i)
        ui_.列表框->setColumnHidden(i + 1, !columnShown[i]);
    parts_.menus.ListImageList();

    const auto browseChecks = BrowseChecks(ui_);
    BrowseSettings browse = ChecksToRecord(browseChecks);
    BrowseSettingsSection().Load(store_, browse);
    RecordToChecks(browse, browseChecks);
    ui_.读子列表->setChecked(!ui_.打开->isChecked());
    parts_.menus.UpdateSendToShortcut();

    LoadDelimiters(store_);
    const auto nameSearchChecks = NameSearchCheckItems(ui_);
    NameSearchChecks nameSearch = ChecksToRecord(nameSearchChecks);
    NameSearchChecksSection().Load(store_, nameSearch);
    RecordToChecks(nameSearch, nameSearchChecks);
    MainTexts& texts = parts_.menus.Texts();
    LoadViewerTypes(store_, texts);
    SetCurrentMainTexts(texts);
    SetWebPageTypes(texts.webTypes);

    const auto tagReadChecks = TagReadChecks(ui_);
    TagReadSettings tagRead = ChecksToRecord(tagReadChecks);
    TagReadSettingsSection().Load(store_, tagRead);
    RecordToChecks(tagRead, tagReadChecks);
    services_.Tags().LoadGenreNames(parts_.menus.GenreLanguage());

    LoadFilterSection();
    LoadLayoutSection();
    // A first start (no stored size) fills the screen's free area, so the status bar shows on a
    // small screen; a stored place from a larger screen is brought inside this one. Either is
    // done again once the window is framed (the window's showing): a place that fitted without a
    // frame may not fit with one.
    const bool placeStored = WindowPlacementStored(store_, MainWindowPlacementName());
    LoadWindowGeometry(store_, window_, MainWindowPlacementName());
    FitWindowToScreen(window_, !placeStored);
    screenFit_ = {window_->size(), !placeStored};
    parts_.filter.ApplyFilterEngineChoice(false);
}

void SettingsController::SaveFilterSection()
{
    FilterBoxSettings filter = ChecksToRecord(FilterChecks(ui_));
    filter.engineIndex = ui_.组合框过滤->currentIndex();
    filter.filterText = Text::FromQString(ui_.编辑框过滤->currentText());
    // The box ends with "--------" and "清空全部", which are not history.
    for (int i = 0; i < ui_.编辑框过滤->count() - 2; ++i) {
        if (i > 0)
            filter.history += kHistoryJoin;
        filter.history += Text::FromQString(ui_.编辑框过滤->itemText(i));
    }
    FilterBoxSettingsSection().Save(store_, filter);
}

void SettingsController::LoadFilterSection()
{
    const auto filterChecks = FilterChecks(ui_);
    FilterBoxSettings filter = ChecksToRecord(filterChecks);
    filter.engineIndex = ui_.组合框过滤->currentIndex();
    filter.filterText = Text::FromQString(ui_.编辑框过滤->currentText());
    filter.history = FilterHistory::DefaultStoredText();
    FilterBoxSettingsSection().Load(store_, filter);
    RecordToChecks(filter, filterChecks);
    ui_.组合框过滤->setCurrentIndex(filter.engineIndex);
    std::vector<Text> pieces = SplitText(filter.history, kHistoryJoin);
    if (pieces.size() > kHistoryLoaded)
        pieces.resize(kHistoryLoaded);
    Text kept;
    for (size_t i = 0; i < pieces.size(); ++i)
        kept += (i ? kHistoryJoin : Text()) + pieces[i];
    parts_.loader.FilterTexts().Restore(kept);  // refills the box through Changed
    ui_.编辑框过滤->setEditText(filter.filterText.toQString());
}

void SettingsController::SaveLayoutSection()
{
    LayoutSettings layout;
    layout.leftExpander = ControlTag(ui_.伸缩钮左);
    layout.treeWidth = parts_.treePane.Pane()->width();
    layout.functionTreeWidth = ui_.功能树->width();
    // The layout's own value: the splitter sits 2 pixels right of where the filter area begins,
    // so measuring it back would narrow the area by 2 pixels on every start.
    layout.filterWidth = parts_.layout.Sizes().filterWidth;
    layout.functionItem = parts_.batchArea.CurrentFunctionItem();
    LayoutSettingsSection().Save(store_, layout);
}

void SettingsController::LoadLayoutSection()
{
    QWidget* const treePane = parts_.treePane.Pane();
    LayoutSettings layout;
    layout.leftExpander = ControlTag(ui_.伸缩钮左);
    layout.treeWidth = treePane->width();
    layout.functionTreeWidth = ui_.功能树->width();
    layout.filterWidth = 300;
    layout.functionItem = parts_.batchArea.CurrentFunctionItem();
    LayoutSettingsSection().Load(store_, layout);
    SetControlTag(ui_.伸缩钮左, layout.leftExpander);
    treePane->resize(layout.treeWidth, treePane->height());
    ui_.功能树->resize(layout.functionTreeWidth, ui_.功能树->height());
    parts_.layout.Sizes().filterWidth = layout.filterWidth;
    int item = layout.functionItem;
    if (item < 0 || item >= kFunctionTreeItemCount)
        item = kDefaultFunctionTreeItem;
    parts_.batchArea.SetCurrentFunctionItem(item);
    if (ui_.批量任务区->isChecked()) {
        ui_.功能树->scrollToItem(ui_.功能树->currentItem());
        parts_.batchArea.ShowColumnPanel();
    }
}
