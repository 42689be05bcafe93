#include "browser/list/SortFileList.h"

#include "browser/list/FileListModel.h"
#include "browser/list/ListSorter.h"
#include "core/RunState.h"
#include "core/services/Messages.h"
#include "core/text/Sizes.h"

#include <QElapsedTimer>

bool SortFileList(RunState& run, FileListModel& model, ListSortState& state, ListColumn column,
                  std::optional<SortKind> kind, int numberIndex)
{
    const bool held = !run.taskIdle;
    if ((held && !run.RunHeldByYieldingTask()) || !run.BeginListTask(true)) {
        ShowMessage("列表正在加载，不能排序...您可以先点击【停止】"_t);
        return false;
    }
    if (model.RowCount() == 0) {
        run.ReleaseTaskClaim();
        return false;
    }
    state.ascending = !state.ascending;
    ShowStatus("正在排序...请稍等"_t);
    QElapsedTimer timer;
    timer.start();
    const SortRequest request{kind.value_or(HeaderSortKind(column)), column, state.ascending, numberIndex};
    model.ReorderRows(SortedRowOrder(model.Rows(), request));
    model.SetSortSign(column, state.ascending);
    run.ReleaseTaskClaim();
    ShowStatus("排序完成..."_t + FormatDuration(timer.elapsed()));
    return true;
}
