#include "panels/fields/PanelFieldLists.h"

const PanelFieldList& FileTimeFieldList()
{
    static const PanelFieldList list{ColumnId::FileTimes,
                                     {
                                         {"选择框置创建"_t, FieldForm::Check},
                                         {"选择框置修改"_t, FieldForm::Check},
                                         {"选择框置访问"_t, FieldForm::Check},
                                         {"日期框创建"_t, FieldForm::DateTime},
                                         {"日期框修改"_t, FieldForm::DateTime},
                                         {"日期框访问"_t, FieldForm::DateTime},
                                     }};
    return list;
}
