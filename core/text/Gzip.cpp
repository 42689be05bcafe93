#include "core/text/Gzip.h"

#include <zlib.h>

#include <algorithm>

namespace {

constexpr std::size_t kPiece = 8192;

class Inflater {
public:
    Inflater() { ok_ = inflateInit2(&stream_, 16 + MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (ok_)
            inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    bool ok() const { return ok_; }
    z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

}  // namespace

bool IsGzipData(std::string_view data)
{
    return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1F &&
           static_cast<unsigned char>(data[1]) == 0x8B;
}

std::string GzipDecompress(std::string_view data, std::size_t outputLimit, bool* whole)
{
    bool ended = false;  // the last member came to its end, checksums right
    if (!whole)
        whole = &ended;
    *whole = false;
    std::string out;
    if (!IsGzipData(data))
        return out;
    Inflater inflater;
    if (!inflater.ok())
        return out;
    z_stream& zs = inflater.stream();
    std::size_t consumed = 0;
    char buffer[kPiece];
    // Every round feeds at most one piece (none once the input is used up, so that output held
    // back by zlib still comes out) and must consume input or produce output; a round that does
    // neither, or an error, ends the loop.
    for (;;) {
        const std::size_t piece = std::min(kPiece, data.size() - consumed);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + consumed));
        zs.avail_in = static_cast<uInt>(piece);
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = static_cast<uInt>(kPiece);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const std::size_t used = piece - zs.avail_in;
        const std::size_t produced = kPiece - zs.avail_out;
        consumed += used;
        if (out.size() + produced > outputLimit)
            return {};
        out.append(buffer, produced);
        if (rc == Z_STREAM_END) {
            // Another member may follow; anything else after the stream is ignored.
            *whole = !IsGzipData(data.substr(consumed));
            if (*whole || inflateReset(&zs) != Z_OK)
                break;
            continue;
        }
        if (rc != Z_OK || (used == 0 && produced == 0))
            break;
    }
    return out;
}
