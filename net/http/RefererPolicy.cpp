#include "net/http/RefererPolicy.h"

#include "core/text/TextSearch.h"
#include "net/http/HttpRedirects.h"
#include "net/http/UrlParts.h"

#include <algorithm>
#include <string_view>

namespace {

// An address ("scheme://...") split where the Referer rules cut it.
struct AddressParts {
    Text scheme;    // lower case
    Text start;     // the scheme and "://" as written
    Text hostPort;  // as written, without a user name or password
    Text rest;      // path and query, without the fragment
};

bool IsSchemeName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '-' || c == '.';
    });
}

std::optional<AddressParts> SplitAddress(const Text& url)
{
    const std::string_view text = url.view();
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || !IsSchemeName(text.substr(0, schemeEnd)))
        return std::nullopt;
    std::string_view remainder = text.substr(schemeEnd + 3);
    remainder = remainder.substr(0, remainder.find('#'));
    const std::size_t authorityEnd = std::min(remainder.find_first_of("/?"), remainder.size());
    std::string_view authority = remainder.substr(0, authorityEnd);
    // Everything up to the last "@" is the user name and password, as URL parsers read it.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    return AddressParts{AsciiLower(url.substr(0, schemeEnd)), url.substr(0, schemeEnd + 3),
                        Text::FromBytes(std::string(authority)),
                        Text::FromBytes(std::string(remainder.substr(authorityEnd)))};
}

std::string_view HeaderNameOf(std::string_view line)
{
    std::string_view name = line.substr(0, line.find_first_of(":;"));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    return name;
}

}  // namespace

std::optional<Text> RefererForHop(const Text& referer, const Text& hopUrl, bool sameOrigin)
{
    const std::optional<AddressParts> address = SplitAddress(TrimSpaces(referer, " \t"));
    if (!address)
        return sameOrigin ? std::optional<Text>(referer) : std::nullopt;
    if (sameOrigin)
        return address->start + address->hostPort + address->rest;
    const bool web = address->scheme == Text("http") || address->scheme == Text("https");
    if (!web || address->hostPort.empty() || (address->scheme == Text("https") && !IsHttpsUrl(hopUrl)))
        return std::nullopt;
    return address->scheme + Text("://") + AsciiLower(address->hostPort) + Text("/");
}

void LimitReferer(TransportRequest& request, bool sameOrigin)
{
    std::vector<Text> kept;
    kept.reserve(request.headers.size());
    for (Text& line : request.headers) {
        const std::size_t colon = line.find(':');
        if (colon == Text::npos || !EqualsIgnoringCase(HeaderNameOf(line.view()), "Referer")) {
            kept.push_back(std::move(line));
            continue;
        }
        const Text value = TrimSpaces(line.substr(colon + 1), " \t");
        const std::optional<Text> sent = RefererForHop(value, request.url, sameOrigin);
        if (sent == value)
            kept.push_back(std::move(line));
        else if (sent)
            kept.push_back(line.substr(0, colon + 1) + Text(" ") + *sent);
    }
    request.headers = std::move(kept);
}
