// Times the text operations over a 10 MB text of mixed Chinese and ASCII lines, and over 20 MB,
// to show that each is linear in the length of the text (the time should about double).
// Plain timing program: bench_text_ops [megabytes]

#include "BestOfThree.h"
#include "core/regex/EngineRegex.h"
#include "core/regex/ScriptRegex.h"
#include "core/text/CharCount.h"
#include "core/text/EncodedTextReaders.h"
#include "core/text/TextMarkers.h"
#include "core/text/TextSearch.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

Text MakeText(size_t bytes)
{
    const Text line =
        "第一行：说這個文件名 report_2021-07.txt，大小 1234 字节。\r\n"_t + Text("plain ascii line 42\r\n");
    std::string out;
    out.reserve(bytes + line.size());
    while (out.size() < bytes)
        out += line.bytes();
    return Text::FromBytes(std::move(out));
}

}  // namespace

int main(int argc, char** argv)
{
    const size_t megabytes = argc > 1 ? static_cast<size_t>(std::atoi(argv[1])) : 10;
    std::printf("%-34s %10s %10s\n", "operation", "N MB (s)", "2N MB (s)");
    const Text texts[] = {MakeText(megabytes << 20), MakeText((2 * megabytes) << 20)};
    volatile int64_t sink = 0;

    struct Op {
        const char* name;
        std::function<void(const Text&)> run;
    };
    const Op ops[] = {
        {"CountTextCharacters", [&](const Text& t) { sink = sink + CountTextCharacters(t); }},
        {"TextRightChars (half)",
         [&](const Text& t) {
             sink = sink + static_cast<int64_t>(TextRightChars(t, CountTextCharacters(t) / 2).size());
         }},
        {"FindTextFrom (absent)", [&](const Text& t) { sink = sink + FindTextFrom(t, "不存在的"_t); }},
        {"FindTextFrom ignore case (absent)",
         [&](const Text& t) { sink = sink + FindTextFrom(t, Text("REPORT_1999"), 1, true); }},
        {"ReplaceText (every line)",
         [&](const Text& t) { sink = sink + static_cast<int64_t>(ReplaceText(t, "说"_t, "說"_t).size()); }},
        {"ReplaceText ignore case",
         [&](const Text& t) {
             sink = sink + static_cast<int64_t>(ReplaceText(t, Text("ASCII"), Text("x"), 0, false).size());
         }},
        {"ReplaceMany (3 items)",
         [&](const Text& t) {
             sink = sink + static_cast<int64_t>(ReplaceMany(t, Text("a|b|c"), Text("1|2|3")).size());
         }},
        {"ReadTextByBom (plain)",
         [&](const Text& t) { sink = sink + static_cast<int64_t>(ReadTextByBom(Text(), false, t).size()); }},
        {"ScriptRegex Execute \\d+",
         [&](const Text& t) {
             ScriptRegex regex;
             regex.Create(Text("\\d+"));
             sink = sink + regex.Execute(t);
         }},
        {"ScriptRegex Replace (\\w+)\\.txt",
         [&](const Text& t) {
             ScriptRegex regex;
             regex.Create(Text("(\\w+)\\.txt"));
             sink = sink + static_cast<int64_t>(regex.Replace(t, Text("$1.md")).size());
         }},
        {"EngineRegex MatchAll ^.+$",
         [&](const Text& t) {
             EngineRegex regex;
             regex.Compile(Text("^.+$"));
             sink = sink + regex.MatchAll(t);
         }},
        {"EngineRegex Replace \\d",
         [&](const Text& t) {
             EngineRegex regex;
             regex.Compile(Text("\\d"));
             sink = sink + static_cast<int64_t>(regex.Replace(t, Text("#")).size());
         }},
    };
    for (const Op& op : ops) {
        const double small = BestOfThreeSeconds([&] { op.run(texts[0]); });
        const double large = BestOfThreeSeconds([&] { op.run(texts[1]); });
        std::printf("%-34s %10.3f %10.3f\n", op.name, small, large);
    }
    return sink == 42 ? 1 : 0;
}
