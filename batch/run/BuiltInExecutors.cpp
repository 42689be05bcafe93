// The executors of the columns built so far. The columns with executors of their own (创建, 分割,
// 合并, 下载, 图片) and the file-operation columns join here as they are built.

#include "batch/run/BuiltInExecutors.h"

#include "batch/columns/AttributeColumn.h"
#include "batch/columns/CipherColumn.h"
#include "batch/columns/ClassifyColumn.h"
#include "batch/columns/FileTimeColumn.h"
#include "batch/columns/ImageColumn.h"
#include "batch/columns/ShortcutColumn.h"
#include "batch/columns/TagEditColumn.h"
#include "batch/columns/TextContentColumn.h"
#include "batch/fileops/CreateColumn.h"
#include "batch/fileops/DownloadColumn.h"
#include "batch/fileops/MergeColumn.h"
#include "batch/fileops/PathTransferColumn.h"
#include "batch/fileops/SplitColumn.h"
#include "batch/names/RenameColumnsRun.h"

void RegisterBuiltInExecutors(ColumnExecutors& table)
{
    table.Set(ColumnId::PathTransfer, RunPathCopyMove);
    table.Set(ColumnId::Attributes, RunAttributeColumn);
    table.Set(ColumnId::FileTimes, RunFileTimeColumn);
    table.Set(ColumnId::TextContent, RunTextContentColumn);
    table.Set(ColumnId::Classify, RunClassifyColumn);
    table.Set(ColumnId::Create, RunCreateColumn);
    table.Set(ColumnId::Shortcut, RunShortcutColumn);
    table.Set(ColumnId::TagWrite, RunTagEditColumn);
    table.Set(ColumnId::Split, RunSplit);
    table.Set(ColumnId::Merge, RunMerge);
    table.Set(ColumnId::Image, RunImageColumn);
    table.Set(ColumnId::Cipher, RunCipherColumn);
    table.Set(ColumnId::Download, RunDownload);
    for (int i = 0; i <= static_cast<int>(ColumnId::Extract); ++i)
        table.Set(static_cast<ColumnId>(i), RunRenameColumns);
}
