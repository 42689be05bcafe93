#pragma once
// Applies the list model's fitted column widths to the view's header: width 0 hides a column,
// any other width shows it at that size.

class FileListModel;
class QTableView;

void AttachColumnFitting(QTableView* view, FileListModel* model);
