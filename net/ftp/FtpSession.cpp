#include "net/ftp/FtpSession.h"

#include "net/CurlGlobal.h"
#include "net/ftp/FtpListingParser.h"
#include "net/ftp/FtpWildcard.h"

#include <curl/curl.h>

#include <poll.h>

#include <atomic>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>

namespace {

struct Session {
    std::recursive_mutex mutex;
    CURL* handle = nullptr;
    std::atomic<bool> closeRequested{false};
    std::atomic<bool> connected{false};
    std::atomic<bool> connecting{false};
    std::mutex keyMutex;
    Text connectedSiteKey;  // under keyMutex, so that it can be read while a task holds the session
    // The rest is used only under `mutex`.
    std::string baseUrl;
    FtpNameEncoding encoding = FtpNameEncoding::Gb18030;
    bool mlsd = false;
    Text currentDirectory = Text("/");
    bool lastRefusal = false;
    std::string lastRefusalReply;  // the server's reply line that refused the last failed call
    std::string loginReply;        // the server's last reply when the last connection attempt failed
    // While a rename run goes on: the names of each folder it renamed in, listed once and kept up
    // to date as it renames. Dropped with the connection.
    bool renameRun = false;
    std::map<Text, std::unordered_set<Text>> runFolderNames;
    std::function<bool()> stopRequested;  // the caller's stop while a connection is being opened
};

Session& TheSession()
{
    static Session* session = new Session;  // never freed: a worker may still hold it at exit
    return *session;
}

struct Reply {
    CURLcode code = CURLE_OK;
    std::string body;
    std::vector<std::string> lines;  // the server's reply lines on the control connection
};

std::size_t CollectBody(char* data, std::size_t size, std::size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

std::size_t CollectLine(char* data, std::size_t size, std::size_t count, void* user)
{
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    static_cast<std::vector<std::string>*>(user)->push_back(std::move(line));
    return size * count;
}

// A reply line that ends a reply: three digits and a space (or nothing) after them.
bool IsFinalReplyLine(const std::string& line)
{
    return line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
           std::isdigit(static_cast<unsigned char>(line[1])) &&
           std::isdigit(static_cast<unsigned char>(line[2])) && (line.size() == 3 || line[3] == ' ');
}

int AbortWhenClosing(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const Session& s = *static_cast<Session*>(user);
    return s.closeRequested.load() || (s.stopRequested && s.stopRequested()) ? 1 : 0;
}

void CloseLocked(Session& s)
{
    if (s.handle)
        curl_easy_cleanup(s.handle);
    s.handle = nullptr;
    s.runFolderNames.clear();
    s.connected = false;
    s.closeRequested = false;
}

// Whether the open control connection is still there. An idle control connection has nothing to
// read: a server that hung up (an idle time-out sends "421" and closes) left a reply or the end of
// the stream. Looks without sending a command.
bool ControlConnectionAlive(Session& s)
{
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (!s.handle || curl_easy_getinfo(s.handle, CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK ||
        socket == CURL_SOCKET_BAD)
        return false;
    pollfd waiting{.fd = socket, .events = POLLIN, .revents = 0};
    return poll(&waiting, 1, 0) == 0;
}

bool IsRefusal(CURLcode code)
{
    return code == CURLE_REMOTE_ACCESS_DENIED || code == CURLE_REMOTE_FILE_NOT_FOUND ||
           code == CURLE_QUOTE_ERROR || code == CURLE_FTP_COULDNT_RETR_FILE;
}

Reply Perform(Session& s, const std::string& url, bool noBody, const std::vector<std::string>& quote,
              const char* customRequest = nullptr)
{
    Reply reply;
    if (s.closeRequested)
        CloseLocked(s);
    if (!s.handle) {
        reply.code = CURLE_FAILED_INIT;
        s.lastRefusal = false;
        return reply;
    }
    curl_slist* commands = nullptr;
    for (const std::string& command : quote)
        commands = curl_slist_append(commands, command.c_str());
    CURL* h = s.handle;
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_NOBODY, noBody ? 1L : 0L);
    curl_easy_setopt(h, CURLOPT_QUOTE, commands);
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, customRequest);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &reply.body);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &reply.lines);
    reply.code = curl_easy_perform(h);
    curl_easy_setopt(h, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(commands);
    if (s.closeRequested)
        CloseLocked(s);
    s.lastRefusal = IsRefusal(reply.code);
    s.lastRefusalReply.clear();
    // curl stops at the command the server refused, so the last reply is that refusal.
    for (auto line = reply.lines.rbegin(); s.lastRefusal && line != reply.lines.rend(); ++line)
        if (IsFinalReplyLine(*line)) {
            s.lastRefusalReply = *line;
            break;
        }
    return reply;
}

