#pragma once
// Deleting one remote item over the program's FTP session: a file, or an empty folder.

#include "core/text/Text.h"

class FtpSiteSource;
class RunState;

// Connects to the item's site unless the session already belongs to it (no folder change, the
// stop button of `run` honoured), then deletes the file or removes the folder at the path's remote part.
// False when the connection or the removal failed.
bool RemoveFtpRemoteItem(const FtpSiteSource& sites, const Text& ftpPath, bool isFolder, const RunState& run);
