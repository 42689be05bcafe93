#include "panels/fields/PanelFieldLists.h"

// The 列表 panel keeps its typed list's line breaks as "|nr|"; 单选框路径 follows 单选框手动.
const PanelFieldList& ListFieldList()
{
    static const PanelFieldList list{ColumnId::List,
                                     {
                                         {"单选框手动"_t, FieldForm::RadioOfPair, "单选框路径"_t},
                                         {"编辑框手动"_t, FieldForm::EditLines},
                                         {"编辑框路径"_t, FieldForm::Edit},
                                         {"选择框再组合"_t, FieldForm::Check},
                                         {"编辑框再组合"_t, FieldForm::Edit},
                                     }};
    return list;
}
