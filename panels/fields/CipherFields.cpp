#include "panels/fields/PanelFieldLists.h"

// Field 3 is the key's place; it comes from a hidden box that stays empty, so the key reaches no
// ini, scheme or clipboard.
const PanelFieldList& CipherFieldList()
{
    static const PanelFieldList list{ColumnId::Cipher,
                                     {
                                         {"单选框加密"_t, FieldForm::RadioOfPair, "单选框解密"_t},
                                         {"组合框算法"_t, FieldForm::ComboIndex},
                                         {"密文存储"_t, FieldForm::Edit},
                                         {"选择框数字"_t, FieldForm::Check},
                                         {"选择框小字母"_t, FieldForm::Check},
                                         {"选择框大字母"_t, FieldForm::Check},
                                     }};
    return list;
}
