#include "panels/fields/PanelFieldLists.h"

// Fields 17 to 24 and 29 are the watermark text's font and colours and the transparent colour,
// kept in hidden controls that the font button and the colour pickers write.
const PanelFieldList& ImageFieldList()
{
    static const PanelFieldList list{ColumnId::Image,
                                     {
                                         {"选择框缩放尺寸"_t, FieldForm::Check},
                                         {"编辑框百分比"_t, FieldForm::Edit},
                                         {"组合框不检查"_t, FieldForm::ComboIndex},
                                         {"编辑框查宽"_t, FieldForm::Edit},
                                         {"编辑框查高"_t, FieldForm::Edit},
                                         {"选择框截取区域"_t, FieldForm::Check},
                                         {"组合框截取类型"_t, FieldForm::ComboIndex},
                                         {"组合框截取方位"_t, FieldForm::ComboIndex},
                                         {"编辑框横"_t, FieldForm::Edit},
                                         {"编辑框纵"_t, FieldForm::Edit},
                                         {"编辑框宽"_t, FieldForm::Edit},
                                         {"编辑框高"_t, FieldForm::Edit},
                                         {"选择框插入水印"_t, FieldForm::Check},
                                         {"组合框水印类型"_t, FieldForm::ComboIndex},
                                         {"编辑框水印图像"_t, FieldForm::Edit},
                                         {"编辑框水印文字"_t, FieldForm::EditLines},
                                         {"水印字体名"_t, FieldForm::Edit},
                                         {"水印字号"_t, FieldForm::Edit},
                                         {"水印粗体"_t, FieldForm::Check},
                                         {"水印斜体"_t, FieldForm::Check},
                                         {"水印下划线"_t, FieldForm::Check},
                                         {"水印删除线"_t, FieldForm::Check},
                                         {"水印字色值"_t, FieldForm::Edit},
                                         {"水印底色值"_t, FieldForm::Edit},
                                         {"选择框转换格式"_t, FieldForm::Check},
                                         {"组合框格式"_t, FieldForm::ComboIndex},
                                         {"单选框原文件名"_t, FieldForm::RadioOfPair, "单选框原文件名1"_t},
                                         {"选择框删除"_t, FieldForm::Check},
                                         {"水印透明色值"_t, FieldForm::Edit},
                                         {"组合框水印方位"_t, FieldForm::ComboIndex},
                                         {"选择框背景"_t, FieldForm::Check},
                                         {"选择框支持撤销"_t, FieldForm::Check},
                                     }};
    return list;
}
