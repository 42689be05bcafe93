#pragma once
// The FTP path form: "FTP://" + site key + remote path, the remote path empty for the site root,
// else "/" and the folder names joined by "/". Remote paths are absolute from the server's root.
// The host part ends at the first "/" after "//", so a site whose key holds a "/" cannot be
// found from its paths.

#include "core/text/Text.h"

struct FtpSite;

// The remote path: from the first "/" after the first "//" to the end; "/" when the text has no
// "//" or nothing follows the host part.
Text FtpUrlPath(const Text& ftpPath);

// The host part: after the first "//" up to the next "/" (or the end); empty without "//".
Text FtpUrlHost(const Text& ftpPath);

// The FTP path of a remote folder or file of the site ("/" or empty gives the site root).
Text FtpPathOf(const FtpSite& site, const Text& remotePath);
