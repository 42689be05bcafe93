#include "tags/asf/AsfStreamInfo.h"

#include "core/text/Sizes.h"
#include "core/text/TextDecoders.h"
#include "tags/TagEngine.h"
#include "tags/io/BoundedReader.h"
#include "tags/io/TagText.h"

#include <cmath>
#include <vector>

namespace tags::asf {

namespace {

std::vector<Text> SplitAtCommas(const Text& text)
{
    std::vector<Text> parts;
    if (text.empty())
        return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.view().find(',', start);
        parts.push_back(text.substr(start, comma == std::string_view::npos ? Text::npos : comma - start));
        if (comma == std::string_view::npos)
            return parts;
        start = comma + 1;
    }
}

}  // namespace

void ReadCodecList(std::string_view body, TagRecord& record)
{
    BoundedReader in(body);
    auto count = in.Skip(16) ? in.U32Le() : std::nullopt;
    if (!count || *count == 0 || !in.Skip(2))
        return;
    auto nameLength = in.U16Le();
    auto name = nameLength ? in.Bytes(2 * std::size_t{*nameLength}) : std::nullopt;
    if (!name)
        return;
    record.encoder = Utf16BytesToText(*name);
    auto descriptionLength = in.U16Le();
    auto description = descriptionLength ? in.Bytes(2 * std::size_t{*descriptionLength}) : std::nullopt;
    if (!description)
        return;
    const std::vector<Text> parts = SplitAtCommas(Utf16BytesToText(*description));
    if (parts.size() > 0)
        record.bitrate = TrimBlanks(parts[0]);
    if (parts.size() > 1)
        record.sampleRate = TrimBlanks(parts[1]);
    if (parts.size() > 2) {
        const std::string_view third = parts[2].view();
        record.channels = third.find("stereo") != std::string_view::npos ? "立体声"_t
                          : third.find("mono") != std::string_view::npos ? "单声道"_t
                                                                         : "未知"_t;
    }
}

void ReadFileProperties(std::string_view body, TagRecord& record)
{
    BoundedReader in(body);
    if (!in.Skip(40))
        return;
    auto playDuration = in.U64Le();
    auto preroll = in.Skip(8) ? in.U64Le() : std::nullopt;
    auto flags = preroll ? in.U32Le() : std::nullopt;
    if (!flags || (*flags & kBroadcastFlag))
        return;
    // Play duration in units of 100 ns, preroll in milliseconds.
    const double seconds =
        (static_cast<double>(*playDuration) / 10000.0 - static_cast<double>(*preroll)) / 1000.0;
    record.duration = FormatSecondsHms(static_cast<std::int64_t>(std::trunc(seconds)));
}

}  // namespace tags::asf
