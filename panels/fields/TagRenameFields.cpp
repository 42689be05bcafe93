#include "panels/fields/PanelFieldLists.h"

// The 曲目 panel: 单选框v2 follows 单选框v1.
const PanelFieldList& TagRenameFieldList()
{
    static const PanelFieldList list{ColumnId::TagRename,
                                     {
                                         {"单选框v1"_t, FieldForm::RadioOfPair, "单选框v2"_t},
                                         {"选择框补充"_t, FieldForm::Check},
                                         {"编辑框组合表达式"_t, FieldForm::Edit},
                                     }};
    return list;
}
