#include "panels/fields/PanelFieldLists.h"

// The 删除 panel selects the stored combo index itself, not its low byte.
const PanelFieldList& DeleteFieldList()
{
    static const PanelFieldList list{ColumnId::Delete,
                                     {
                                         {"组合框顺序"_t, FieldForm::ComboIndexWhole},
                                         {"组合框类型"_t, FieldForm::ComboIndexWhole},
                                         {"编辑框值"_t, FieldForm::Edit},
                                         {"组合框方向"_t, FieldForm::ComboIndexWhole},
                                         {"选择框包括"_t, FieldForm::Check},
                                         {"选择框忽视"_t, FieldForm::Check},
                                         {"编辑框数目"_t, FieldForm::Edit},
                                         {"编辑框替换为"_t, FieldForm::Edit},
                                     }};
    return list;
}
