#include "batch/names/NetworkFtpRenamer.h"

#include "batch/names/LocalRename.h"
#include "net/ftp/FtpRename.h"

void InstallNetworkFtpRenamer()
{
    // The run calls it with the site not yet connected: RenameFtpRemoteItem connects first.
    InstallFtpRenamer(
        [](const Text& path, const Text& newName) { return RenameFtpRemoteItem(path, newName); });
}
