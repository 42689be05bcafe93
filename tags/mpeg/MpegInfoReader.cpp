// The MPEG stream information operation of the tag engine.
#include "tags/TagEngine.h"

#include "core/text/Sizes.h"
#include "tags/OpenFileReads.h"
#include "tags/id3v1/Id3v1Block.h"
#include "tags/id3v2/Id3v2Header.h"
#include "tags/io/BoundedReader.h"
#include "tags/mpeg/MpegStream.h"

#include <algorithm>
#include <string>

using namespace tags;

bool TagEngine::ReadMpegInfo(const std::string& fsPath, TagRecord& record) const
{
    return ReadMpegInfoFrom(BoundedFile(fsPath), record);
}

bool TagEngine::ReadId3v2AndMpegInfo(const std::string& fsPath, TagRecord& record) const
{
    const BoundedFile file(fsPath);
    const bool found = ReadId3v2From(file, record);
    ReadMpegInfoFrom(file, record);
    return found;
}

bool tags::ReadMpegInfoFrom(const BoundedFile& file, TagRecord& record)
{
    if (!file.isOpen())
        return false;
    // One read serves the tag header, the frame search and, in a small file, the ID3v1 block.
    const std::string& head = file.Head();
    if (head.empty() && !file.isRegular())
        return false;
    const auto id3v2 = id3v2::ParseHeader(head);
    const std::uint64_t audioStart = id3v2 ? std::min(id3v2->totalSize(), file.size()) : 0;
    const bool wholeFile = head.size() == file.size();
    const std::string tail =
        wholeFile ? head.substr(head.size() - std::min<std::size_t>(head.size(), id3v1::kBlockSize))
                  : file.ReadTail(id3v1::kBlockSize);
    const std::uint64_t id3v1Size = id3v1::IsBlock(tail) ? id3v1::kBlockSize : 0;

    std::string window;
    if (wholeFile || audioStart + mpeg::kWindowSize <= head.size())
        window = head.substr(std::min<std::size_t>(audioStart, head.size()), mpeg::kWindowSize);
    else
        window = file.ReadAt(audioStart, mpeg::kWindowSize);
    const mpeg::StreamInfo info = mpeg::AnalyseStream(window, audioStart, file.size(), id3v1Size);
    if (!info.header) {
        record.mpeg = Text(" ");
        record.bitrate = Text("0");
        record.sampleRate = Text("0");
        record.channels = Text();
        return true;
    }
    record.mpeg =
        mpeg::VersionName(info.header->versionBits) + Text(" ") + mpeg::LayerName(info.header->layerBits);
    record.bitrate = Text::FromBytes(std::to_string(info.bitrateKbps));
    record.sampleRate = Text::FromBytes(std::to_string(info.sampleRate));
    record.channels = mpeg::ChannelModeName(info.header->channelModeBits);
    record.duration = ::FormatSecondsHms(info.seconds);
    return true;
}
