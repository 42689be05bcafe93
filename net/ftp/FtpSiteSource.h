#pragma once
// FtpSiteSource: where the network layer finds the stored sites and their passwords. The
// directory tree keeps the sites, the secret store (until it takes them, an old ini) the
// passwords; the program gives the tree's source to its FTP backend at start-up
// (app/ProgramMain.cpp), a test gives its own. Asked on whichever thread connects.

#include "net/ftp/FtpSite.h"

#include <optional>
#include <vector>

class FtpSiteSource {
public:
    virtual ~FtpSiteSource() = default;

    // The stored sites, in their stored order.
    virtual std::vector<FtpSite> Sites() const = 0;
    // The password of a site; nothing when none is stored (the connection then logs in without
    // one).
    virtual std::optional<Text> Password(const FtpSite& site) const = 0;

    // FindFtpSite over the stored sites.
    FtpSite Find(const Text& hostPart) const { return FindFtpSite(hostPart, Sites()); }
    // The site's password; empty when there is none.
    Text PasswordOf(const FtpSite& site) const { return Password(site).value_or(Text()); }
};
