#include "panels/fields/PanelFieldLists.h"

const PanelFieldList& WildcardFieldList()
{
    static const PanelFieldList list{ColumnId::Wildcard,
                                     {
                                         {"编辑框通配"_t, FieldForm::Edit},
                                         {"编辑框结果"_t, FieldForm::Edit},
                                     }};
    return list;
}
