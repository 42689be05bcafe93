// The trial column's field list (a real column's lives in panels/fields/).
#include "trialcolumn/ExtraPanelParts.h"

const PanelFieldList& UppercaseFieldList()
{
    static const PanelFieldList list{kUppercaseColumn, {{"选择框含扩展名"_t, FieldForm::Check}}};
    return list;
}
