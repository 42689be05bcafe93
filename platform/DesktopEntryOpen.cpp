#include "platform/DesktopEntryOpen.h"

#include "platform/XdgFolders.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace platform {

namespace {

std::string EnvOr(const char* name, const std::string& fallback)
{
    const char* value = ::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        if (!part.empty())
            parts.push_back(part);
    return parts;
}

// A key's value in the [Desktop Entry] group.
std::string EntryValue(const std::string& entryText, const std::string& key)
{
    std::istringstream in(entryText);
    std::string line;
    bool inEntry = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with("["))
            inEntry = line == "[Desktop Entry]";
        else if (inEntry && line.starts_with(key + "="))
            return line.substr(key.size() + 1);
    }
    return {};
}

// Exec's words: blanks separate them, double quotes group (a backslash keeps the next character).
std::vector<std::string> ExecWords(const std::string& exec)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool inWord = false;
    for (std::size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted && c == '\\' && i + 1 < exec.size()) {
            word += exec[++i];
        } else if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

// The part of a name from the first "." of its ASCII end ("\xb2\xe2.tar.gz" -> ".tar.gz"): what
// a type's name patterns look at in a name whose other characters are not ASCII.
std::string AsciiExtension(const std::string& name)
{
    std::size_t start = name.size();
    while (start > 0 && static_cast<unsigned char>(name[start - 1]) < 0x80)
        --start;
    const std::size_t dot = name.find('.', start);
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// A stand-in of our own for the item, in a private folder, that the type tool can read: its
// name is ASCII and keeps the item's extension, and it holds the item's first bytes (a folder
// stands in as an empty folder). A link would not do: the tool follows links to the real name.
// Removed with the object.
class StandIn {
public:
    static constexpr std::size_t kHeadBytes = 64 * 1024;

    explicit StandIn(const std::string& item)
    {
        std::string base = UserRuntimeFolder();
        if (base.empty())
            base = XdgBaseFolder(XdgKind::kCache);
        if (base.empty()) {
            errno = ENOENT;  // no home: no folder of the user's to hold a stand-in
            return;
        }
        std::error_code error;
        std::filesystem::create_directories(base, error);
        std::string folder = base + "/zelkbrenvik-open-XXXXXX";
        if (!::mkdtemp(folder.data()))
            return;
        folder_ = folder;
        const std::string name = item.substr(item.rfind('/') + 1);
        const std::string path = folder_ + "/item" + AsciiExtension(name);
        struct stat info {};
        if (::stat(item.c_str(), &info) != 0)
            return;
        if (S_ISDIR(info.st_mode)) {
            if (::mkdir(path.c_str(), 0700) == 0)
                path_ = path;
            return;
        }
        const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out < 0)
            return;
        path_ = path;
        // Only a regular file is read: a FIFO would wait for a writer.
        const int in = S_ISREG(info.st_mode) ? ::open(item.c_str(), O_RDONLY | O_CLOEXEC) : -1;
        if (in >= 0) {
            std::string head(kHeadBytes, '\0');
            const ssize_t got = ::read(in, head.data(), head.size());
            if (got > 0 && ::write(out, head.data(), static_cast<std::size_t>(got)) != got)
                path_.clear();
            ::close(in);
        }
        ::close(out);
    }
    ~StandIn()
    {
        if (!path_.empty())
            ::remove(path_.c_str());
        if (!folder_.empty()) {
            std::error_code error;
            std::filesystem::remove_all(folder_, error);
        }
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
};

std::string FirstLine(const std::string& text)
{
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

bool TerminalAtHand()
{
    const int fd = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// The terminal xdg-open starts a terminal program in: $TERMINAL ("-e" added to a single word),
// else x-terminal-emulator -e.
std::vector<std::string> TerminalCommand()
{
    const std::string terminal = EnvOr("TERMINAL", "");
    if (terminal.empty())
        return {"x-terminal-emulator", "-e"};
    std::vector<std::string> words = SplitAt(terminal, ' ');
    if (words.size() == 1)
        words.push_back("-e");
    return words;
}

}  // namespace

std::vector<std::string> DesktopEntryCommand(const std::string& entryText, const std::string& item,
                                             const std::vector<std::string>& terminal, bool needsTerminal)
{
    const std::vector<std::string> words = ExecWords(EntryValue(entryText, "Exec"));
    if (words.empty())
        return {};
    std::vector<std::string> command;
    if (needsTerminal && EntryValue(entryText, "Terminal") == "true")
        command = terminal;
    command.push_back(words[0]);
    bool named = false;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "%f" || word == "%F" || word == "%u" || word == "%U") {
            command.push_back(item);
            named = true;
        } else if (word == "%c") {
            command.push_back(EntryValue(entryText, "Name"));
        } else if (word == "%i") {
            command.push_back("--icon");
            command.push_back(EntryValue(entryText, "Icon"));
        } else if (word.size() == 2 && word[0] == '%') {
            if (word[1] == '%')
                command.push_back("%");
        } else {
            command.push_back(word);
        }
    }
    if (!named)
        command.push_back(item);
    return command;
}

