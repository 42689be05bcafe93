// ScriptRegex against JavaScript's RegExp, run by node on the same table of cases: positions,
// sub-matches, replacement forms, global, ignore-case and multiline. Skipped without node.
#include "core/regex/ScriptRegex.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>

namespace {

struct Case {
    const char* pattern;
    const char* subject;
    const char* replacement;
    bool ignoreCase;
    bool multiline;
    bool global;
};

// Patterns, subjects and replacements are UTF-8 here and in the JSON for node.
const Case kCases[] = {
    {"a(\\d+)", "xa12 a3 a A7", "[$1]", true, false, true},
    {"a(\\d+)", "xa12 a3 a A7", "[$1]", false, false, true},
    {"(\\w+)@(\\w+)\\.com", "mail: joe@site.com, ann@x.com", "$2-$1 $& $$ $0 $3 $", false, false, true},
    {"^\\w+", "one\r\ntwo\nthree", "<$&>", false, true, true},
    {"\\w+$", "one\r\ntwo\nthree", "<$&>", false, true, true},
    {"^\\w+", "one\ntwo", "<$&>", false, false, true},
    {"\\w+$", "one\ntwo\n", "<$&>", false, false, true},
    {"$", "a\r\nb", "|", false, true, true},
    {"^", "a\r\nb\n", "|", false, true, true},
    {"x*", "abc", "-", false, false, true},
    {"a*", "baaac", "-", false, false, true},
    {"", "ab", "-", false, false, true},
    {"中(文)?", "中文和中国", "<$1>", false, false, true},
    {"ABC", "xabcXABC", "$`|$'", true, false, false},
    {"b", "abcb", "[$'$`]", false, false, false},
    {"(a)|(b)", "ab", "[$1,$2]", false, false, true},
    {"\\u4E2D\\x41", "中A", "ok", false, false, true},
    {"a[^]b|c[]", "a\nb c", "#", false, false, true},
    {"(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)(\\d)", "12345678901", "$11-$10-$12-$01-$00", false,
     false, true},
    {"(?:x|y)+", "xyzyx", "<$&>", false, false, true},
    {"\\bfoo\\b", "foo food foo.", "bar", false, false, true},
    {"ａｂＣ", "ＡＢｃ ａｂｃ", "w", true, false, true},
    {"\\d+(?=元)", "价格100元200美元", "[$&]", false, false, true},
    {"(\\w)\\1", "aabbcd", "$1", false, false, true},
    {"x", "\xF0\x9F\x98\x80x\xF0\x9F\x98\x80x", "y", false, false, true},
    {"(a)?b", "b ab", "[$1]", false, false, true},
    {"[a-c]+", "ABCabc", "-", true, false, true},
    {"\\s+", "a \t\r\nb", "_", false, false, true},
    {"(\\d+)\\.(\\d+)", "v1.25 and 3.5", "$2.$1", false, false, false},
    {"\\D\\W", "1a,b", "#", false, false, true},
};

const char kNodeScript[] = R"JS(
const fs = require('fs');
const cases = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const out = cases.map(c => {
  const flags = (c.global ? 'g' : '') + (c.ignoreCase ? 'i' : '') + (c.multiline ? 'm' : '');
  const re = new RegExp(c.pattern, flags);
  const matches = [];
  let m;
  while ((m = re.exec(c.subject)) !== null) {
    matches.push({index: m.index, groups: Array.from(m, g => g === undefined ? '' : g)});
    if (!c.global) break;
    if (m[0].length === 0) re.lastIndex++;
  }
  return {matches, replaced: c.subject.replace(new RegExp(c.pattern, flags), c.replacement)};
});
process.stdout.write(JSON.stringify(out));
)JS";

QString FromUtf8(const char* text)
{
    return QString::fromUtf8(text);
}

std::string RunNode(const std::string& script, const std::string& input)
{
    const std::string command = "node '" + script + "' '" + input + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string out;
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, got);
    return pclose(pipe) == 0 ? out : std::string();
}

}  // namespace

TEST(ScriptRegexAgainstNode, SameMatchesPositionsAndReplacements)
{
    if (std::system("command -v node >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "node is not installed";

    QJsonArray input;
    for (const Case& c : kCases) {
        input.append(QJsonObject{{QStringLiteral("pattern"), FromUtf8(c.pattern)},
                                 {QStringLiteral("subject"), FromUtf8(c.subject)},
                                 {QStringLiteral("replacement"), FromUtf8(c.replacement)},
                                 {QStringLiteral("ignoreCase"), c.ignoreCase},
                                 {QStringLiteral("multiline"), c.multiline},
                                 {QStringLiteral("global"), c.global}});
    }
    TempDir dir;
    const std::string inputPath = (dir / "cases.json").string();
    const std::string scriptPath = (dir / "run.js").string();
    WriteFileBytes(inputPath, QJsonDocument(input).toJson().toStdString());
    WriteFileBytes(scriptPath, kNodeScript);
    const std::string output = RunNode(scriptPath, inputPath);
    ASSERT_FALSE(output.empty()) << "node failed";
    const QJsonArray results = QJsonDocument::fromJson(QByteArray::fromStdString(output)).array();
    ASSERT_EQ(results.size(), static_cast<qsizetype>(std::size(kCases)));

    for (size_t k = 0; k < std::size(kCases); ++k) {
        const Case& c = kCases[k];
        const QJsonObject expected = results[static_cast<qsizetype>(k)].toObject();
        SCOPED_TRACE(std::string("pattern ") + c.pattern + " on " + c.subject);
        ScriptRegex regex;
        ASSERT_TRUE(regex.Create(Text::FromUtf8(c.pattern),
                                 {.ignoreCase = c.ignoreCase, .multiline = c.multiline, .global = c.global}));
        const QJsonArray matches = expected[QStringLiteral("matches")].toArray();
        ASSERT_EQ(regex.Execute(Text::FromUtf8(c.subject)), matches.size());
        for (int i = 1; i <= regex.MatchCount(); ++i) {
            const QJsonObject match = matches[i - 1].toObject();
            const QJsonArray groups = match[QStringLiteral("groups")].toArray();
            int position = -1;
            EXPECT_EQ(regex.MatchTextAt(i, &position).toQString(), groups[0].toString()) << "match " << i;
            EXPECT_EQ(position, match[QStringLiteral("index")].toInt()) << "match " << i;
            ASSERT_EQ(regex.FirstMatchSubMatchCount(), groups.size() - 1);
            for (int j = 1; j < groups.size(); ++j)
                EXPECT_EQ(regex.SubMatchText(i, j).toQString(), groups[j].toString())
                    << "match " << i << " group " << j;
        }
        EXPECT_EQ(regex.Replace(Text::FromUtf8(c.subject), Text::FromUtf8(c.replacement)).toQString(),
                  expected[QStringLiteral("replaced")].toString());
    }
}
