#include "panels/fields/PanelFieldLists.h"

// The 时间 panel: 选择框单值模式 is not stored; it keeps its state while the program runs.
const PanelFieldList& TimeRenameFieldList()
{
    static const PanelFieldList list{ColumnId::TimeRename,
                                     {
                                         {"选择框补齐零位"_t, FieldForm::Check},
                                         {"选择框转到中文"_t, FieldForm::Check},
                                         {"选择框零处理"_t, FieldForm::Check},
                                         {"组合框对象"_t, FieldForm::ComboIndex},
                                         {"编辑框表达式"_t, FieldForm::Edit},
                                     }};
    return list;
}
