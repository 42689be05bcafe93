#include "panels/fields/PanelFieldLists.h"

const PanelFieldList& SplitFieldList()
{
    static const PanelFieldList list{ColumnId::Split,
                                     {
                                         {"组合框类型"_t, FieldForm::ComboIndex},
                                         {"编辑框数"_t, FieldForm::Edit},
                                         {"编辑框标记"_t, FieldForm::EditLines},
                                         {"选择框路径"_t, FieldForm::Check},
                                         {"编辑框路径"_t, FieldForm::Edit},
                                         {"选择框删除"_t, FieldForm::Check},
                                         {"选择框输出"_t, FieldForm::Check},
                                     }};
    return list;
}

const PanelFieldList& MergeFieldList()
{
    static const PanelFieldList list{ColumnId::Merge,
                                     {
                                         {"单选框全部"_t, FieldForm::RadioOfPair, "单选框独立"_t},
                                         {"选择框路径"_t, FieldForm::Check},
                                         {"编辑框路径"_t, FieldForm::Edit},
                                         {"选择框删除"_t, FieldForm::Check},
                                         {"选择框输出"_t, FieldForm::Check},
                                     }};
    return list;
}
