#include "tools/regex/HelpPageTexts.h"

std::string CrLfLines(std::string_view lines)
{
    std::string out;
    out.reserve(lines.size() + lines.size() / 32);
    for (char c : lines) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

std::string_view RegexPrimerHtml()
{
    return R"html(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd">
<html>
<head>
<meta http-equiv="Content-Type" content="text/html; charset=utf-8">
<title>正则表达式30分钟入门教程</title>
<style type="text/css">
body { font-family: sans-serif; line-height: 1.6; margin: 2em 4em; }
code, pre { background: #f4f4f4; font-family: monospace; }
pre { padding: 0.5em 1em; }
table { border-collapse: collapse; }
td, th { border: 1px solid #999; padding: 2px 8px; }
</style>
</head>
<body>
<h1>正则表达式30分钟入门教程</h1>
<p>本教程带你在半小时内学会正则表达式最常用的部分。读完以后，你可以在正则表达式助手里边看边试：把示例表达式粘贴到“提取表达式”框，把示例文本粘贴到“要提取的文本”框，点击“提取”即可看到结果。</p>

<h2>1. 正则表达式是什么</h2>
<p>正则表达式是描述文本规则的一段代码。查找文件名、批量改名、从网页里找出所有网址，都可以先写一条规则，再让程序按规则去找，而不必逐个比对。</p>
<p>最简单的正则表达式就是普通文字：<code>hi</code> 会找到文本中所有的 “hi”。打勾“无大小写”后，“HI”、“Hi” 也会被找到。</p>

<h2>2. 元字符</h2>
<p>有些字符在正则表达式里有特殊含义，称为元字符：</p>
<table>
<tr><th>代码</th><th>说明</th></tr>
<tr><td><code>.</code></td><td>匹配除换行符以外的任意字符</td></tr>
<tr><td><code>\w</code></td><td>匹配字母、数字、下划线或汉字</td></tr>
<tr><td><code>\s</code></td><td>匹配任意的空白字符</td></tr>
<tr><td><code>\d</code></td><td>匹配数字</td></tr>
<tr><td><code>\b</code></td><td>匹配单词的开始或结束</td></tr>
<tr><td><code>^</code></td><td>匹配文本的开始</td></tr>
<tr><td><code>$</code></td><td>匹配文本的结束</td></tr>
</table>
<p>例如 <code>\bhi\b</code> 只找单独的单词 “hi”，而不会找 “him” 里的 “hi”；<code>0\d\d-\d\d\d\d\d\d\d\d</code> 找形如 010-12345678 的电话号码。</p>

<h2>3. 重复</h2>
<table>
<tr><th>代码</th><th>说明</th></tr>
<tr><td><code>*</code></td><td>重复零次或更多次</td></tr>
<tr><td><code>+</code></td><td>重复一次或更多次</td></tr>
<tr><td><code>?</code></td><td>重复零次或一次</td></tr>
<tr><td><code>{n}</code></td><td>重复 n 次</td></tr>
<tr><td><code>{n,}</code></td><td>重复 n 次或更多次</td></tr>
<tr><td><code>{n,m}</code></td><td>重复 n 到 m 次</td></tr>
</table>
<p>于是电话号码可以写成 <code>0\d{2}-\d{8}</code>；<code>\d+</code> 找出所有连续的数字。</p>

<h2>4. 字符类</h2>
<p>方括号列出一组字符，匹配其中任意一个：<code>[aeiou]</code> 匹配任一元音字母，<code>[0-9]</code> 与 <code>\d</code> 相同，<code>[a-z0-9A-Z_]</code> 匹配字母、数字和下划线。方括号里以 <code>^</code> 开头表示“除此之外”：<code>[^&lt;]+</code> 匹配一串不含“&lt;”的字符。</p>

<h2>5. 转义</h2>
<p>要查找元字符本身，在前面加反斜杠：<code>\.</code> 匹配句点，<code>\*</code> 匹配星号，<code>\\</code> 匹配反斜杠。例如 <code>www\.example\.com</code>。</p>

<h2>6. 分枝条件</h2>
<p>竖线 <code>|</code> 把几条规则并列，满足其中任意一条即可：<code>\d{3}-\d{8}|\d{4}-\d{7}</code> 同时匹配两种电话号码写法。程序从左到右尝试各个分枝，前面的分枝成功后就不再尝试后面的。</p>

<h2>7. 分组</h2>
<p>圆括号把一部分表达式括起来作为一个整体，可以对它使用重复：<code>(\d{1,3}\.){3}\d{1,3}</code> 匹配一个简单的 IP 地址。分组还会“捕获”它匹配到的文本，按左括号出现的顺序编号为 1、2、3……在正则表达式助手的提取结果中，它们显示为“子文本 (1)”、“子文本 (2)”等列。</p>

<h2>8. 反义</h2>
<table>
<tr><th>代码</th><th>说明</th></tr>
<tr><td><code>\W</code></td><td>匹配任意不是字母、数字、下划线、汉字的字符</td></tr>
<tr><td><code>\S</code></td><td>匹配任意不是空白的字符</td></tr>
<tr><td><code>\D</code></td><td>匹配任意非数字的字符</td></tr>
<tr><td><code>\B</code></td><td>匹配不是单词开头或结束的位置</td></tr>
</table>

<h2>9. 后向引用</h2>
<p>分组捕获的文本可以在表达式后面再次引用：<code>\b(\w+)\b\s+\1\b</code> 找出重复的单词，如 “go go”。也可以给分组起名字：<code>(?&lt;word&gt;\w+)</code>，再用 <code>\k&lt;word&gt;</code> 引用。</p>

<h2>10. 零宽断言</h2>
<p>有时只想找某个位置，而不想把它包含进结果：</p>
<ul>
<li><code>(?=exp)</code>：后面能匹配 exp 的位置，如 <code>\b\w+(?=ing\b)</code> 找出以 ing 结尾的单词的前半部分；</li>
<li><code>(?&lt;=exp)</code>：前面能匹配 exp 的位置，如 <code>(?&lt;=\bre)\w+\b</code>；</li>
<li><code>(?!exp)</code>：后面不能匹配 exp 的位置；</li>
<li><code>(?&lt;!exp)</code>：前面不能匹配 exp 的位置，如 <code>(?&lt;!\d)\d{7}(?!\d)</code> 只找正好 7 位的数字。</li>
</ul>

<h2>11. 贪婪与懒惰</h2>
<p>重复默认是“贪婪”的，会匹配尽可能多的字符：<code>a.*b</code> 在 “aabab” 中匹配整个 “aabab”。在重复后面加问号变成“懒惰”，匹配尽可能少的字符：<code>a.*?b</code> 匹配 “aab” 和 “ab”。提取网页标签时常用 <code>&lt;[\s\S]+?&gt;</code>。</p>

<h2>12. 替换</h2>
<p>在“正则替换”页中，替换表达式里可以用 <code>$1</code>、<code>$2</code> 引用分组，<code>$0</code> 或 <code>$&amp;</code> 表示整个匹配，<code>$$</code> 表示一个美元符号。例如匹配 <code>(\d{4})-(\d{2})-(\d{2})</code>、替换为 <code>$3/$2/$1</code>，就把 2024-05-01 改成 01/05/2024。</p>

<h2>13. 小心回溯过多的表达式</h2>
<p>像 <code>(a+)+b</code> 这样嵌套的重复，在不匹配的长文本上可能要尝试极多的组合。本程序的正则引擎对每次查找的尝试次数设有上限，超出时会提示“超出匹配上限”，而不会让窗口失去响应。遇到这种提示，请把表达式改得更明确，例如写成 <code>a+b</code>。</p>

<h2>14. 常用表达式</h2>
<table>
<tr><th>用途</th><th>表达式</th></tr>
<tr><td>空行</td><td><code>^[ \t]*$(\r\n|\r|\n)</code></td></tr>
<tr><td>行首尾的空白</td><td><code>^[ \t]+|[ \t]+$</code></td></tr>
<tr><td>电子邮件地址</td><td><code>\w+([-+.]\w+)*@\w+([-.]\w+)*\.\w+([-.]\w+)*</code></td></tr>
<tr><td>网址</td><td><code>[a-zA-Z]+://[^\s"&lt;&gt;]*</code></td></tr>
<tr><td>中文字符</td><td><code>[\u4e00-\u9fa5]</code></td></tr>
</table>
<p>正则表达式助手的“经典正则表达式”下拉框中还有更多现成的表达式，选中即可插入到当前的表达式框。</p>
</body>
</html>
)html";
}

std::string_view RegexArticleText()
{
    return R"txt(揭开正则表达式的神秘面纱

一、引言

正则表达式是一种描述文本模式的小语言。它由普通字符和元字符组成：普通字符代表它自己，元字符则表示位置、重复、选择和分组。掌握这几类元字符，就掌握了正则表达式的大部分用法。

二、普通字符与转义

字母、数字、汉字以及大部分标点都是普通字符。下面这些字符有特殊含义：
    .  ^  $  *  +  ?  (  )  [  ]  {  }  |  \
要匹配它们本身，需要在前面加反斜杠，例如 \. 匹配句点，\( 匹配左括号。

常用的转义还有：
    \r 回车    \n 换行    \t 制表符    \f 换页    \v 垂直制表符
    \xnn  十六进制代码为 nn 的字符
    \unnnn  十六进制代码为 nnnn 的字符

三、字符集合

    [abc]     a、b、c 中的任意一个
    [^abc]    a、b、c 以外的任意字符
    [a-z]     a 到 z 之间的任意字符
    \d \D     数字，非数字
    \w \W     单词字符（字母、数字、下划线），非单词字符
    \s \S     空白字符，非空白字符
    .         除换行以外的任意字符；打开“单行”选项后也包括换行

四、位置

    ^   文本开头；打开“多行”选项后也是每一行的开头
    $   文本结尾；打开“多行”选项后也是每一行的结尾
    \b  单词边界        \B  非单词边界
    \A  文本开头        \z  文本结尾        \Z  文本结尾或结尾换行之前

五、重复

    *  零次或多次      +  一次或多次      ?  零次或一次
    {n}  正好 n 次    {n,}  至少 n 次    {n,m}  n 到 m 次

重复默认尽可能多地匹配（贪婪）。在后面加一个问号，就尽可能少地匹配（懒惰），例如 *? +? ??。在后面加一个加号则成为占有式重复，匹配后不再回溯，例如 a++。

六、选择与分组

x|y 匹配 x 或 y。圆括号把表达式组合为一个整体并捕获匹配到的文本：
    (exp)          捕获分组，按左括号的顺序编号
    (?<name>exp)   命名分组
    (?:exp)        只分组，不捕获
    (?>exp)        独立分组，匹配后不再回溯
    \1 \2 ...      引用前面分组匹配到的文本
    \k<name>       引用命名分组

七、断言

    (?=exp)   后面是 exp        (?!exp)   后面不是 exp
    (?<=exp)  前面是 exp        (?<!exp)  前面不是 exp
断言只检查位置，不占用字符。例如 (?<!\d)\d{7}(?!\d) 只找正好七位的数字。

八、条件

    (?(1)yes|no)      分组 1 有捕获时匹配 yes，否则匹配 no
    (?(<name>)yes|no) 按命名分组是否有捕获来选择

九、替换表达式

在替换表达式中：
    $1 $2 ...    第 1、2 ... 个分组的文本
    ${name}      命名分组的文本
    $0 或 $&     整个匹配
    $`           匹配之前的文本
    $'           匹配之后的文本
    $$           一个美元符号
例：匹配 (\w+)\s(\w+)，替换为 $2 $1，可以交换两个单词的位置。

十、匹配选项

本助手上方的选项对应引擎的匹配选项：
    无大小写   不区分字母大小写
    多行       ^ 和 $ 匹配每一行的开头和结尾
    单行       . 也匹配换行符
    扩展       忽略表达式中的空白，# 之后到行尾为注释
    替换全部   替换全部匹配；不打勾只替换第一个
也可以在表达式中用 (?i)、(?m)、(?s)、(?x) 打开选项，用 (?-i) 等关闭，或只对一个分组生效：(?i:exp)。

十一、批量处理

在“正则提取”页右键单击“批量提取..”可以选择多个文件，左键单击则选择一个文件夹，并按“批处理文件过滤”中的通配符（用 | 分隔多个）选取其中的文件。提取结果按“格式..”中设置的格式逐行写入“批量提取结果”文件夹；替换结果按原文件的编码写入“批量替换结果”文件夹，原文件不会被改动。

十二、性能提示

嵌套的重复（如 (a+)+）在不匹配时可能尝试极多的组合。引擎为每次查找设有尝试次数的上限，超出时会报告“超出匹配上限”，此时请把表达式写得更明确。处理很大的文本时，请取消“自动执行”。
)txt";
}
