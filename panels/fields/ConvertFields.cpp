#include "panels/fields/PanelFieldLists.h"

// The 转换 panel selects the stored combo index itself, not its low byte.
const PanelFieldList& ConvertFieldList()
{
    static const PanelFieldList list{ColumnId::Convert,
                                     {
                                         {"组合框截取"_t, FieldForm::ComboIndexWhole},
                                         {"编辑框位置"_t, FieldForm::Edit},
                                         {"编辑框数目"_t, FieldForm::Edit},
                                         {"组合框空格"_t, FieldForm::ComboIndexWhole},
                                         {"组合框大小写"_t, FieldForm::ComboIndexWhole},
                                         {"组合框全半角"_t, FieldForm::ComboIndexWhole},
                                         {"组合框繁简体"_t, FieldForm::ComboIndexWhole},
                                         {"组合框数字"_t, FieldForm::ComboIndexWhole},
                                         {"选择框到繁体"_t, FieldForm::Check},
                                         {"选择框到金额"_t, FieldForm::Check},
                                         {"选择框零处理"_t, FieldForm::Check},
                                         {"选择框单值模式"_t, FieldForm::Check},
                                         {"组合框拼音"_t, FieldForm::ComboIndexWhole},
                                         {"选择框首拼模式"_t, FieldForm::Check},
                                         {"编辑框间隔符"_t, FieldForm::Edit},
                                     }};
    return list;
}
