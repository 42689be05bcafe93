#include "panels/fields/PanelFieldLists.h"

const PanelFieldList& PathTransferFieldList()
{
    static const PanelFieldList list{ColumnId::PathTransfer,
                                     {
                                         {"单选框复制"_t, FieldForm::RadioOfPair, "单选框移动"_t},
                                         {"编辑框源路径"_t, FieldForm::EditLines},
                                         {"编辑框目标路径"_t, FieldForm::EditLines},
                                     }};
    return list;
}
