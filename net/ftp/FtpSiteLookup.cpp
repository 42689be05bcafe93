#include "net/ftp/FtpSiteLookup.h"

#include <mutex>

namespace {

std::mutex gSourcesMutex;
FtpSitesSource gSitesSource;
FtpPasswordSource gPasswordSource;

}  // namespace

void InstallFtpSitesSource(FtpSitesSource source)
{
    std::lock_guard lock(gSourcesMutex);
    gSitesSource = std::move(source);
}

void InstallFtpPasswordSource(FtpPasswordSource source)
{
    std::lock_guard lock(gSourcesMutex);
    gPasswordSource = std::move(source);
}

std::vector<FtpSite> StoredFtpSites()
{
    FtpSitesSource source;
    {
        std::lock_guard lock(gSourcesMutex);
        source = gSitesSource;
    }
    return source ? source() : std::vector<FtpSite>();
}

FtpSite FindFtpSite(const Text& hostPart)
{
    return FindFtpSite(hostPart, StoredFtpSites());
}

Text FtpPasswordOf(const FtpSite& site)
{
    FtpPasswordSource source;
    {
        std::lock_guard lock(gSourcesMutex);
        source = gPasswordSource;
    }
    if (!source)
        return Text();
    return source(site).value_or(Text());
}
