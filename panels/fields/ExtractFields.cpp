#include "panels/fields/PanelFieldLists.h"

// The 提取 panel: the page, each page's controls, then the tidying below.
const PanelFieldList& ExtractFieldList()
{
    static const PanelFieldList list{ColumnId::Extract,
                                     {
                                         {"选择夹"_t, FieldForm::Page},
                                         {"编辑框头元素"_t, FieldForm::Edit},
                                         {"编辑框尾元素"_t, FieldForm::Edit},
                                         {"选择框忽视大小写"_t, FieldForm::Check},
                                         {"编辑框行号"_t, FieldForm::Edit},
                                         {"选择框空则下行"_t, FieldForm::Check},
                                         {"选择框空格空行"_t, FieldForm::Check},
                                         {"编辑框表达式"_t, FieldForm::Edit},
                                         {"选择框忽视大小写2"_t, FieldForm::Check},
                                         {"选择框多行"_t, FieldForm::Check},
                                         {"选择框全局"_t, FieldForm::Check},
                                         {"编辑框返回索引"_t, FieldForm::Edit},
                                         {"编辑框子索引"_t, FieldForm::Edit},
                                         {"组合框位置类型"_t, FieldForm::ComboIndex},
                                         {"编辑框开始位置"_t, FieldForm::Edit},
                                         {"编辑框提取数目"_t, FieldForm::Edit},
                                         {"组合框空格"_t, FieldForm::ComboIndex},
                                         {"组合框大小写"_t, FieldForm::ComboIndex},
                                         {"组合框全半角"_t, FieldForm::ComboIndex},
                                         {"组合框繁简体"_t, FieldForm::ComboIndex},
                                         {"组合框再截取"_t, FieldForm::ComboIndex},
                                         {"编辑框位置"_t, FieldForm::Edit},
                                         {"编辑框数目"_t, FieldForm::Edit},
                                         {"选择框再组合"_t, FieldForm::Check},
                                         {"编辑框再组合"_t, FieldForm::Edit},
                                     }};
    return list;
}
