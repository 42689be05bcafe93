#include "panels/fields/PanelFieldLists.h"

// The 常用 panel selects the stored combo index itself, not its low byte.
const PanelFieldList& CommonFieldList()
{
    static const PanelFieldList list{
        ColumnId::Common,
        {
            {"选择框数字"_t, FieldForm::Check},     {"选择框左边"_t, FieldForm::Check},
            {"选择框小写"_t, FieldForm::Check},     {"编辑框初始"_t, FieldForm::Edit},
            {"编辑框间隔"_t, FieldForm::Edit},      {"编辑框零数"_t, FieldForm::Edit},
            {"选择框校准"_t, FieldForm::Check},     {"选择框独立"_t, FieldForm::Check},
            {"选择框繁体"_t, FieldForm::Check},     {"选择框金额"_t, FieldForm::Check},
            {"选择框附加"_t, FieldForm::Check},     {"编辑框附加内容"_t, FieldForm::Edit},
            {"选择框附加左边"_t, FieldForm::Check}, {"选择框指定位置"_t, FieldForm::Check},
            {"编辑框位置"_t, FieldForm::Edit},      {"组合框算法"_t, FieldForm::ComboIndexWhole},
            {"编辑框算值"_t, FieldForm::Edit},      {"选择框替换"_t, FieldForm::Check},
            {"选择框改主名"_t, FieldForm::Check},   {"组合框主名"_t, FieldForm::ComboIndexWhole},
            {"选择框改副名"_t, FieldForm::Check},   {"编辑框新副名"_t, FieldForm::Edit},
            {"编辑框新主名"_t, FieldForm::Edit},
        }};
    return list;
}
