#include "naming/store/ParameterCatalogue.h"

#include "naming/store/PlaceholderRoots.h"

#include <array>
#include <initializer_list>

namespace {

struct RowSource {
    const char* name;
    const char* type;
    const char* help;
};

using Rows = std::vector<RowSource>;

const char* const kText = "文字";
const char* const kNumber = "数字";
const char* const kBool = "真假";

Rows Concat(std::initializer_list<Rows> parts)
{
    Rows out;
    for (const Rows& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

const char* const kTrimHelp = "删除空格。0、无 1、首部 2、尾部 3、首尾部 4、全部";
const char* const kShortTrimHelp = "删除空格。0、无 1、首部 2、尾部 3、全部";
const char* const kCaseHelp =
    "转化字母大小写。0、无 1、到小写 2、到大写 3、首字母大写 4、单词首字母大写 5、单词首字母大写(其他小写)";
const char* const kWidthHelp = "转化全半角字符。0、无 1、到半角 2、到全角";
const char* const kScriptHelp =
    "转换繁简编码。0、无 1、GBK简到繁 2、GBK繁到简 3、GBK简到Big5 4、GBK繁到Big5 5、Big5到GBK简 "
    "6、Big5到GBK繁";

const Rows kGroupA = {
    {"大小写", kNumber, "字母大小写处理格式。0、无 1、到小写 2、到大写"},
    {"快捷指向", kBool, "本参数为真，且当该文件为 lnk 快捷方式时，自动取其指向路径"},
};
const Rows kGroupF = {
    {"删空格", kNumber, kTrimHelp},
    {"大小写", kNumber, kCaseHelp},
    {"全半角", kNumber, kWidthHelp},
    {"繁简转换", kNumber, kScriptHelp},
};
const Rows kGroupC = {
    {"截取类型", kNumber, "截取指定位置文本。0、无 1、取左边 2、取中间 3、取右边"},
    {"开始点", kNumber, "当‘截取’为 2 即‘取中间’时，本参数指定中间的开始位置，从 1 开始。"},
    {"截取数目", kNumber, "当‘截取’不为 0 即‘无’时，本参数截取的字符（而不是字节）数目"},
};
const Rows kGroupT = {
    {"时间表达式", kText, "可到‘文件改名-时间’栏目设置好复制再粘贴到本参数"},
    {"补齐零", kBool, "对于时间数值不足 10 的，自动补零，如 8 转为 08"},
    {"到中文", kBool, "将时间数值转到中文显示。为真时，下面参数有效。"},
    {"单值模式", kBool, "为真，则 2009 转为二零零九，为假则两千零九。"},
    {"零与〇", kBool, "‘到繁体’为假时，本参数为真则 0 为 零，为假则为 〇。"},
};
const Rows kRowP = {
    {"处理", kNumber, "0、无 1、千分位（如‘100,000,000’） 2、转为汉字（如‘三百一十二’）"},
};

struct CatalogueSource {
    const char* description;
    Rows rows;
};

std::array<CatalogueSource, kRootCount> Sources()
{
    return {{
        {"完整的磁盘地址。如【/home/用户/文档/报告.txt】", kGroupA},
        {"磁盘地址中的父目录部分。如【/home/用户/文档/报告.txt】中的【/home/用户/文档】", kGroupA},
        {"磁盘地址中的父目录的名称。如【/home/用户/文档/报告.txt】中的【文档】", kGroupA},
        {"磁盘地址中的文件名部分。如【/home/用户/文档/报告.txt】中的【报告.txt】", kGroupA},
        {"磁盘地址中的文件名部分的前缀。如【/home/用户/文档/报告.txt】中的【报告】", kGroupA},
        {"磁盘地址中的文件名部分的后缀。如【/home/用户/文档/报告.txt】中的【txt】", kGroupA},
        {"转换文件名中汉字为拼音形式",
         {
             {"转换对象", kNumber, "0、主名 1、副名 2、全名 3、父目录名"},
             {"截取类型", kNumber,
              "对‘转换对象’进行截取。0、无（操作全部文本） 1、取左边 2、取中间 3、取右边 4、定位截左边 "
              "5、定位截右边"},
             {"截取位置", kNumber, "当‘截取类型’为 2 即‘取中间’时，本参数指定中间的开始（字符）位置"},
             {"截取数目", kNumber, "当‘截取类型’不为 0 时，指定截取的数目"},
             {"定位字符", kText, "欲定位的字符串。‘截取类型’为 4 或 5 时有效。"},
             {"忽视大小写", kBool, "欲定位的字符串是否忽视字母大小写差异。‘截取类型’为 4 或 5 时有效。"},
             {"删空格", kNumber, kShortTrimHelp},
             {"大小写", kNumber, kCaseHelp},
             {"全半角", kNumber, kWidthHelp},
             {"繁简字", kNumber, kScriptHelp},
             {"数值化", kNumber, "0、无 1、到整数 2、到小数 3、正转负 4、负转正 5、正负取反"},
             {"到拼音", kNumber, "0、无 1、全首大写 2、拼音首大写 3、全部大写 4、全部小写"},
             {"首拼模式", kBool, "到拼音，是否只取拼音文本的首字母"},
             {"拼音间隔", kText, "到拼音，间隔不同拼音文本的符号"},
             {"数字处理", kNumber, "0、无 1、数字到汉字 2、汉字到数字。为 1 时下面参数有效"},
             {"到繁体", kBool, "数字处理，转到繁体字"},
             {"到金额", kBool, "数字处理，转到金额格式"},
             {"单值模式", kBool, "数字处理，选上则‘2009’转为‘二零零九’，否则为‘两千零九’。"},
             {"零处理", kBool, "数字处理，简体模式时，选上则‘0’为‘零’，否则为‘〇’。"},
         }},
        {"文件名字符串的MD5摘要值。", {}},
        {"文件名字符串的MD4摘要值。", {}},
        {"文件名的字符串信息的Crc32摘要值。", {}},
        {"文件名的字符串信息的MD2摘要值。", {}},
        {"文件名的字符串信息的Sha1摘要值。", {}},
        {"文件内容的字节集数据的MD5摘要值。", {}},
        {"文件内容的字节集数据的MD4摘要值。", {}},
        {"文件内容的字节集数据的Crc32摘要值。", {}},
        {"文件内容的字节集数据的MD2摘要值。", {}},
        {"文件内容的字节集数据的Sha1摘要值。", {}},
        {"以自动递进或手动指定文件名中位置的方式生成格式化编号",
         {
             {"数字", kBool, "编号是否数字，否则字母"},
             {"小写", kBool, "编号是否小写格式，否则大写"},
             {"初始", kNumber, "编号的初始值"},
             {"间隔", kNumber, "编号的间隔值。即每隔一个文件，编号就相加一次的数值"},
             {"指定", kBool, "是否手动指定编号值（而不是自动递进）"},
             {"位置", kNumber,
              "手动指定时，编号值在文件名中的位置。　1、第一组数字 2、第二组 -1、倒数第一组 "
              "-2、倒数第二组...类推；0、相加全部数字串的值"},
             {"算法", kNumber,
              "手动指定编号值时，是否再对其运算。　0、不运算 1、加法 2、减法 3、乘法 4、除法"},
             {"算值", kNumber, "要与编号值进行运算的值"},
             {"零数", kNumber, "编号前面零的个数（数字编号时）"},
             {"校准", kBool, "是否自动让编号位数保持统一"},
             {"独立", kBool, "是否在每个新目录的首个文件独立以初始值递进"},
             {"繁体", kBool, "是否将数字转为繁体格式"},
             {"金额", kBool, "是否将数字转为金额格式"},
             {"附加", kText, "是否在编号左或右附加额外的字符"},
             {"方向", kBool, "是否在左边附加，否则右边"},
         }},
        {"文本文件中的字符数目", Concat({kRowP,
                                         {{"包括空格", kBool, "统计时是否包括空格字符"},
                                          {"包括换行", kBool, "统计时是否包括换行字符"}}})},
        {"文本文件中的段落数目", kRowP},
        {"文本文件中的半角空格字符的数目", kRowP},
        {"文本文件中指定字符串出现的次数",
         Concat(
             {kRowP, {{"字符串", kText, "要搜寻的字符串"}, {"无大小写", kBool, "是否忽视字母大小写差异"}}})},
        {"文件的大小字节数",
         {{"转换方式", kNumber,
           "0、无 1、自动单位 如‘2012122120 B（字节）转到 19.18 M（兆字节）’ 2、千分位 如‘1,000,000’"}}},
        {"文件的属性值，即只读、隐藏、系统、目录、存档等属性位相加所得的数值",
         {
             {"自动描述", kBool, "是否自动对属性值转为文本描述形式，如 33 转为 只读,存档"},
             {"描述分隔", kText, "多个属性描述文本之间的分隔符，空则为半角逗号‘,’"},
         }},
        {"指定数量的随机数字（123）组合",
         {
             {"位数", kNumber, "指定随机数字组合的数目。默认为 8"},
             {"全角", kBool, "是否将随机字符转化为全角字符，如 123 转为 １２３"},
         }},
        {"指定数量的随机字母（abdABC）组合",
         {
             {"位数", kNumber, "指定随机字母组合的数目。默认为 8"},
             {"大小写", kNumber, "0、大小写混合 1、小写 2、大写"},
             {"全角", kBool, "是否将随机字符转化为全角字符，如 abc 转为 ａｂｃ"},
         }},
        {"指定数量的随机数字字母（123abcABC）选择组合",
         {
             {"位数", kNumber, "指定随机数字字母组合的数目。默认是 8"},
             {"全角", kBool, "是否将随机字符转化为全角字符，如 123abcABC 转为 １２３ａｂｃＡＢＣ"},
             {"禁数字", kBool, "禁止数字参与随机组合"},
             {"禁小字母", kBool, "禁止小写字母参与随机组合"},
             {"禁大字母", kBool, "禁止大写字母参与随机组合"},
         }},
        {"指定数量的随机汉字数字（一二三）组合",
         {
             {"位数", kNumber, "指定随机组合的数目。默认是 8"},
             {"繁体", kBool, "是否将随机汉字数字转化为繁体字符，如 一二三  转为 壹貳叁"},
         }},
        {"指定数量的随机汉字组合",
         {
             {"位数", kNumber, "指定随机组合的数目。默认是 8"},
             {"汉字类型", kNumber,
              "0、最常用(500) 1、常用（2500字，包含了最常用汉字） 2、次常用（1000字） 3、常用+次常用 "
              "4、姓氏(400字) 5、取值范围 6、其他指定字符集"},
             {"取值1", kNumber,
              "1位字节的取值。9-80，默认38，值越小，参与随机组合的字符范围就越大。‘汉字类型’为 5 时有效。"},
             {"取值2", kNumber,
              "2位字节的取值。9-80，默认38，值越小，参与随机组合的字符范围就越大。‘汉字类型’为 5 时有效。"},
             {"字符集", kText, "可以为任何字符串。‘汉字类型’为 6 时有效。"},
             {"到繁体", kBool, "是否转为繁体汉字"},
         }},
        {"随机返回预设词组中的一个。预设的词组一般保存在文本文件里",
         {
             {"词组数据", kText, "可以为保存词组数据的文件地址，也可以直接为词组数据"},
             {"词组分隔", kText, "指定不同词组条目之间的分隔符。默认为┊。可以为换行符，以 [nr] 代表换行符"},
             {"随机类型", kNumber, "0、不重复随机 1、自由随机 2、按顺序"},
         }},
        {"电脑的当前日期时间。可完全自定义时间格式或成员组合。", kGroupT},
        {"文件的创建时间。可完全自定义时间格式或成员组合。", kGroupT},
        {"文件的修改时间。可完全自定义时间格式或成员组合。", kGroupT},
        {"文件的访问时间。可完全自定义时间格式或成员组合。", kGroupT},
        {"文件的副名（扩展名）类型在系统中的描述信息", {}},
        {"字体文件的内部定义名称，也就是当字体文件注册到操作系统并被任何程序引用时所显示的名称", {}},
        {"提取文本文件中两个元素（字符串）之间的文本",
         Concat({{{"头元素", kText, "开头的元素也叫元素1，可以是除换行符外任意字符串"},
                  {"尾元素", kText, "结尾的元素也叫元素2，可以是除换行符外任意字符串"},
                  {"忽视大小写", kBool, "不区分字母大小写差异"}},
                 kGroupF,
                 kGroupC})},
        {"提取文本文件中指定行号所处一整行的文本",
         Concat({{{"行号", kNumber, "所在行的序号"},
                  {"空行换下", kBool, "当指定行为空行时，自动取下一行，直到取出有效数据。"},
                  {"空行定义", kBool, "为真则空行包括有空格存在，为假则必须是无字符才算空行"}},
                 kGroupF,
                 kGroupC})},
        {"文本文件中指定位置处开始的指定数量字符",
         Concat({{{"位置类型", kNumber, "提取指定位置文本。1、取左边 2、取中间 3、取右边，超出范围默认为 1"},
                  {"开始点", kNumber, "当‘位置类型’为 2 即‘取中间’时，本参数指定中间的开始位置"},
                  {"提取数目", kNumber, "本参数指定要提取的字符（不是字节）数目，从 1 开始"}},
                 kGroupF})},
        {"提取文本文件中正则表达式所匹配的文本，基于正则性能问题，最大支持文本块 500 KB。",
         Concat({{{"表达式", kText, "VB 正则表达式"},
                  {"不大小写", kBool, "不区分大小写"},
                  {"多行匹配", kBool, "是否支持多行匹配特性"},
                  {"全局匹配", kBool, "全局匹配时可能会有多个匹配项"},
                  {"匹配索引", kNumber, "存在多个匹配项时，指定要返回的项目索引。从 1 开始"},
                  {"子匹配索引", kNumber,
                   "当表达式(匹配项)中包含了子表达式(子匹配项)时，用于指定返回的子匹配项索引。从 1 "
                   "开始，值小于 1 或大于实际子匹配数，将直接返回匹配项"}},
                 kGroupF,
                 kGroupC})},
        {"图片文件(jpg,jpeg,bmp,gif,tiff,tif,ico,cur,png)的像素宽度", {}},
        {"图片文件(jpg,jpeg,bmp,gif,tiff,tif,ico,cur,png)的像素高度", {}},
        {"音视频（需系统编解码支持，同 FFmpeg）文件的播放长度（秒）",
         {{"转换", kNumber, "0、转成类似 12:21:00 2、千分位 3、原始数值"}}},
        {"取出音频文件(Mp3,Wma,Ape,Ogg,Flac)的曲目标签信息修改到文件名",
         {
             {"组合表达式", kText, "可到‘文件改名-曲目’栏目设置好复制再粘贴到本参数"},
             {"ID3版本", kBool, "MP3音频的ID3标签有两个版本。真、v1 假 v2"},
             {"智能补充", kBool, "当v1某项目缺失时自动找v2补充，反之亦然"},
             {"删空格", kNumber, kShortTrimHelp},
             {"大小写", kNumber, kCaseHelp},
             {"全半角", kNumber, kWidthHelp},
             {"繁简字", kNumber, kScriptHelp},
         }},
    }};
}

}  // namespace

const RootCatalogue& CatalogueOf(int slot)
{
    static const std::array<RootCatalogue, kRootCount> catalogue = [] {
        std::array<RootCatalogue, kRootCount> out;
        const std::array<CatalogueSource, kRootCount> sources = Sources();
        for (size_t i = 0; i < out.size(); ++i) {
            out[i].description = Text::FromUtf8(sources[i].description);
            for (const RowSource& row : sources[i].rows)
                out[i].rows.push_back(
                    {Text::FromUtf8(row.name), Text::FromUtf8(row.type), Text::FromUtf8(row.help)});
        }
        return out;
    }();
    return catalogue.at(static_cast<size_t>(slot));
}

ParameterRow NameRow(bool isRoot)
{
    Text help = "元符的名称。"_t;
    help += isRoot ? "根元符，不可修改名称"_t : "衍生元符，可修改其名称，但不能与其他元符名称重复"_t;
    help += "(以下是该元符参数)"_t;
    return {"元符名称"_t, "文字"_t, help};
}
