#include "tools/strings/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace {

// Blanks around a line pasted from elsewhere are no part of the name.
std::string Trimmed(const Text& text)
{
    const std::string& in = text.bytes();
    const size_t first = in.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return in.substr(first, in.find_last_not_of(" \t") - first + 1);
}

}  // namespace

Text HostNameOfAddress(const Text& address)
{
    sockaddr_in socketAddress{};
    socketAddress.sin_family = AF_INET;
    if (inet_pton(AF_INET, Trimmed(address).c_str(), &socketAddress.sin_addr) != 1)
        return {};
    char host[NI_MAXHOST] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&socketAddress), sizeof socketAddress, host,
                    sizeof host, nullptr, 0, NI_NAMEREQD) != 0)
        return {};
    return Text::FromUtf8(host);
}

Text AddressOfHostName(const Text& hostName)
{
    const std::string name = Trimmed(hostName);
    if (name.empty())
        return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(Text::FromBytes(name).ToUtf8().c_str(), nullptr, &hints, &found) != 0 || !found)
        return {};
    char dotted[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr, dotted,
              sizeof dotted);
    freeaddrinfo(found);
    return Text::FromUtf8(dotted);
}