// Every byte but unreserved characters and "/" percent-encoded.
std::string EncodePath(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

// The URL that makes curl enter the absolute folder with one CWD ("%2F" keeps the leading "/").
std::string FolderUrl(const Session& s, const Text& remotePath)
{
    std::string path = FtpNameToServer(remotePath, s.encoding);
    while (!path.empty() && path.front() == '/')
        path.erase(0, 1);
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return s.baseUrl + "/%2F" + EncodePath(path) + (path.empty() ? "" : "/");
}

bool HasLineBreakOrNul(const Text& text)
{
    for (const char c : text.view())
        if (c == '\r' || c == '\n' || c == '\0')
            return true;
    return false;
}

bool IsUsableHost(const Text& address)
{
    if (address.empty())
        return false;
    for (const char c : address.view())
        if (static_cast<unsigned char>(c) <= ' ' ||
            std::string_view("/\\@#?").find(c) != std::string_view::npos)
            return false;
    return true;
}

// One command on a path, on the open session.
bool RunPathCommand(const char* verb, const Text& remotePath)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    if (!s.connected || HasLineBreakOrNul(remotePath))
        return false;
    const std::string command = std::string(verb) + " " + FtpNameToServer(remotePath, s.encoding);
    return Perform(s, FolderUrl(s, Text("/")), true, {command}).code == CURLE_OK;
}

void ReadFeatures(Session& s, const std::vector<std::string>& lines, bool& utf8)
{
    // Feature lines of the FEAT reply begin with a space (RFC 2389).
    for (const std::string& line : lines) {
        if (line.empty() || line[0] != ' ')
            continue;
        std::string feature;
        for (std::size_t i = 1; i < line.size() && line[i] != ' '; ++i)
            feature += static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
        if (feature == "UTF8")
            utf8 = true;
        else if (feature == "MLST")
            s.mlsd = true;
    }
}

// The code of the server's final reply to `command`, sent on the open session; 0 when it cannot
// be told. A NOOP follows the command so that its reply can be found among the lines curl passes
// on (a CWD of curl's own may come before or after).
int ReplyCodeOf(Session& s, const std::string& command)
{
    const Reply reply = Perform(s, FolderUrl(s, Text("/")), true, {"*" + command, "*NOOP"});
    std::size_t noop = reply.lines.size();
    while (noop > 0 && !(IsFinalReplyLine(reply.lines[noop - 1]) && reply.lines[noop - 1].starts_with("200")))
        --noop;
    for (std::size_t i = noop == 0 ? 0 : noop - 1; i > 0; --i)
        if (IsFinalReplyLine(reply.lines[i - 1]))
            return std::stoi(reply.lines[i - 1].substr(0, 3));
    return 0;
}

enum class TargetState { Taken, Free, Unknown };

// Whether a "LIST -a" of the folder names `name`; Unknown when the server ignored "-a" (then
// the listing has no "." entry, which an honoured "-a" always shows).
TargetState ProbeWithListAll(Session& s, const Text& folder, const Text& name)
{
    const Reply reply = Perform(s, FolderUrl(s, folder), false, {}, "LIST -a");
    if (reply.code != CURLE_OK)
        return TargetState::Unknown;
    bool honoured = false;
    std::size_t start = 0;
    while (start < reply.body.size()) {
        std::size_t end = reply.body.find('\n', start);
        if (end == std::string::npos)
            end = reply.body.size();
        std::string_view line(reply.body.data() + start, end - start);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        honoured = honoured || line.ends_with(" .") || line.ends_with(" ..");
        start = end + 1;
    }
    if (!honoured)
        return TargetState::Unknown;
    for (const FtpEntry& entry :
         ParseFtpListing(reply.body, FtpListingFormat::List, s.encoding, QDateTime::currentDateTime()))
        if (entry.name == name)
            return TargetState::Taken;
    return TargetState::Free;
}

// Asks the server about the rename target itself: its folder's listing may leave it out (most
// servers hide names that begin with "." from LIST and MLSD).
TargetState ProbeRenameTarget(Session& s, const Text& folder, const Text& remotePath, const Text& name)
{
    const std::string serverPath = FtpNameToServer(remotePath, s.encoding);
    if (s.mlsd) {
        const int code = ReplyCodeOf(s, "MLST " + serverPath);
        if (code >= 200 && code < 300)
            return TargetState::Taken;
        if (code == 550)
            return TargetState::Free;
    }
    const TargetState listed = ProbeWithListAll(s, folder, name);
    if (listed != TargetState::Unknown)
        return listed;
    // MDTM answers for a file whatever the transfer type; a folder gets 550 like a free name.
    if (ReplyCodeOf(s, "MDTM " + serverPath) == 213)
        return TargetState::Taken;
    // A listing leaves out only names that begin with "."; any other name it would have shown.
    return name.startsWith(Text(".")) ? TargetState::Unknown : TargetState::Free;
}

