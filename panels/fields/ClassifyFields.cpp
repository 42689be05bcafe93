#include "panels/fields/PanelFieldLists.h"

const PanelFieldList& ClassifyFieldList()
{
    static const PanelFieldList list{ColumnId::Classify,
                                     {
                                         {"单选框移动"_t, FieldForm::Radio},
                                         {"单选框复制"_t, FieldForm::Radio},
                                         {"单选框仅生成"_t, FieldForm::Radio},
                                         {"单选框lnk"_t, FieldForm::Radio},
                                         {"单选框bat"_t, FieldForm::Radio},
                                         {"选择框相对"_t, FieldForm::Check},
                                         {"编辑框目录"_t, FieldForm::Edit},
                                     }};
    return list;
}
