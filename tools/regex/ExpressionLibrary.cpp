#include "tools/regex/ExpressionLibrary.h"

#include "core/config/AtomicFile.h"
#include "core/regex/EngineRegex.h"
#include "core/text/TextSplit.h"
#include "platform/FileOps.h"

#include <optional>

namespace {

// The source keeps the lists as lines; the files and the box use CR LF.
Text WithCrLf(const Text& lines)
{
    Text out;
    for (char c : lines.bytes()) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

Text LibraryFileName()
{
    return "自定义正则.txt"_t;
}

Text LibraryTemplate()
{
    return WithCrLf(R"('  你可以自由编辑这里的正则内容，一行一个，格式为：正则名字::正则表达式
'  这里的内容将被显示到软件的快速插入组合框。
'  你可以点击软件主页进官网查看Zelk分享的表达式，然后复制到下面粘贴。

多表达式分隔符::<#zk#>
网址::([a-zA-z]+://|www.)[^\u4e00-\u9fa5\s"<>]+
网址(高级)::[a-zA-z]+://[^\s\u4e00-\u9fa5<>"]*|[^\s\u4e00-\u9fa5<>"]*(\.cn|\.net|\.org|\.cc|\.info|\.name|\.top|\.ren|\.xyz|\.wang|\.pw|\.tw|\.hk|\.com)
空行及行的首尾空::<[\s\S]+?><#zk#>^[　 \t]*$(\r\n|\r|\n)|^[ 　\t]+|[ 　\t]+$
空行::^[　 \t]*$(\r\n|\r|\n)
非标准换行::\r(?!\n)|(?<!\r)\n
行的首尾空::^[ 　\t]+|[ 　\t]+$
只7位数字::(?<!\d)\d{7}(?!\d)
HTML标签::<[\s\S]+?>
HTML注释::<!--[^\r\n]*?-->|/\*[\s\S]*?\*/
HTML杂标签范围::<input[^<]*>|<head[\s\S]*?>[\s\S]*?/head>|<button[\s\S]*?>[\s\S]*?/button>|<select[\s\S]*?>[\s\S]*?/select>|<script[\s\S]*?>[\s\S]*?/script>|<style[\s\S]*?>[\s\S]*?/style>|<object[\s\S]*?>[\s\S]*?/object>
锚文本代码::<a[\s\S]+?>[\s\S]+?/a>
锚文本的链接代码::<a[\s\S]+?>|</a>
空字符::\s|　
非数字字母::[^\w\-\,\.]
非中文数字字母::[^\u4e00-\u9fa5a-zA-Z])"_t);
}

Text ClassicExpressionList()
{
    return WithCrLf(R"(
【网页】
匹配HTML标记::<(\S*?)[^>]*>.*?</\1>|<.*? />
匹配链接地址::href *= *['"]*(\S+)["']
匹配链接地址及标题::\<a href *= *['"]*(\S+)["'].*\>(.[^\<]*)?\</a>
匹配网址URL::[a-zA-z]+://[^\s"<>]*
匹配IP地址::\d+\.\d+\.\d+\.\d+
匹配Email地址::\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*
匹配图片引用地址::\<img.*src *= *['"]*(\S+)["'].*\>
匹配帐号是否合法::^[a-zA-Z][a-zA-Z0-9_]{4,15}$
【号码】
匹配国内电话号码::\d{3}-\d{8}|\d{4}-\d{7}
匹配腾讯QQ号::[1-9][0-9]{4,}
匹配中国邮政编码::[1-9]\d{5}(?!\d)
匹配身份证::\d{15}|\d{18}
【字符】
匹配中文字符::[\u4e00-\u9fa5]
匹配双字节字符::[^\x00-\xff]
匹配空白行::\n\s*\r
匹配首尾空白字符::^\s*|\s*$
匹配多行文本::开头([\s\S]*?)结尾
【英文】
匹配26字母英文单词::^[A-Za-z]+$
匹配26字母大写英文单词::^[A-Z]+$
匹配26字母小写英文单词::^[a-z]+$
匹配包含数字的26字母英文单词::^[A-Za-z0-9]+$
匹配英文单词(包含数字、下划线)::^\w+$
【数字】
匹配正整数::^[1-9]\d*$
匹配负整数::^-[1-9]\d*$
匹配整数::^-?[1-9]\d*$
匹配非负整数(正整数 + 0)::^[1-9]\d*|0$
匹配非正整数(负整数 + 0)::^-[1-9]\d*|0$
匹配正浮点数::^[1-9]\d*\.\d*|0\.\d*[1-9]\d*$
匹配负浮点数::^-([1-9]\d*\.\d*|0\.\d*[1-9]\d*)$
匹配浮点数::^-([1-9]\d*\.\d*|0\.\d*[1-9]\d*)$
匹配非负浮点数(正浮点数 + 0)::^[1-9]\d*\.\d*|0\.\d*[1-9]\d*|0?\.0+|0$
匹配非正浮点数(负浮点数 + 0)::^(-([1-9]\d*\.\d*|0\.\d*[1-9]\d*))|0?\.0+|0$)"_t);
}

std::vector<ClassicExpression> ParseExpressionLibrary(const Text& libraryText)
{
    // Comment and blank lines go together with the CR LF that ends them; a last line without
    // one stays an entry, whatever it holds.
    EngineRegex dropLines;
    EngineRegexFlags flags;
    flags.ignoreCase = true;
    flags.multiline = true;
    dropLines.Compile("^[　 \\t]*$\\r\\n|^'[^\\r\\n]*$\\r\\n"_t, flags);
    const Text entries = dropLines.Replace(libraryText, Text(), -1);
    const Text all = "【自定义正则】"_t + Text("\r\n") + entries + ClassicExpressionList();
    std::vector<ClassicExpression> items;
    for (const Text& line : SplitText(all, Text("\r\n"))) {
        const std::vector<Text> parts = SplitText(line, Text("::"));
        ClassicExpression item;
        if (!parts.empty())
            item.name = parts[0];
        if (parts.size() > 1)
            item.expression = parts[1];
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<ClassicExpression> LoadExpressionLibrary(const std::string& folder)
{
    const std::string path = folder + "/" + LibraryFileName().ToFsName();
    if (!platform::ItemExists(path))
        config::WriteFileAtomically(path, LibraryTemplate().bytes(), true);
    const std::optional<std::string> bytes = config::ReadWholeFile(path);
    return ParseExpressionLibrary(Text::FromBytes(bytes.value_or(std::string())));
}
