#pragma once
// Where the network layer finds the stored sites and their passwords. The directory tree owns
// the site list and the secret store owns the passwords; both install a source here at start-up
// (tests install their own). Sources are called on whichever thread connects.

#include "net/ftp/FtpSite.h"

#include <functional>
#include <optional>

using FtpSitesSource = std::function<std::vector<FtpSite>()>;
// The password of a site; nothing when none is stored (the connection then logs in without one).
using FtpPasswordSource = std::function<std::optional<Text>(const FtpSite& site)>;

void InstallFtpSitesSource(FtpSitesSource source);
void InstallFtpPasswordSource(FtpPasswordSource source);

// The stored sites, in their stored order (empty without a source).
std::vector<FtpSite> StoredFtpSites();

// FindFtpSite over the stored sites.
FtpSite FindFtpSite(const Text& hostPart);

// The site's password from the installed source; empty when there is none.
Text FtpPasswordOf(const FtpSite& site);