// The folder and the name of an absolute remote path.
std::pair<Text, Text> SplitRemotePath(const Text& remotePath)
{
    const auto slash = remotePath.rfind('/');
    const Text folder = slash == Text::npos || slash == 0 ? Text("/") : remotePath.substr(0, slash);
    return {folder, slash == Text::npos ? remotePath : remotePath.substr(slash + 1)};
}

// What asking the server for one name says of its presence.
FtpPresence ProbedPresence(Session& s, const Text& folder, const Text& remotePath, const Text& name)
{
    switch (ProbeRenameTarget(s, folder, remotePath, name)) {
        case TargetState::Taken:
            return FtpPresence::Present;
        case TargetState::Free:
            return FtpPresence::Absent;
        default:
            return FtpPresence::Unknown;
    }
}

FtpPresence PresenceLocked(Session& s, const Text& remotePath)
{
    const auto [folder, name] = SplitRemotePath(remotePath);
    std::vector<FtpEntry> entries;
    if (!ListFtpFolder(folder, entries))
        return FtpPresence::Unknown;
    for (const FtpEntry& entry : entries)
        if (entry.name == name)
            return FtpPresence::Present;
    return ProbedPresence(s, folder, remotePath, name);
}

// Why the last call failed, for a failure line: the server's own reply when it refused.
Text RefusalReason(const Session& s, const Text& fallback)
{
    if (s.lastRefusalReply.empty())
        return fallback;
    return "服务器回应 "_t + FtpNameFromServer(s.lastRefusalReply, s.encoding);
}

}  // namespace

FtpSessionLock::FtpSessionLock()
{
    TheSession().mutex.lock();
}

FtpSessionLock::~FtpSessionLock()
{
    TheSession().mutex.unlock();
}

bool IsFtpConnected()
{
    Session& s = TheSession();
    // Another thread at work on the session knows soon enough whether the connection holds.
    std::unique_lock lock(s.mutex, std::try_to_lock);
    if (!lock.owns_lock() || !s.connected)
        return s.connected;
    if (s.closeRequested)
        CloseLocked(s);
    else if (!ControlConnectionAlive(s))
        CloseLocked(s);
    return s.connected;
}

Text LastFtpConnectFailureReply()
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    return FtpNameFromServer(s.loginReply, s.encoding);
}

bool OpenFtpConnection(const FtpSite& site, const Text& password, std::function<bool()> stopRequested)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
    s.loginReply.clear();
    // A stop that came before the attempt could be marked as connecting is seen here.
    if (stopRequested && stopRequested())
        return false;
    if (!IsUsableHost(site.address))
        return false;
    EnsureCurlInitialised();
    s.handle = curl_easy_init();
    if (!s.handle)
        return false;
    s.connecting = true;
    s.stopRequested = std::move(stopRequested);
    CURL* h = s.handle;
    const Text user = site.user.empty() ? Text("anonymous") : site.user;
    curl_easy_setopt(h, CURLOPT_USERNAME, user.bytes().c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, password.bytes().c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(h, CURLOPT_PROXY, "");  // no proxy from the environment
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(h, CURLOPT_FTPPORT, site.passive ? nullptr : "-");
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_MAXCONNECTS, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 60L);
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, AbortWhenClosing);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &s);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, CollectLine);

    std::string host = site.address.ToUtf8();
    if (host.find(':') != std::string::npos && host.front() != '[')
        host = "[" + host + "]";
    const int port = site.port > 0 ? site.port : 21;
    s.baseUrl = "ftp://" + host + ":" + std::to_string(port);
    s.encoding = FtpNameEncoding::Gb18030;
    s.mlsd = false;

    const Reply login = Perform(s, FolderUrl(s, Text("/")), true, {"*FEAT"});
    bool ok = login.code == CURLE_OK;
    bool utf8 = false;
    if (ok)
        ReadFeatures(s, login.lines, utf8);
    // Servers that offer UTF-8 may still expect to be asked for it before they use it.
    if (ok && utf8) {
        ok = Perform(s, FolderUrl(s, Text("/")), true, {"*OPTS UTF8 ON"}).code == CURLE_OK;
        s.encoding = FtpNameEncoding::Utf8;
    }
    s.connecting = false;
    s.stopRequested = nullptr;
    s.loginReply.clear();
    for (auto line = login.lines.rbegin(); !ok && line != login.lines.rend(); ++line)
        if (IsFinalReplyLine(*line)) {
            s.loginReply = *line;
            break;
        }
    if (!ok || !s.handle) {
        CloseLocked(s);
        return false;
    }
    s.currentDirectory = Text("/");
    s.connected = true;
    return true;
}

