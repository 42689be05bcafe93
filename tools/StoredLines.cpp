#include "tools/StoredLines.h"

Text EncodeStoredLines(const Text& text)
{
    const std::string& in = text.bytes();
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\r' && i + 1 < in.size() && in[i + 1] == '\n') {
            out += "|nr|";
            ++i;
        } else if (in[i] == '|' && i + 1 < in.size() &&
                   (in[i + 1] == '*' || in[i + 1] == 'n' || in[i + 1] == '~')) {
            out += "|~";
        } else {
            out += in[i];
        }
    }
    return Text::FromBytes(out);
}

Text DecodeStoredLines(const Text& stored)
{
    const std::string& in = stored.bytes();
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in.compare(i, 4, "|nr|") == 0) {
            out += "\r\n";
            i += 3;
        } else if (in.compare(i, 2, "|~") == 0) {
            out += '|';
            ++i;
        } else {
            out += in[i];
        }
    }
    return Text::FromBytes(out);
}
