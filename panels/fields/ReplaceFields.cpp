#include "panels/fields/PanelFieldLists.h"

const PanelFieldList& ReplaceFieldList()
{
    static const PanelFieldList list{ColumnId::Replace,
                                     {
                                         {"选择框替换路径"_t, FieldForm::Check},
                                         {"选择框保留原件"_t, FieldForm::Check},
                                         {"选择框使用正则"_t, FieldForm::Check},
                                         {"选择框忽视大小写"_t, FieldForm::Check},
                                         {"选择框全局匹配"_t, FieldForm::Check},
                                         {"编辑框欲替换"_t, FieldForm::Edit},
                                         {"编辑框替换成"_t, FieldForm::Edit},
                                         {"编辑框替换数"_t, FieldForm::Edit},
                                     }};
    return list;
}
