#include "panels/fields/PanelFieldLists.h"

const PanelFieldList& AttributeFieldList()
{
    // 选择框反映参数 is not stored: it starts ticked whenever the panel is made.
    static const PanelFieldList list{ColumnId::Attributes,
                                     {
                                         {"选择框只读"_t, FieldForm::Check},
                                         {"选择框隐藏"_t, FieldForm::Check},
                                         {"选择框系统"_t, FieldForm::Check},
                                         {"选择框存档"_t, FieldForm::Check},
                                     }};
    return list;
}
