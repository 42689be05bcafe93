#include "browser/list/FilterEngineChoice.h"

#include "browser/list/FilterState.h"

Text FilterEngineToolTip(int engine)
{
    switch (engine) {
        case kFilterPlain:
            return "简单无规则的字符串匹配"_t;
        case kFilterRawWildcard:
            return "文件查找时第一关口，速度最快，支持多字符 (*) 和单字符 (?)。"_t + Text("\r\n") +
                   "仅读目录树时有效，选定列表、导入文本、拖放等皆无效，并且不支持【忽略大小写、完全匹配、反向匹配】设置。"_t;
        case kFilterWildcard:
            return "* 匹配零个或更多"_t + Text("\r\n") + "? 匹配零个或一个"_t + Text("\r\n") +
                   "| 并行多个匹配表达式，符合其一即可"_t + Text("\r\n") + "例如：*.mp3|*.wma|歌曲??.*"_t;
        case kFilterRegex:
            return "Visual Basic 的正则语法（仅适用于掌握正则的高级用户）"_t;
        default:
            return Text();
    }
}

FilterControlsState FilterControlsFor(int engine)
{
    FilterControlsState state;
    state.filterBoxEnabled = engine != kFilterNone && engine != kFilterExtended;
    state.optionsEnabled = state.filterBoxEnabled && engine != kFilterRawWildcard;
    return state;
}
