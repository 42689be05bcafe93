#pragma once
// Applies the list model's fitted column widths to the view's header: width 0 hides a column,
// any other width shows it at that size, but no wider than half the list, so that one long name
// never pushes 预览 and the other columns out of sight (the cell's tip shows the whole text), and
// no narrower than its title.
// Fits that come in a burst (an automatic preview per keystroke) resize a column only when its
// texts no longer fit; it gets its exact width again once the burst has settled.

class FileListModel;
class QTableView;

void AttachColumnFitting(QTableView* view, FileListModel* model);
