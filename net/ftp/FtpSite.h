#pragma once
// A stored FTP site and the key that names it in FTP paths.
//
// The site record carries no password: passwords live in the secret store and are asked for only
// when a connection is opened (FtpSiteSource.h), so no path, row, status text or record that is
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

// The host part of the site's FTP paths and the name of its password in the secret store:
// user + "@" + address, then ":" + port unless the port is the default (0 or 21). An address
// holding ":" (IPv6) is put in brackets before a port, so that two sites that differ only in
// their port never share a key.
Text FtpSiteKey(const FtpSite& site);

// The key older versions gave every site, whatever its port: user + "@" + address. Paths and
// keyring entries written by them carry it.
Text FtpLegacySiteKey(const FtpSite& site);

// The first site in `sites` whose key equals `hostPart` byte for byte; when none does, the first
// whose legacy key does (a path written by an older version); an empty site (all texts empty,
// port 0, not passive) when neither finds one.
FtpSite FindFtpSite(const Text& hostPart, const std::vector<FtpSite>& sites);
