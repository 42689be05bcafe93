#include "PeFixtures.h"

#include "TempDir.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

std::string CommandOutput(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 4096> buffer{};
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get()))
        output += buffer.data();
    return output;
}

// Quoted for the shell: every byte kept, single quotes escaped.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

constexpr const char* kPefileScript = R"(
import sys
try:
    import pefile
except ImportError:
    sys.exit(0)
pe = pefile.PE(sys.argv[1])
out = []
if hasattr(pe, 'VS_FIXEDFILEINFO'):
    f = pe.VS_FIXEDFILEINFO[0]
    v = lambda ms, ls: '%d.%d.%d.%d' % (ms >> 16, ms & 0xffff, ls >> 16, ls & 0xffff)
    out.append('file=' + v(f.FileVersionMS, f.FileVersionLS))
    out.append('product=' + v(f.ProductVersionMS, f.ProductVersionLS))
strings = []
infos = [info for group in getattr(pe, 'FileInfo', []) for info in group]
for info in infos:
    if info.Key == b'VarFileInfo':
        for var in info.Var:
            for key, value in var.entry.items():
                if key == b'Translation':
                    lang, cp = value.split()[0:2]
                    out.append('translation=%04x %04x' % (int(lang, 16), int(cp, 16)))
    elif info.Key == b'StringFileInfo':
        for table in info.StringTable:
            for key, value in table.entries.items():
                strings.append('string:%s:%s=%s' % (table.LangID.decode(), key.decode(), value.decode()))
out += strings
print('\n'.join(out) if out else 'none')
)";

}  // namespace

std::optional<std::filesystem::path> BuildPeFromResourceScript(const std::filesystem::path& folder,
                                                               const std::string& name,
                                                               const std::string& script)
{
    const std::filesystem::path rc = folder / (name + ".rc");
    const std::filesystem::path object = folder / (name + ".o");
    const std::filesystem::path exe = folder / name;
    WriteFileBytes(rc, script);
    // The system's C preprocessor stands in for the cross compiler, which windres would call.
    const std::string command =
        "x86_64-w64-mingw32-windres --preprocessor=cpp -c 65001 " + Quoted(rc.string()) + " -O coff -o " +
        Quoted(object.string()) + " >/dev/null 2>&1 && " + "x86_64-w64-mingw32-ld -e 0 -o " +
        Quoted(exe.string()) + " " + Quoted(object.string()) + " >/dev/null 2>&1 && echo built";
    if (CommandOutput(command) != "built\n")
        return std::nullopt;
    return exe;
}

std::string PefileVersionReport(const std::filesystem::path& file)
{
    // Debian's own interpreter, which the python3-pefile package serves.
    return CommandOutput("/usr/bin/python3 -c " + Quoted(kPefileScript) + " " + Quoted(file.string()) +
                         " 2>&1");
}
