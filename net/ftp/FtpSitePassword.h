#pragma once
// A site's password in the secret store. Older versions filed every site's password under its
// legacy key (user@address, whatever the port); a site whose key now carries its port still
// finds such a password, while a password filed under its own key comes first.

#include "net/ftp/FtpSite.h"

#include <optional>

class SecretStore;

std::optional<Text> ReadFtpSitePassword(SecretStore& store, const FtpSite& site);
