#include "browser/list/FileVersionText.h"

#include "platform/PeVersionInfo.h"

#include <cstdio>
#include <utility>

namespace {

// AppendInfoLine with shared seen values: a value inside one already shown adds no line.
void AppendVersionLine(Text& info, Text& seen, const Text& label, const Text& value)
{
    if (value.empty() || seen.bytes().find(value.bytes()) != std::string::npos)
        return;
    if (!info.empty())
        info += Text("\r\n");
    info += label + "："_t + value;
    seen += value + Text("\r\n");
}

Text StringOrFixed(const platform::PeVersionInfo& info, const char* key,
                   const std::optional<platform::PeVersionNumber>& fixed)
{
    const std::string text = info.Value(key);
    if (!text.empty())
        return Text::FromUtf8(text);
    return fixed ? Text::FromUtf8(platform::FormatPeVersion(*fixed)) : Text();
}

}  // namespace

Text LanguageNameOf(unsigned languageId)
{
    static const std::pair<unsigned, const char*> kNames[] = {
        {0x0000, "语言中性"},
        {0x0004, "中文(简体)"},
        {0x0404, "中文(繁体，台湾)"},
        {0x0804, "中文(简体，中国)"},
        {0x0C04, "中文(繁体，香港特别行政区)"},
        {0x1004, "中文(简体，新加坡)"},
        {0x1404, "中文(繁体，澳门特别行政区)"},
        {0x0409, "英语(美国)"},
        {0x0809, "英语(英国)"},
        {0x0411, "日语(日本)"},
        {0x0412, "朝鲜语(韩国)"},
        {0x0407, "德语(德国)"},
        {0x040C, "法语(法国)"},
        {0x0410, "意大利语(意大利)"},
        {0x0C0A, "西班牙语(西班牙)"},
        {0x0419, "俄语(俄罗斯)"},
        {0x0416, "葡萄牙语(巴西)"},
        {0x007F, "固定区域"},
        {0x0400, "进程默认语言"},
    };
    for (const auto& [id, name] : kNames)
        if (id == languageId)
            return Text::FromUtf8(name);
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04x", languageId & 0xFFFFu);
    return Text::FromUtf8(hex);
}

Text VersionInfoText(const platform::PeVersionInfo& info)
{
    const auto text = [&](const char* key) { return Text::FromUtf8(info.Value(key)); };
    Text lines, seen;
    AppendVersionLine(lines, seen, "产品名称"_t, text("ProductName"));
    AppendVersionLine(lines, seen, "产品版本"_t, StringOrFixed(info, "ProductVersion", info.productVersion));
    AppendVersionLine(lines, seen, "文件版本"_t, StringOrFixed(info, "FileVersion", info.fileVersion));
    AppendVersionLine(lines, seen, "文件描述"_t, text("FileDescription"));
    Text ownSeen;
    if (info.languageId)
        AppendVersionLine(lines, ownSeen, "语    言"_t, LanguageNameOf(*info.languageId));
    AppendVersionLine(lines, seen, "源文件名"_t, text("OriginalFilename"));
    AppendVersionLine(lines, seen, "公司名称"_t, text("CompanyName"));
    AppendVersionLine(lines, seen, "内部名称"_t, text("InternalName"));
    AppendVersionLine(lines, seen, "合法版权"_t, text("LegalCopyright"));
    AppendVersionLine(lines, seen, "合法商标"_t, text("LegalTrademarks"));
    AppendVersionLine(lines, seen, "备    注"_t, text("Comments"));
    return lines;
}

Text FileVersionInfoText(const std::string& fsPath)
{
    const auto info = platform::ReadPeVersionInfo(fsPath);
    return info ? VersionInfoText(*info) : Text();
}

Text FileVersionInfoTextOfBytes(std::string_view bytes)
{
    const auto info = platform::ParsePeVersionInfo(bytes);
    return info ? VersionInfoText(*info) : Text();
}
