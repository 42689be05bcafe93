#include "panels/fields/PanelFieldLists.h"

const PanelFieldList& DownloadFieldList()
{
    static const PanelFieldList list{ColumnId::Download,
                                     {
                                         {"单选框固定"_t, FieldForm::RadioOfPair, "单选框递进"_t},
                                         {"编辑框固定"_t, FieldForm::EditLines},
                                         {"编辑框递进"_t, FieldForm::Edit},
                                         {"编辑框开始"_t, FieldForm::Edit},
                                         {"编辑框结束"_t, FieldForm::Edit},
                                         {"编辑框增量"_t, FieldForm::Edit},
                                         {"选择框零补齐"_t, FieldForm::Check},
                                         {"选择框英文递进"_t, FieldForm::Check},
                                         {"编辑框文件夹"_t, FieldForm::Edit},
                                         {"选择框延迟"_t, FieldForm::Check},
                                         {"编辑框毫秒"_t, FieldForm::Edit},
                                     }};
    return list;
}
