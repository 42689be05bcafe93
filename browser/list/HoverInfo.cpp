#include "browser/list/HoverInfo.h"

#include "browser/list/FileVersionText.h"
#include "browser/list/LinkTargets.h"
#include "core/files/TypedPathBytes.h"
#include "core/text/CharCount.h"
#include "core/text/PathParts.h"
#include "platform/FileOps.h"
#include "platform/FsPath.h"
#include "platform/QtPath.h"
#include "platform/ShellLinkReader.h"
#include "tags/TagEngine.h"
#include "tags/TagRecord.h"

#include <QImageReader>
#include <QRawFont>

namespace {

// AppendInfoLine with fresh seen values: every non-empty value gets its line.
void AppendInfoLine(Text& info, const Text& label, const Text& value)
{
    if (value.empty())
        return;
    if (!info.empty())
        info += Text("\r\n");
    info += label + "："_t + value;
}

Text LowerExtension(const std::string& fsPath)
{
    Text extension = ExtensionOf(Text::FromFsName(SplitFsPath(fsPath).second), true);
    for (char& c : extension.bytes())
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return extension;
}

bool ArtistOrTitleMissing(const TagRecord& record)
{
    return record.artist.empty() || record.title.empty();
}

void ReadMp3(const std::string& path, Mp3ReadOrder order, const TagEngine& tags, TagRecord& record)
{
    switch (order) {
        case Mp3ReadOrder::None:
            break;
        case Mp3ReadOrder::Id3v1:
            tags.ReadId3v1(path, record);
            break;
        case Mp3ReadOrder::Id3v2:
            tags.ReadId3v2(path, record);
            break;
        case Mp3ReadOrder::Apev2:
            tags.ReadApe(path, record);
            break;
        case Mp3ReadOrder::Id3v2ThenId3v1:
            tags.ReadId3v2(path, record);
            if (ArtistOrTitleMissing(record))
                tags.ReadId3v1(path, record);
            break;
        case Mp3ReadOrder::Id3v1ThenId3v2:
            tags.ReadId3v1(path, record);
            if (ArtistOrTitleMissing(record))
                tags.ReadId3v2(path, record);
            break;
        case Mp3ReadOrder::Id3ThenApev2:
            tags.ReadId3v1(path, record);
            if (ArtistOrTitleMissing(record))
                tags.ReadId3v2(path, record);
            if (ArtistOrTitleMissing(record))
                tags.ReadApe(path, record);
            break;
        case Mp3ReadOrder::Apev2ThenId3:
            tags.ReadApe(path, record);
            if (ArtistOrTitleMissing(record))
                tags.ReadId3v1(path, record);
            if (ArtistOrTitleMissing(record))
                tags.ReadId3v2(path, record);
            break;
    }
    // An APE tag comes without reading the stream.
    if (order != Mp3ReadOrder::Apev2 && order != Mp3ReadOrder::Apev2ThenId3)
        tags.ReadMpegInfo(path, record);
}

Text MusicTagInfoText(const std::string& path, const Text& extension, Mp3ReadOrder order,
                      const TagEngine& tags)
{
    TagRecord record;
    if (extension == Text("wma"))
        tags.ReadWma(path, record);
    else if (extension == Text("ape"))
        tags.ReadApe(path, record);
    else if (extension == Text("ogg"))
        tags.ReadOgg(path, record);
    else if (extension == Text("flac"))
        tags.ReadFlac(path, record);
    else
        ReadMp3(path, order, tags, record);
    return TagRecordInfoText(std::move(record));
}

Text FontName(const std::string& path)
{
    const platform::QtPath file(path);
    const QRawFont font(file.FileName(), 12);
    return font.isValid() ? Text::FromQString(font.familyName()) : Text();
}

}  // namespace

Text TagRecordInfoText(TagRecord record)
{
    TagEngine::TrimRecord(record);
    const std::pair<const char*, Text TagRecord::*> fields[] = {
        {"歌名", &TagRecord::title},     {"歌手", &TagRecord::artist},      {"作曲", &TagRecord::composer},
        {"演奏", &TagRecord::performer}, {"专辑", &TagRecord::album},       {"流派", &TagRecord::genre},
        {"年代", &TagRecord::year},      {"音轨", &TagRecord::track},       {"版权", &TagRecord::copyright},
        {"网址", &TagRecord::url},       {"版本", &TagRecord::version},     {"编码", &TagRecord::encoder},
        {"备注", &TagRecord::comment},   {"描述", &TagRecord::description}, {"轨道", &TagRecord::trackIndex},
        {"码率", &TagRecord::bitrate},   {"频率", &TagRecord::sampleRate},  {"时长", &TagRecord::duration},
        {"声道", &TagRecord::channels},  {"格式", &TagRecord::mpeg},
    };
    Text info;
    for (const auto& [label, field] : fields)
        AppendInfoLine(info, Text::FromUtf8(label), record.*field);
    AppendInfoLine(info, "歌词"_t, TextLeftChars(record.lyrics, 200));
    return info;
}

Text PictureSizeText(const std::string& fsPath)
{
    const platform::QtPath file(fsPath);
    QImageReader reader(file.FileName());
    const QSize size = reader.size();
    if (!size.isValid())
        return {};
    return "宽："_t + Text::FromUtf8(std::to_string(size.width())) + "   高："_t +
           Text::FromUtf8(std::to_string(size.height()));
}

Text ShortcutInfoText(const std::string& fsPath)
{
    const auto link = platform::ReadShellLinkFile(fsPath);
    const platform::ShellLinkData data = link.value_or(platform::ShellLinkData{});
    Text info;
    Text target = Text::FromUtf8(data.target);
    // The target is text: one named in GBK is written as the list shows it.
    if (data.target.empty() || !platform::ItemExists(TypedPathBytes(target)))
        target += "(已失效)"_t;
    AppendInfoLine(info, "目标路径"_t, target);
    AppendInfoLine(info, "描述信息"_t, Text::FromUtf8(data.description.value_or(std::string())));
    AppendInfoLine(info, "运行参数"_t, Text::FromUtf8(data.arguments.value_or(std::string())));
    AppendInfoLine(info, "快捷键"_t, Text::FromUtf8(platform::FormatShortcutHotKey(data.hotKey)));
    return info;
}

Text ItemInfoText(const std::string& fsPath, const HoverInfoOptions& options, const TagEngine& tags)
{
    const Text extension = LowerExtension(fsPath);
    if (extension == Text("htm") || extension == Text("html"))
        return HtmlFileTitle(fsPath);
    if (CommaListContains(Text("mp3,wma,ape,ogg,flac"), extension))
        return MusicTagInfoText(fsPath, extension, options.mp3Order, tags);
    if (CommaListContains(Text("ttf,ttc,fon,otf,fnt"), extension))
        return FontName(fsPath);
    if (extension == Text("exe"))
        return FileVersionInfoText(fsPath);
    if (extension == Text("lnk"))
        return ShortcutInfoText(fsPath);
    if (CommaListContains(options.webTypes, extension))
        return HtmlFileTitle(fsPath);
    if (CommaListContains(Text("jpg,jpeg,bmp,gif,tiff,tif,ico,cur,png"), extension))
        return PictureSizeText(fsPath);
    if (extension == Text("url"))
        return UrlShortcutTarget(fsPath);
    return {};
}
