#include "shell/ui/controllers/ListFilterController.h"

#include "browser/list/FileListModel.h"
#include "browser/list/FilterHistory.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/filter/ExtendedFilterWindow.h"
#include "browser/ui/list/FilterHistoryBox.h"
#include "core/services/Messages.h"
#include "core/ui/ControlItems.h"
#include "shell/ui/controllers/MenuController.h"
#include "ui_MainWindow.h"

#include <QComboBox>
#include <QCursor>
#include <QMenu>

ListFilterController::ListFilterController(Ui::MainWindow& form, ConfigStore& store, FileListModel& model,
                                           ListLoader& loader, const MenuController& menus, QWidget* window)
    : ui_(form), store_(store), model_(model), loader_(loader), menus_(menus), window_(window)
{
    connect(ui_.组合框过滤, qOverload<int>(&QComboBox::activated), this,
            [this] { ApplyFilterEngineChoice(true); });
    // The filter box shows the history followed by two fixed items.
    new FilterHistoryBox(ui_.编辑框过滤, &loader_.FilterTexts());
}

ListLoadOptions ListFilterController::ReadListOptions() const
{
    ListLoadOptions options;
    options.recurse = ui_.遍历子目录->isChecked();
    options.ignoreFolders = ui_.忽略目录输入->isChecked();
    options.ignoreFiles = ui_.忽略文件输入->isChecked();
    options.filter.engine = ui_.组合框过滤->currentIndex();
    options.filter.text = Text::FromQString(ui_.编辑框过滤->currentText());
    options.filter.ignoreCase = ui_.忽略大小写->isChecked();
    options.filter.wholeMatch = ui_.完全匹配->isChecked();
    options.filter.invert = ui_.反向匹配->isChecked();
    if (options.filter.engine == 5)
        options.filter.extended = ExtendedFilterSnapshot();
    options.columns = menus_.ColumnFlagsFromMenus();
    return options;
}

void ListFilterController::ApplyFilterEngineChoice(bool announce)
{
    const int engine = ui_.组合框过滤->currentIndex();
    if (engine != 5) {
        // The extended filter window puts the combo back to this engine when it closes.
        ui_.组合框过滤->setItemData(0, engine, kItemValueRole);
        Text tip;
        switch (engine) {
            case 1:
                tip = "简单无规则的字符串匹配"_t;
                break;
            case 2:
                tip =
                    "文件查找时第一关口，速度最快，支持多字符 (*) 和单字符 (?)。\r\n"
                    "仅读目录树时有效，选定列表、导入文本、拖放等皆无效，并且不支持【忽略大小写、完全匹配、反向匹配】设置。"_t;
                break;
            case 3:
                tip =
                    "* 匹配零个或更多\r\n? 匹配零个或一个\r\n| 并行多个匹配表达式，符合其一即可\r\n\r\n格式范例：*.jpg|*.png"_t;
                break;
            case 4:
                tip = "Visual Basic 的正则语法（仅适用于掌握正则的高级用户）"_t;
                break;
            default:
                break;
        }
        ui_.组合框过滤->setToolTip(tip.toQString());
        ui_.编辑框过滤->setToolTip(tip.toQString());
        if (announce)
            ShowStatus(tip);
    }
    if (engine == 5)
        ShowExtendedFilterWindow();
    else
        HideExtendedFilterWindow();
    UpdateFilterControls();
}

void ListFilterController::UpdateFilterControls()
{
    const int engine = ui_.组合框过滤->currentIndex();
    const bool boxEnabled = engine != 0 && engine != 5;
    ui_.编辑框过滤->setEnabled(boxEnabled);
    const bool optionsEnabled = boxEnabled && engine != 2;
    for (QAction* item : {ui_.忽略大小写, ui_.完全匹配, ui_.反向匹配})
        item->setEnabled(optionsEnabled);
}

ExtendedFilterWindow* ListFilterController::ShowExtendedFilterWindow()
{
    if (!extendedFilter_) {
        ExtendedFilterHooks hooks;
        hooks.loadTree = [this] { ui_.读目录树->trigger(); };
        hooks.selectPassingRows = [this] { SelectListRows(SelectionRule::Filtered); };
        hooks.locateRow = [this](bool backwards) { SelectListRows(SelectionRule::Locate, backwards); };
        hooks.showLoadMenu = [this](QWidget*) { ui_.读入设置->popup(QCursor::pos()); };
        // Closing it switches the list filter back to the engine chosen before.
        hooks.closed = [this] {
            ui_.组合框过滤->setCurrentIndex(ui_.组合框过滤->itemData(0, kItemValueRole).toInt());
            UpdateFilterControls();
        };
        extendedFilter_ = new ExtendedFilterWindow(store_, std::move(hooks), window_);
    }
    extendedFilter_->show();
    extendedFilter_->raise();
    return extendedFilter_;
}

void ListFilterController::HideExtendedFilterWindow()
{
    if (extendedFilter_)
        extendedFilter_->hide();
}

std::shared_ptr<const ExtendedFilter> ListFilterController::ExtendedFilterSnapshot() const
{
    return extendedFilter_ ? MakeExtendedFilter(extendedFilter_->Settings()) : nullptr;
}

void ListFilterController::SelectListRows(SelectionRule rule, bool backwards)
{
    SelectRowsByRule(
        ui_.列表框, model_, rule,
        [this]() -> std::shared_ptr<const FilterState> {
            return loader_.RebuildFilterState() ? loader_.LastFilterState() : nullptr;
        },
        backwards);
}
