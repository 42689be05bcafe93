#include "panels/fields/PanelFieldLists.h"

const PanelFieldList& TextContentFieldList()
{
    static const PanelFieldList list{ColumnId::TextContent,
                                     {
                                         {"选择夹"_t, FieldForm::Page},
                                         {"选择框支持撤销"_t, FieldForm::Check},
                                         {"编辑框头元素"_t, FieldForm::Edit},
                                         {"编辑框尾元素"_t, FieldForm::Edit},
                                         {"选择框忽视大小写"_t, FieldForm::Check},
                                         {"编辑框欲插入"_t, FieldForm::Edit},
                                         {"组合框位置类型"_t, FieldForm::ComboIndex},
                                         {"编辑框位置"_t, FieldForm::Edit},
                                         {"编辑框字符串"_t, FieldForm::Edit},
                                         {"选择框忽视大小写2"_t, FieldForm::Check},
                                         {"编辑框欲插入2"_t, FieldForm::Edit},
                                         {"编辑框匹配式"_t, FieldForm::Edit},
                                         {"编辑框替换式"_t, FieldForm::Edit},
                                         {"编辑框替换次"_t, FieldForm::Edit},
                                         {"选择框忽视大小写3"_t, FieldForm::Check},
                                         {"选择框正则"_t, FieldForm::Check},
                                         {"选择框多行"_t, FieldForm::Check},
                                         {"选择框全局"_t, FieldForm::Check},
                                         {"组合框空格"_t, FieldForm::ComboIndex},
                                         {"组合框全半角"_t, FieldForm::ComboIndex},
                                         {"组合框大小写"_t, FieldForm::ComboIndex},
                                         {"组合框繁简体"_t, FieldForm::ComboIndex},
                                         {"组合框编码"_t, FieldForm::ComboIndex},
                                         {"组合框拼音"_t, FieldForm::ComboIndex},
                                         {"选择框首拼模式"_t, FieldForm::Check},
                                         {"编辑框间隔符"_t, FieldForm::Edit},
                                         {"组合框数字"_t, FieldForm::ComboIndex},
                                         {"选择框到繁体"_t, FieldForm::Check},
                                         {"选择框到金额"_t, FieldForm::Check},
                                         {"选择框零处理"_t, FieldForm::Check},
                                         {"选择框单值模式"_t, FieldForm::Check},
                                     }};
    return list;
}
