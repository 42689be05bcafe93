#include "core/files/AttributeText.h"

#include <string>
#include <utility>

Text AttributeText(int attributes, const Text& separator)
{
    static const std::pair<int, const char*> kNames[] = {
        {1, "只读"}, {2, "隐藏"}, {4, "系统"}, {16, "目录"}, {32, "存档"},
    };
    const Text join = separator.empty() ? Text(",") : separator;
    Text text;
    for (const auto& [bit, name] : kNames) {
        if (!(attributes & bit))
            continue;
        if (!text.empty())
            text += join;
        text += operator""_t(name, std::char_traits<char>::length(name));
    }
    return text;
}
