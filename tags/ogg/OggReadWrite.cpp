// The Ogg Vorbis operations of the tag engine. The reader takes the song texts from the comment
// header, channels and sample rate from the identification header and the play time from the
// last page. The writer replaces the comment header's fields and lays the comment and setup
// headers out on new pages; the audio pages follow unchanged, renumbered when the number of
// header pages changed.
#include "tags/TagEngine.h"

#include "tags/io/BoundedReader.h"
#include "tags/ogg/OggFieldNames.h"
#include "tags/ogg/OggHeaderRewrite.h"
#include "tags/ogg/OggPacketReader.h"
#include "tags/ogg/VorbisStream.h"
#include "tags/vorbis/VorbisComment.h"

#include <string>

using namespace tags;
using namespace tags::ogg;

namespace {

Text EncoderName(std::string_view vendor)
{
    return Text("Vorbis(") + vorbis::DecodeValue(vendor) + Text(")");
}

}  // namespace

bool TagEngine::ReadOgg(const std::string& fsPath, TagRecord& record) const
{
    const BoundedFile file(fsPath);
    OggPacketReader packets(file, OggPacketReader::Mode::Lenient);
    if (!packets.StartsWithCapturePattern())
        return false;
    const auto first = packets.NextPacket();
    std::uint32_t sampleRate = 0;
    if (const auto id = first ? ParseIdentification(*first) : std::nullopt) {
        sampleRate = id->sampleRate;
        record.channels = ChannelsName(id->channels);
        record.sampleRate = Text::FromBytes(std::to_string(sampleRate));
        const auto comment = packets.NextPacket();
        if (comment && IsVorbisHeader(*comment, kComment)) {
            const auto parsed = vorbis::ParseCommentViews(std::string_view(*comment).substr(kSignatureSize));
            record.encoder = EncoderName(parsed.vendor);
            vorbis::FillRecord(parsed.comments, kOggFields, record);
        }
    }
    if (!packets.firstPage())
        return true;
    const auto granule = LastGranule(file, packets.window(), packets.firstPage()->serial);
    if (const auto shown = granule ? ComputeTimeAndRate(*granule, sampleRate, file.size()) : std::nullopt) {
        record.duration = shown->duration;
        if (!shown->bitrate.empty())
            record.bitrate = shown->bitrate;
    }
    return true;
}

bool TagEngine::WriteOgg(const std::string& fsPath, const TagRecord& record) const
{
    // The encoder the reader shows is made from the vendor string; written back unchanged it
    // would add an ENCODER comment the file never had.
    TagRecord toWrite = record;
    return RewriteVorbisComments(fsPath, [&](vorbis::CommentList& list) {
        if (toWrite.encoder == EncoderName(list.vendor))
            toWrite.encoder.clear();
        vorbis::UpdateComments(list, kOggFields, toWrite);
    });
}
