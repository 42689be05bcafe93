#include "panels/fields/PanelFieldLists.h"

const PanelFieldList& CreateFieldList()
{
    static const PanelFieldList list{ColumnId::Create,
                                     {
                                         {"单选框彼此"_t, FieldForm::Radio},
                                         {"单选框动态"_t, FieldForm::Radio},
                                         {"单选框绝对"_t, FieldForm::Radio},
                                         {"单选框文件"_t, FieldForm::Radio},
                                         {"单选框文件夹"_t, FieldForm::Radio},
                                         {"按钮此"_t, FieldForm::HeldLines},
                                         {"按钮彼"_t, FieldForm::HeldLines},
                                         {"编辑框动态"_t, FieldForm::Edit},
                                         {"编辑框上限"_t, FieldForm::Edit},
                                         {"编辑框绝对"_t, FieldForm::EditLines},
                                         {"编辑框副名"_t, FieldForm::Edit},
                                         {"按钮内容"_t, FieldForm::HeldLines},
                                     }};
    return list;
}
