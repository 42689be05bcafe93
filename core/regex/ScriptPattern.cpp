#include "core/regex/ScriptPattern.h"

std::u16string TranslateScriptPattern(std::u16string_view pattern, bool multiline)
{
    std::u16string out;
    out.reserve(pattern.size() + 16);
    bool inClass = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        if (c == u'\\') {
            out += c;
            if (i + 1 < pattern.size())
                out += pattern[++i];
            continue;
        }
        if (inClass) {
            inClass = c != u']';
            out += c;
            continue;
        }
        switch (c) {
            case u'[':
                inClass = true;
                out += c;
                // "[^" belongs to the opening; a "]" right after it closes an empty class as in the
                // script engines (PCRE2_ALLOW_EMPTY_CLASS reads it the same way).
                if (i + 1 < pattern.size() && pattern[i + 1] == u'^')
                    out += pattern[++i];
                break;
            case u'.':
                out += u"[^\\n]";
                break;
            case u'^':
                out += multiline ? u"(?<![^\\n\\r])" : u"^";
                break;
            case u'$':
                out += multiline ? u"(?![^\\n\\r])" : u"(?![\\s\\S])";
                break;
            default:
                out += c;
        }
    }
    return out;
}
