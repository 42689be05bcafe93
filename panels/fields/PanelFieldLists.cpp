#include "panels/fields/PanelFieldLists.h"

const PanelFieldList* FieldListOf(ColumnId column)
{
    switch (column) {
        case ColumnId::Common:
            return &CommonFieldList();
        case ColumnId::Wildcard:
            return &WildcardFieldList();
        case ColumnId::Replace:
            return &ReplaceFieldList();
        case ColumnId::Attributes:
            return &AttributeFieldList();
        case ColumnId::Delete:
            return &DeleteFieldList();
        case ColumnId::Insert:
            return &InsertFieldList();
        case ColumnId::Clear:
            return &ClearFieldList();
        case ColumnId::Convert:
            return &ConvertFieldList();
        case ColumnId::List:
            return &ListFieldList();
        case ColumnId::TagRename:
            return &TagRenameFieldList();
        case ColumnId::TimeRename:
            return &TimeRenameFieldList();
        case ColumnId::Extract:
            return &ExtractFieldList();
        case ColumnId::FileTimes:
            return &FileTimeFieldList();
        case ColumnId::TextContent:
            return &TextContentFieldList();
        case ColumnId::Classify:
            return &ClassifyFieldList();
        case ColumnId::Create:
            return &CreateFieldList();
        case ColumnId::Shortcut:
            return &ShortcutFieldList();
        case ColumnId::TagWrite:
            return &TagEditFieldList();
        case ColumnId::Split:
            return &SplitFieldList();
        case ColumnId::Merge:
            return &MergeFieldList();
        case ColumnId::Image:
            return &ImageFieldList();
        case ColumnId::PathTransfer:
            return &PathTransferFieldList();
        case ColumnId::Cipher:
            return &CipherFieldList();
        case ColumnId::Download:
            return &DownloadFieldList();
        default:
            return nullptr;
    }
}
