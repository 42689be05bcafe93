#include "panels/fields/PanelFieldLists.h"

// The 清除 panel drops the line breaks of its two sets.
const PanelFieldList& ClearFieldList()
{
    static const PanelFieldList list{ColumnId::Clear,
                                     {
                                         {"选择框预设集"_t, FieldForm::Check},
                                         {"列表框预设集"_t, FieldForm::CheckList},
                                         {"选择框字符集"_t, FieldForm::Check},
                                         {"编辑框字符集"_t, FieldForm::EditNoBreaks},
                                         {"选择框代码集"_t, FieldForm::Check},
                                         {"编辑框代码集"_t, FieldForm::EditNoBreaks},
                                     }};
    return list;
}
