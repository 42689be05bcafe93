// What an FTP server answers to LIST (Unix and DOS lines) and MLSD, in each name encoding.
#include "FuzzKit.h"
#include "net/ftp/FtpListingParser.h"

#include <QDateTime>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    if (size == 0)
        return 0;
    // A fixed "now", so that a finding replays the same way on another day.
    static const QDateTime now(QDate(2024, 2, 29), QTime(23, 59, 59));
    const auto encoding = static_cast<FtpNameEncoding>(data[0] % 2);
    const std::string_view listing = fuzz::Bytes(data + 1, size - 1);
    (void)ParseFtpListing(listing, FtpListingFormat::List, encoding, now);
    (void)ParseFtpListing(listing, FtpListingFormat::Mlsd, encoding, now);
    return 0;
}
