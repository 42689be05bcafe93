#pragma once
// Bringing the one FTP session to a site and a remote folder, with the status texts the user
// sees and a second attempt for the connection and for the folder.
//
// Callers resolve the site first: from an FTP path with FtpSiteSource::Find(FtpUrlHost(path)), or
// from a directory tree node with the tree's own lookup; the network layer does not know tree
// items. The source gives the site's password when a connection is opened.
// A caller that goes on using the session (listing, loading, renaming) holds an FtpSessionLock
// from before this call until it is done, so that no other thread moves the session in between.

#include "net/ftp/FtpEntry.h"
#include "net/ftp/FtpSiteSource.h"

#include <optional>
#include <vector>

class RunState;

// Connects the session to the site unless it is open for the same site key, then (when a remote
// path is given) makes that folder the current one, and (when `entries` is given) lists it with
// the pattern "*" and the attribute mask. Returns true when all that was asked succeeded.
//
// Each connection and each folder change gets two attempts; the second folder attempt opens the
// connection anew unless the server refused the folder itself (a connection the server dropped).
// With `stopsWith`, its cleared taskRunning ends the call after a failed attempt.
bool EnterFtpFolder(const FtpSiteSource& sites, const FtpSite& site,
                    const std::optional<Text>& remotePath = std::nullopt, int mask = kFtpDefaultMask,
                    std::vector<FtpEntry>* entries = nullptr, const RunState* stopsWith = nullptr);

// Every status text of a pending connection attempt begins with this.
Text FtpConnectingStatusPrefix();
