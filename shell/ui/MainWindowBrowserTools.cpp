// The file browser's tools as the main window hosts them: the extended filter window (filter
// engine 5), the selection commands and the export window.

#include "browser/list/FileListModel.h"
#include "browser/list/ListLoader.h"
#include "browser/ui/filter/ExtendedFilterWindow.h"
#include "browser/ui/list/ExportListWindow.h"
#include "core/ui/ControlItems.h"
#include "shell/ui/MainWindow.h"
#include "ui_MainWindow.h"

#include <QCursor>
#include <QMenu>

ExtendedFilterWindow* MainWindow::ShowExtendedFilterWindow()
{
    if (!extendedFilter_) {
        ExtendedFilterHooks hooks;
        hooks.loadTree = [this] { ui->读目录树->trigger(); };
        hooks.selectPassingRows = [this] { SelectListRows(SelectionRule::Filtered); };
        hooks.locateRow = [this](bool backwards) { SelectListRows(SelectionRule::Locate, backwards); };
        hooks.showLoadMenu = [this](QWidget*) { ui->读入设置->popup(QCursor::pos()); };
        // Closing it switches the list filter back to the engine chosen before.
        hooks.closed = [this] {
            ui->组合框过滤->setCurrentIndex(ui->组合框过滤->itemData(0, kItemValueRole).toInt());
            UpdateFilterControls();
        };
        extendedFilter_ = new ExtendedFilterWindow(store_, std::move(hooks), this);
    }
    extendedFilter_->show();
    extendedFilter_->raise();
    return extendedFilter_;
}

void MainWindow::HideExtendedFilterWindow()
{
    if (extendedFilter_)
        extendedFilter_->hide();
}

std::shared_ptr<const ExtendedFilter> MainWindow::ExtendedFilterSnapshot() const
{
    return extendedFilter_ ? MakeExtendedFilter(extendedFilter_->Settings()) : nullptr;
}

void MainWindow::SelectListRows(SelectionRule rule, bool backwards)
{
    SelectRowsByRule(
        ui->列表框, *model_, rule,
        [this]() -> std::shared_ptr<const FilterState> {
            return loader_->RebuildFilterState() ? loader_->LastFilterState() : nullptr;
        },
        backwards);
}

ExportListWindow* MainWindow::OpenExportWindow()
{
    return ::OpenExportWindow(store_, ui->列表框, *model_, this);
}
