#include "panels/fields/PanelFieldLists.h"

const PanelFieldList& ShortcutFieldList()
{
    static const PanelFieldList list{ColumnId::Shortcut,
                                     {
                                         {"选择框路径"_t, FieldForm::Check},
                                         {"编辑框欲替换"_t, FieldForm::Edit},
                                         {"编辑框替换成"_t, FieldForm::Edit},
                                         {"编辑框替换数"_t, FieldForm::Edit},
                                         {"选择框忽略大小写"_t, FieldForm::Check},
                                         {"选择框使用正则"_t, FieldForm::Check},
                                         {"选择框全局匹配"_t, FieldForm::Check},
                                         {"选择框参数"_t, FieldForm::Check},
                                         {"编辑框参数"_t, FieldForm::Edit},
                                         {"选择框风格"_t, FieldForm::Check},
                                         {"组合框风格"_t, FieldForm::ComboIndex},
                                         {"选择框图标"_t, FieldForm::Check},
                                         {"编辑框图标"_t, FieldForm::Edit},
                                         {"编辑框图序"_t, FieldForm::Edit},
                                         {"选择框描述"_t, FieldForm::Check},
                                         {"编辑框描述"_t, FieldForm::Edit},
                                     }};
    return list;
}