void CloseFtpConnection()
{
    Session& s = TheSession();
    s.closeRequested = true;
    std::unique_lock lock(s.mutex, std::try_to_lock);
    if (lock.owns_lock())
        CloseLocked(s);
}

void CloseFtpConnectionIfConnecting()
{
    if (TheSession().connecting)
        CloseFtpConnection();
}

Text ConnectedFtpSiteKey()
{
    Session& s = TheSession();
    std::lock_guard lock(s.keyMutex);
    return s.connectedSiteKey;
}

void SetConnectedFtpSiteKey(const Text& key)
{
    Session& s = TheSession();
    std::lock_guard lock(s.keyMutex);
    s.connectedSiteKey = key;
}

bool SetFtpDirectory(const Text& remotePath)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    if (!s.connected || HasLineBreakOrNul(remotePath))
        return false;
    if (Perform(s, FolderUrl(s, remotePath), true, {}).code != CURLE_OK)
        return false;
    s.currentDirectory = remotePath.empty() ? Text("/") : remotePath;
    return true;
}

Text CurrentFtpDirectory()
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    return s.currentDirectory;
}

bool LastFtpFailureWasRefusal()
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    return s.lastRefusal;
}

bool ListFtpFolder(const Text& remotePath, std::vector<FtpEntry>& entries)
{
    entries.clear();
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    if (!s.connected || HasLineBreakOrNul(remotePath))
        return false;
    const Reply reply = Perform(s, FolderUrl(s, remotePath), false, {}, s.mlsd ? "MLSD" : nullptr);
    if (reply.code != CURLE_OK)
        return false;
    entries = ParseFtpListing(reply.body, s.mlsd ? FtpListingFormat::Mlsd : FtpListingFormat::List,
                              s.encoding, QDateTime::currentDateTime());
    return true;
}

int ListFtpEntries(const Text& pattern, int mask, std::vector<FtpEntry>& entries)
{
    std::vector<FtpEntry> all;
    entries.clear();
    if (!ListFtpFolder(CurrentFtpDirectory(), all))
        return 0;
    for (FtpEntry& entry : all)
        if ((entry.attributes & mask) != 0 && MatchesFtpWildcard(entry.name, pattern))
            entries.push_back(std::move(entry));
    return static_cast<int>(entries.size());
}

Text FtpFolderUniqueId(const Text& remotePath)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    if (!s.connected || !s.mlsd || HasLineBreakOrNul(remotePath))
        return Text();
    const std::string command = "*MLST " + FtpNameToServer(remotePath, s.encoding);
    const Reply reply = Perform(s, FolderUrl(s, Text("/")), true, {command});
    for (const std::string& line : reply.lines) {
        // The fact line of the reply begins with a space: " type=dir;...;unique=...; /path".
        if (line.empty() || line[0] != ' ')
            continue;
        const auto facts = line.substr(1, line.find(' ', 1) - 1);
        if (const auto entry = ParseMlsdLine(facts + " x", FtpNameEncoding::Gb18030))
            return entry->uniqueId;
    }
    return Text();
}

FtpPresence FtpItemPresence(const Text& remotePath)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    if (!s.connected || HasLineBreakOrNul(remotePath))
        return FtpPresence::Unknown;
    return PresenceLocked(s, remotePath);
}

void BeginFtpRenameRun()
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    s.renameRun = true;
    s.runFolderNames.clear();
}

void EndFtpRenameRun()
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    s.renameRun = false;
    s.runFolderNames.clear();
}

