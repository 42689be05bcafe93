// Content digests of files compared with what the system's tools compute for the same file,
// among them a sparse file over 4 GB (the digests stream it; nothing holds it in memory).
// A tool that is not installed is skipped with a message.
#include "naming/expand/Digests.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

// The first word of the command's output, or nothing when the command failed.
std::optional<std::string> FirstWordOf(const std::string& command)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>/dev/null").c_str(), "r"), pclose);
    if (!pipe)
        return std::nullopt;
    std::string out;
    std::array<char, 256> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe.get()))
        out += buffer.data();
    if (pclose(pipe.release()) != 0 || out.empty())
        return std::nullopt;
    // openssl prints "MD4(file)= hex"; the others "hex  file".
    const size_t eq = out.find("= ");
    if (eq != std::string::npos)
        out = out.substr(eq + 2);
    return out.substr(0, out.find_first_of(" \n"));
}

bool HaveTool(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

struct Tool {
    const char* label;
    int kind;
    const char* program;
    std::string command;  // the file's path is appended
};

const Tool kTools[] = {
    {"Md5sum", 5, "md5sum", "md5sum "},
    {"Sha1sum", 1, "sha1sum", "sha1sum "},
    {"OpensslMd4", 4, "openssl", "openssl dgst -md4 -provider legacy -provider default "},
    {"RhashMd5", 5, "rhash", "rhash --md5 --simple "},
    {"RhashMd2", 2, "rhash", "rhash --md2 --simple "},  // not every rhash knows MD2
    {"RhashCrc32", 3, "rhash", "rhash --crc32 --simple "},
    // zlib's CRC-32 through Python, read in chunks.
    {"PythonCrc32", 3, "python3",
     "python3 -c 'import sys, zlib\nc = 0\nf = open(sys.argv[1], \"rb\")\nwhile True:\n b = f.read(1 << "
     "20)\n"
     " if not b: break\n c = zlib.crc32(b, c)\nprint(\"%08x\" % c)' "},
};

// The tool's digest of the file, in our form (CRC-32 without leading zeros, in upper case); a
// reason to skip when the tool is missing or cannot compute the kind.
std::optional<std::string> ToolDigest(const Tool& tool, const std::string& path, std::string& skipReason)
{
    if (!HaveTool(tool.program)) {
        skipReason = std::string(tool.program) + " is not installed";
        return std::nullopt;
    }
    auto digest = FirstWordOf(tool.command + "'" + path + "'");
    if (!digest) {
        skipReason = std::string(tool.program) + " cannot compute this digest";
        return std::nullopt;
    }
    if (tool.kind == 3) {
        for (char& c : *digest)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        digest->erase(0, std::min(digest->find_first_not_of('0'), digest->size() - 1));
    }
    return digest;
}

class ToolDigests : public ::testing::TestWithParam<Tool> {};

TEST_P(ToolDigests, SmallFilesMatchTheTool)
{
    TempDir dir;
    std::string binary;
    for (uint32_t i = 0; i < 3 * 1024 * 1024 + 17; ++i)  // spans several read chunks
        binary += static_cast<char>((i * 7919) >> 3);
    WriteFileBytes(dir / "binary.bin", binary);
    WriteFileBytes(dir / "text.txt", "Zelk\r\n中文");
    for (const char* name : {"binary.bin", "text.txt"}) {
        const std::string path = (dir / name).string();
        std::string skipReason;
        const auto theirs = ToolDigest(GetParam(), path, skipReason);
        if (!theirs)
            GTEST_SKIP() << skipReason;
        EXPECT_EQ(FileDigestHex(path, GetParam().kind).bytes(), *theirs) << GetParam().command << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolDigests, ::testing::ValuesIn(kTools),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(FileDigests, Md2MatchesItsPublishedVectors)
{
    EXPECT_EQ(DigestHex("", 2), Text("8350e5a3e24c153df2275c9f80692773"));
    EXPECT_EQ(DigestHex("message digest", 2), Text("ab4f496bfb2a530b219ff33031fe06b0"));
    EXPECT_EQ(DigestHex("abcdefghijklmnopqrstuvwxyz", 2), Text("4e8ddff3650292ab5a4108c3aa47940b"));
}

TEST(FileDigests, UnreadableItemsDigestNoBytes)
{
    TempDir dir;
    EXPECT_EQ(FileDigestHex((dir / "missing").string(), 5), Text("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(FileDigestHex(dir.path().string(), 5), Text("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(FileDigestHex(dir.path().string(), 3), Text());
}

// Hashing 5 GB takes tens of seconds with sanitizers; those builds leave this case out.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST(FileDigests, SparseFileOverFourGigabytes)
{
    if (kSanitized)
        GTEST_SKIP() << "too slow under sanitizers";
    TempDir dir;
    const std::string path = (dir / "sparse.bin").string();
    WriteFileBytes(path, "head");
    ASSERT_EQ(truncate(path.c_str(), 4'300'000'000LL), 0);
    {
        // A few bytes past the 4 GB mark, so a 32-bit length or offset would show.
        FILE* f = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fseeko(f, 4'294'967'296LL + 5, SEEK_SET), 0);
        std::fputs("tail", f);
        std::fclose(f);
    }
    // SHA-1 and CRC-32 only: the slower MD5 tool would double the time; MD5 streams through the
    // same reader and is compared on the smaller files.
    for (const Tool& tool : {kTools[1], kTools[6]}) {
        std::string skipReason;
        const auto theirs = ToolDigest(tool, path, skipReason);
        if (!theirs)
            GTEST_SKIP() << skipReason;
        EXPECT_EQ(FileDigestHex(path, tool.kind).bytes(), *theirs) << tool.command;
    }
}

}  // namespace
