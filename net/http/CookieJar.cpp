#include "net/http/CookieJar.h"

#include "core/text/TextSearch.h"
#include "net/http/UrlParts.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct Jar {
    std::mutex mutex;
    std::map<Text, std::vector<std::pair<Text, Text>>> byHost;  // in the order they were set
};

Jar& TheJar()
{
    static Jar* jar = new Jar;  // never freed: a fetch may still run at exit
    return *jar;
}

void File(const Text& host, const Text& name, const Text& value)
{
    Jar& jar = TheJar();
    std::lock_guard lock(jar.mutex);
    auto& cookies = jar.byHost[AsciiLower(host)];
    for (auto& [storedName, storedValue] : cookies)
        if (storedName == name) {
            storedValue = value;
            return;
        }
    cookies.emplace_back(name, value);
}

}  // namespace

Text CollectSetCookies(const Text& rawHeaders, const Text& host)
{
    const Text marker("Set-Cookie: ");
    if (!ContainsIgnoringCase(rawHeaders, marker))
        return Text();
    Text collected;
    std::size_t pos = 0;
    while (pos < rawHeaders.size()) {
        auto end = rawHeaders.find(Text("\r\n"), pos);
        if (end == Text::npos)
            end = rawHeaders.size();
        const Text line = rawHeaders.substr(pos, end - pos);
        pos = end + 2;
        const int64_t at = FindTextFrom(line, marker, 1, true);
        if (at < 1)
            continue;
        const Text cookie = line.substr(static_cast<std::size_t>(at - 1) + marker.size());
        collected += TextBefore(cookie, Text(";")) + Text(";");
        const auto equals = cookie.find('=');
        if (equals == Text::npos || equals == 0 || host.empty())
            continue;
        const auto valueEnd = cookie.find(';', equals + 1);
        File(host, cookie.substr(0, equals),
             cookie.substr(equals + 1, valueEnd == Text::npos ? Text::npos : valueEnd - equals - 1));
    }
    return collected;
}

Text StoredCookiesFor(const Text& host)
{
    Jar& jar = TheJar();
    std::lock_guard lock(jar.mutex);
    const auto it = jar.byHost.find(AsciiLower(host));
    if (it == jar.byHost.end())
        return Text();
    Text header;
    for (const auto& [name, value] : it->second) {
        if (!header.empty())
            header += Text("; ");
        header += name + Text("=") + value;
    }
    return header;
}

void ClearStoredCookies()
{
    Jar& jar = TheJar();
    std::lock_guard lock(jar.mutex);
    jar.byHost.clear();
}
