#pragma once
// The user's XDG base folders by their bytes: $XDG_<KIND>_HOME when it holds an absolute path (a
// relative value is ignored), else the default below the user's home (HomeFsPath: $HOME when
// absolute, else the password database's). A folder named in GBK or in any bytes stays as it is.
//
// Empty when no home can be found: the caller then keeps no state there. There is deliberately
// no fallback to a shared folder such as /tmp, where another user could prepare the folder (or a
// link in its place) in advance and receive what the program writes.

#include <string>

namespace platform {

enum class XdgKind {
    kConfig,  // $XDG_CONFIG_HOME, else ~/.config
    kData,    // $XDG_DATA_HOME, else ~/.local/share
    kCache,   // $XDG_CACHE_HOME, else ~/.cache
    kState,   // $XDG_STATE_HOME, else ~/.local/state
};

// The base folder of `kind`, without a trailing separator added; "" when there is none.
std::string XdgBaseFolder(XdgKind kind);

// $XDG_RUNTIME_DIR while it is an absolute path to a folder of the user's own that no one else can
// write in; "" otherwise (callers then keep their state in the cache folder). The variable alone
// is no proof: it could name a folder another user prepared.
std::string UserRuntimeFolder();

}  // namespace platform
