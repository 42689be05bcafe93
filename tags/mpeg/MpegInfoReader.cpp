// The MPEG stream information operation of the tag engine.
#include "tags/TagEngine.h"

#include "tags/id3v1/Id3v1Block.h"
#include "tags/id3v2/Id3v2Header.h"
#include "tags/io/BoundedReader.h"
#include "tags/mpeg/MpegStream.h"

#include <algorithm>
#include <string>

using namespace tags;

bool TagEngine::ReadMpegInfo(const Text& path, TagRecord& record) const
{
    BoundedFile file(path);
    if (!file.isOpen())
        return false;
    const auto id3v2 = id3v2::ParseHeader(file.ReadAt(0, id3v2::kHeaderSize));
    const std::uint64_t audioStart = id3v2 ? std::min(id3v2->totalSize(), file.size()) : 0;
    const std::uint64_t id3v1Size = id3v1::IsBlock(file.ReadTail(id3v1::kBlockSize)) ? id3v1::kBlockSize : 0;

    const std::string window = file.ReadAt(audioStart, mpeg::kWindowSize);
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
    record.duration = mpeg::FormatSecondsHms(info.seconds);
    return true;
}
