// The trial column's field list (a real column's lives in panels/fields/).
#include "panels/fields/PanelFieldLists.h"

const PanelFieldList& UppercaseFieldList()
{
    static const PanelFieldList list{ColumnId::Uppercase, {{"选择框含扩展名"_t, FieldForm::Check}}};
    return list;
}
