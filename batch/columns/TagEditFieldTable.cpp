#include "batch/columns/TagEditFieldTable.h"

const std::array<TagEditField, kTagEditFieldCount>& TagEditFields()
{
    using S = TagEditSettings;
    using R = TagRecord;
    using enum TagFieldSource;
    static constexpr std::array<TagEditField, kTagEditFieldCount> fields{{
        {&S::artist, &R::artist, Template, true},
        {&S::title, &R::title, Template, true},
        {&S::album, &R::album, Template, true},
        {&S::track, &R::track, Template, true},
        {&S::year, &R::year, Literal, true},
        {&S::genre, &R::genre, Literal, true},
        {&S::comment, &R::comment, Literal, true},
        {&S::url, &R::url, Literal, true},
        {&S::composer, &R::composer, Literal, true},
        {&S::copyright, &R::copyright, Literal, true},
        {&S::encoder, &R::encoder, Literal, true},
        {&S::description, &R::description, OnlyRecord1, false},
        {&S::performer, &R::performer, OnlyRecord1, false},
        {&S::trackIndex, &R::trackIndex, OnlyRecord1, false},
        {&S::lyrics, &R::lyrics, Lyrics, true},
    }};
    return fields;
}

Text TagFieldWord(const TagEditField& field)
{
    static const std::array<Text, kTagEditFieldCount> words{
        "歌手"_t, "歌名"_t, "专辑"_t, "音轨"_t, "年代"_t, "流派"_t, "备注"_t, "网址"_t,
        "作曲"_t, "版权"_t, "编码"_t, "描述"_t, "演奏"_t, "轨道"_t, "歌词"_t,
    };
    const auto& fields = TagEditFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].setting == field.setting)
            return words[i];
    return Text();
}