namespace {

// The names in `folder` as the run knows them: listed the first time the run renames there.
// Null when the folder cannot be listed.
std::unordered_set<Text>* RunFolderNames(Session& s, const Text& folder)
{
    if (const auto known = s.runFolderNames.find(folder); known != s.runFolderNames.end())
        return &known->second;
    std::vector<FtpEntry> entries;
    if (!ListFtpFolder(folder, entries))
        return nullptr;
    std::unordered_set<Text>& names = s.runFolderNames[folder];
    names.reserve(entries.size());
    for (FtpEntry& entry : entries)
        names.insert(std::move(entry.name));
    return &names;
}

// What the run knows of the target after a rename: its folder's names change with it, and the
// folders inside a renamed folder are no longer where they were listed.
void RecordRunRename(Session& s, const Text& remotePath, const Text& newRemotePath)
{
    const auto [folder, name] = SplitRemotePath(remotePath);
    if (const auto known = s.runFolderNames.find(folder); known != s.runFolderNames.end()) {
        known->second.erase(name);
        known->second.insert(SplitRemotePath(newRemotePath).second);
    }
    const Text inside = remotePath + Text("/");
    std::erase_if(s.runFolderNames, [&](const auto& listed) { return listed.first.startsWith(inside); });
}

// The target check of a rename: whether its name is free in its folder. Outside a run the folder
// is listed for each rename; a run lists it once.
FtpPresence TargetPresence(Session& s, const Text& newRemotePath)
{
    if (!s.renameRun)
        return PresenceLocked(s, newRemotePath);
    const auto [folder, name] = SplitRemotePath(newRemotePath);
    const std::unordered_set<Text>* names = RunFolderNames(s, folder);
    if (!names)
        return FtpPresence::Unknown;
    if (names->contains(name))
        return FtpPresence::Present;
    // A listing leaves out only names that begin with "."; those are asked for one by one.
    if (!name.startsWith(Text(".")))
        return FtpPresence::Absent;
    return ProbedPresence(s, folder, newRemotePath, name);
}

}  // namespace

FtpRenameResult FtpRenameInSession(const Text& remotePath, const Text& newRemotePath)
{
    Session& s = TheSession();
    std::lock_guard lock(s.mutex);
    if (!s.connected)
        return FtpRenameResult::Failed("没有连接到 FTP 服务器"_t);
    if (HasLineBreakOrNul(remotePath) || HasLineBreakOrNul(newRemotePath))
        return FtpRenameResult::Failed("名称含有换行符或空字符"_t);
    if (remotePath == newRemotePath)
        return {.renamed = true};
    if (!IsUsableFtpName(SplitRemotePath(newRemotePath).second))
        return FtpRenameResult::Failed("新名称不合法"_t);
    // RNTO replaces an existing item on most servers; a rename must never do that, so it goes
    // ahead only when the target is known to be free.
    switch (TargetPresence(s, newRemotePath)) {
        case FtpPresence::Present:
            return FtpRenameResult::Failed("目标名称已存在"_t);
        case FtpPresence::Unknown:
            // Nothing was sent that could have renamed: a connection that broke may be renewed.
            if (!s.lastRefusal)
                return {.reason = "无法确认目标名称没有被占用"_t, .connectionLost = true};
            return FtpRenameResult::Failed("无法确认目标名称没有被占用"_t);
        default:
            break;
    }
    const std::vector<std::string> commands = {"RNFR " + FtpNameToServer(remotePath, s.encoding),
                                               "RNTO " + FtpNameToServer(newRemotePath, s.encoding)};
    // From the source's folder, where the run's listing left the connection: no CWD in between.
    const CURLcode code = Perform(s, FolderUrl(s, SplitRemotePath(remotePath).first), true, commands).code;
    if (code == CURLE_OK) {
        if (s.renameRun)
            RecordRunRename(s, remotePath, newRemotePath);
        return {.renamed = true};
    }
    if (code == CURLE_QUOTE_ERROR) {
        // The names the run knows did not hold (the source went, or the target came meanwhile):
        // the folder is listed afresh, for this reason and for the renames after it.
        const Text reason = RefusalReason(s, "服务器拒绝改名"_t);
        if (!s.renameRun)
            return FtpRenameResult::Failed(reason);
        s.runFolderNames.erase(SplitRemotePath(newRemotePath).first);
        s.runFolderNames.erase(SplitRemotePath(remotePath).first);
        if (TargetPresence(s, newRemotePath) == FtpPresence::Present)
            return FtpRenameResult::Failed("目标名称已存在"_t);
        return FtpRenameResult::Failed(reason);
    }
    return {.uncertain = true, .reason = "与 FTP 服务器的连接中断"_t};
}

bool CreateFtpDirectory(const Text& remotePath)
{
    return RunPathCommand("MKD", remotePath);
}

bool RemoveFtpFolder(const Text& remotePath)
{
    return RunPathCommand("RMD", remotePath);
}

bool DeleteFtpFile(const Text& remotePath)
{
    return RunPathCommand("DELE", remotePath);
}
