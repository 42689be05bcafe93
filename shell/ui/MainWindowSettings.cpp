// MainWindowSettings: everything the main window remembers between runs, in seven sections of
// the configuration store plus the window placement. Each section is a record with its keys in
// shell/settings/MainWindowSections; here the records are filled from the menus and controls
// and applied to them. A missing key leaves the control's state.

#include "browser/list/FileListModel.h"
#include "browser/list/FilterHistory.h"
#include "browser/list/ListLoader.h"
#include "core/config/ConfigStore.h"
#include "core/text/TextReaders.h"
#include "core/text/TextSplit.h"
#include "core/ui/ControlItems.h"
#include "core/ui/WindowGeometry.h"
#include "naming/store/ReferenceDelimiters.h"
#include "shell/FunctionTreeItems.h"
#include "shell/settings/MainWindowSections.h"
#include "shell/ui/MainWindow.h"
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

void MainWindow::MainWindowSettings(bool save)
{
    if (save)
        SaveSettingsSections();
    else
        LoadSettingsSections();
}

void MainWindow::SaveSettingsSections()
{
    DisplaySettingsSection().Save(store_, ChecksToRecord(DisplayChecks(*ui)));
    BrowseSettingsSection().Save(store_, ChecksToRecord(BrowseChecks(*ui)));
    // The search range of section 导入导出及其他 is written by the path-list commands alone.
    SaveDelimiters(store_);
    NameSearchChecksSection().Save(store_, ChecksToRecord(NameSearchCheckItems(*ui)));
    SaveViewerTypes(store_, texts_);
    TagReadSettingsSection().Save(store_, ChecksToRecord(TagReadChecks(*ui)));
    SaveFilterSection();
    SaveLayoutSection();
    SaveWindowGeometry(store_, this, MainWindowPlacementName());
}

void MainWindow::LoadSettingsSections()
{
    const auto displayChecks = DisplayChecks(*ui);
    DisplaySettings display = ChecksToRecord(displayChecks);
    DisplaySettingsSection().Load(store_, display);
    RecordToChecks(display, displayChecks);
    ui->按钮批处->setChecked(display.batchArea);
    const bool columnShown[] = {display.previewColumn,    display.sizeColumn,    display.typeColumn,
                                display.attributesColumn, display.createdColumn, display.modifiedColumn,
                                display.accessedColumn};
    for (int i = 0; i < 7; ++i)
        ui->列表框->setColumnHidden(i + 1, !columnShown[i]);
    ListImageList();

    const auto browseChecks = BrowseChecks(*ui);
    BrowseSettings browse = ChecksToRecord(browseChecks);
    BrowseSettingsSection().Load(store_, browse);
    RecordToChecks(browse, browseChecks);
    ui->读子列表->setChecked(!ui->打开->isChecked());
    UpdateSendToShortcut();

    LoadDelimiters(store_);
    const auto nameSearchChecks = NameSearchCheckItems(*ui);
    NameSearchChecks nameSearch = ChecksToRecord(nameSearchChecks);
    NameSearchChecksSection().Load(store_, nameSearch);
    RecordToChecks(nameSearch, nameSearchChecks);
    LoadViewerTypes(store_, texts_);
    SetCurrentMainTexts(texts_);
    SetWebPageTypes(texts_.webTypes);

    const auto tagReadChecks = TagReadChecks(*ui);
    TagReadSettings tagRead = ChecksToRecord(tagReadChecks);
    TagReadSettingsSection().Load(store_, tagRead);
    RecordToChecks(tagRead, tagReadChecks);
    services_.Tags().LoadGenreNames(GenreLanguage());

    LoadFilterSection();
    LoadLayoutSection();
    // A first start (no stored size) fills the screen's free area, so the status bar shows on a
    // small screen; a stored place from a larger screen is brought inside this one. Either is
    // done again once the window is framed (showEvent).
    const bool placeStored = WindowPlacementStored(store_, MainWindowPlacementName());
    LoadWindowGeometry(store_, this, MainWindowPlacementName());
    const QRect stored = geometry();
    FitWindowToScreen(this, !placeStored);
    screenFit_ = {};
    if (!placeStored || geometry() != stored)
        screenFit_ = {size(), !placeStored};
    ApplyFilterEngineChoice(false);
}

void MainWindow::SaveFilterSection()
{
    FilterBoxSettings filter = ChecksToRecord(FilterChecks(*ui));
    filter.engineIndex = ui->组合框过滤->currentIndex();
    filter.filterText = Text::FromQString(ui->编辑框过滤->currentText());
    // The box ends with "--------" and "清空全部", which are not history.
    for (int i = 0; i < ui->编辑框过滤->count() - 2; ++i) {
        if (i > 0)
            filter.history += kHistoryJoin;
        filter.history += Text::FromQString(ui->编辑框过滤->itemText(i));
    }
    FilterBoxSettingsSection().Save(store_, filter);
}

void MainWindow::LoadFilterSection()
{
    const auto filterChecks = FilterChecks(*ui);
    FilterBoxSettings filter = ChecksToRecord(filterChecks);
    filter.engineIndex = ui->组合框过滤->currentIndex();
    filter.filterText = Text::FromQString(ui->编辑框过滤->currentText());
    filter.history = FilterHistory::DefaultStoredText();
    FilterBoxSettingsSection().Load(store_, filter);
    RecordToChecks(filter, filterChecks);
    ui->组合框过滤->setCurrentIndex(filter.engineIndex);
    std::vector<Text> pieces = SplitText(filter.history, kHistoryJoin);
    if (pieces.size() > kHistoryLoaded)
        pieces.resize(kHistoryLoaded);
    Text kept;
    for (size_t i = 0; i < pieces.size(); ++i)
        kept += (i ? kHistoryJoin : Text()) + pieces[i];
    loader_->FilterTexts().Restore(kept);  // refills the box through Changed
    ui->编辑框过滤->setEditText(filter.filterText.toQString());
}

void MainWindow::SaveLayoutSection()
{
    LayoutSettings layout;
    layout.leftExpander = ControlTag(ui->伸缩钮左);
    layout.treeWidth = tree_.window->width();
    layout.functionTreeWidth = ui->功能树->width();
    // The layout's own value: the splitter sits 2 pixels right of where the filter area begins,
    // so measuring it back would narrow the area by 2 pixels on every start.
    layout.filterWidth = layout_.filterWidth;
    layout.functionItem = CurrentFunctionItem();
    LayoutSettingsSection().Save(store_, layout);
}

void MainWindow::LoadLayoutSection()
{
    LayoutSettings layout;
    layout.leftExpander = ControlTag(ui->伸缩钮左);
    layout.treeWidth = tree_.window->width();
    layout.functionTreeWidth = ui->功能树->width();
    layout.filterWidth = 300;
    layout.functionItem = CurrentFunctionItem();
    LayoutSettingsSection().Load(store_, layout);
    SetControlTag(ui->伸缩钮左, layout.leftExpander);
    tree_.window->resize(layout.treeWidth, tree_.window->height());
    ui->功能树->resize(layout.functionTreeWidth, ui->功能树->height());
    layout_.filterWidth = layout.filterWidth;
    int item = layout.functionItem;
    if (item < 0 || item >= kFunctionTreeItemCount)
        item = kDefaultFunctionTreeItem;
    SetCurrentFunctionItem(item);
    if (ui->批量任务区->isChecked()) {
        ui->功能树->scrollToItem(ui->功能树->currentItem());
        ShowColumnPanel();
    }
}
