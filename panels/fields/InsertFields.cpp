#include "panels/fields/PanelFieldLists.h"

// The 插入 panel selects the stored combo index itself and shows its two numbers as whole numbers.
const PanelFieldList& InsertFieldList()
{
    static const PanelFieldList list{ColumnId::Insert,
                                     {
                                         {"组合框顺序"_t, FieldForm::ComboIndexWhole},
                                         {"编辑框位置"_t, FieldForm::EditWholeNumber},
                                         {"编辑框字符串"_t, FieldForm::Edit},
                                         {"选择框越位不插"_t, FieldForm::Check},
                                         {"选择框强制相等"_t, FieldForm::Check},
                                         {"组合框相等类型"_t, FieldForm::ComboIndexWhole},
                                         {"编辑框相等数"_t, FieldForm::EditWholeNumber},
                                         {"选择框截弃左边"_t, FieldForm::Check},
                                     }};
    return list;
}
