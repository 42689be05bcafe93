#pragma once
// Host names and IPv4 addresses through the system's resolver (blocking).

#include "core/text/Text.h"

// The host name of an address ("127.0.0.1" gives "localhost"); empty when the line is no address
// or the resolver knows no name for it.
Text HostNameOfAddress(const Text& address);
// The first IPv4 address of a host name in dotted form; empty when it cannot be resolved.
Text AddressOfHostName(const Text& hostName);
