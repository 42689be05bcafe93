#pragma once
// A stored FTP site and the key that names it in FTP paths.
//
// The site record carries no password: passwords live in the secret store and are asked for only
// when a connection is opened (FtpSiteLookup.h), so no path, row, status text or record that is
// built from a site can contain one.

#include "core/text/Text.h"

#include <vector>

struct FtpSite {
    Text name;
    Text address;
    Text user;
    int port = 21;  // 0 means the FTP default port
    bool passive = false;

    friend bool operator==(const FtpSite&, const FtpSite&) = default;
};

// The host part of the site's FTP paths: user + "@" + address ("@" + address for an empty user).
Text FtpSiteKey(const FtpSite& site);

// The first site in `sites` whose key equals `hostPart` byte for byte; an empty site (all texts
// empty, port 0, not passive) when none does.
FtpSite FindFtpSite(const Text& hostPart, const std::vector<FtpSite>& sites);