std::string FindDesktopEntry(const std::string& id)
{
    if (id.empty() || id.find('/') != std::string::npos)
        return {};
    std::vector<std::string> dirs;
    if (const std::string dataHome = XdgBaseFolder(XdgKind::kData); !dataHome.empty())
        dirs.push_back(dataHome);
    for (const std::string& dir : SplitAt(EnvOr("XDG_DATA_DIRS", "/usr/local/share/:/usr/share/"), ':'))
        dirs.push_back(dir);
    std::string vendorForm = id;
    if (const std::size_t dash = vendorForm.find('-'); dash != std::string::npos)
        vendorForm[dash] = '/';
    for (const std::string& dir : dirs) {
        const std::filesystem::path applications = std::filesystem::path(dir) / "applications";
        for (const std::filesystem::path& candidate : {applications / id, applications / vendorForm})
            if (::access(candidate.c_str(), R_OK) == 0)
                return candidate.string();
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(applications, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (it->path().filename() == id && ::access(it->path().c_str(), R_OK) == 0)
                return it->path().string();
        }
    }
    return {};
}

std::optional<std::string> ProgramOutput(const std::vector<std::string>& command)
{
    if (command.empty())
        return std::nullopt;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (error != 0) {
        ::close(ends[0]);
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got > 0)
            output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

DesktopEntryChoice ChooseDesktopEntryProgram(const std::string& item)
{
    struct stat info {};
    if (::lstat(item.c_str(), &info) != 0)
        return {{}, "找不到这个文件或文件夹（不存在或已被移走）"};
    std::string type;
    {
        const StandIn standIn(item);
        if (standIn.Path().empty())
            return {{}, std::string("不能为它查找打开程序：") + std::strerror(errno)};
        const auto answer = ProgramOutput({"xdg-mime", "query", "filetype", standIn.Path()});
        if (!answer)
            return {{}, "找不到打开程序 xdg-mime（软件包 xdg-utils）"};
        type = FirstLine(*answer);
        type = type.substr(0, type.find(';'));
    }
    const auto defaults = type.empty() ? std::nullopt : ProgramOutput({"xdg-mime", "query", "default", type});
    const std::string id = defaults ? FirstLine(*defaults) : std::string();
    const std::string entryFile = FindDesktopEntry(id.substr(0, id.find(';')));
    if (entryFile.empty())
        return {{}, "没有能打开这类文件的程序"};
    std::ifstream in(entryFile, std::ios::binary);
    const std::string entryText((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> command =
        DesktopEntryCommand(entryText, item, TerminalCommand(), !TerminalAtHand());
    if (command.empty())
        return {{}, "没有能打开这类文件的程序"};
    return {std::move(command), {}};
}

}  // namespace platform
