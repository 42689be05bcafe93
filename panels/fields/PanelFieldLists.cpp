#include "panels/fields/PanelFieldLists.h"

const PanelFieldList* FieldListOf(ColumnId column)
{
    switch (column) {
        case ColumnId::Common:
            return &CommonFieldList();
        case ColumnId::Wildcard:
            return &WildcardFieldList();
        case ColumnId::Replace:
            return &ReplaceFieldList();
        case ColumnId::Attributes:
            return &AttributeFieldList();
        default:
            return nullptr;
    }
}
