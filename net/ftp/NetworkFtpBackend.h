#pragma once
// The FTP backend over the program's one FTP session: each call first brings the session to the
// site it needs (the site found among the stored ones, its password from the password source).

#include "net/ftp/FtpBackend.h"

class NetworkFtpBackend : public FtpBackend {
public:
    FtpRenameResult RenameItem(const Text& ftpPath, const Text& newName) override;
    void LoadFolder(const Text& ftpPath, const FtpLoadOptions& options) override;
    bool ListSubFolders(const FtpSite& site, const Text& remoteFolder,
                        std::vector<Text>& folderNames) override;
    bool CreateFolder(const FtpSite& site, const Text& remotePath) override;
    bool RemoveFolder(const FtpSite& site, const Text& remotePath) override;
};
