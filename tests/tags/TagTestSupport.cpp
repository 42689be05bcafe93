#include "TagTestSupport.h"

#include <gtest/gtest.h>
#include <cstdio>

#include <memory>

namespace tagtest {

std::string FsPathOf(const std::filesystem::path& path)
{
    return path.string();
}

std::string Hex(const char* pairs)
{
    std::string out;
    std::string digits;
    for (const char* p = pairs; *p; ++p) {
        if (*p == ' ')
            continue;
        digits += *p;
        if (digits.size() == 2) {
            out += static_cast<char>(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    return out;
}

std::string Synchsafe(std::uint32_t v)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<char>((v >> (21 - 7 * i)) & 0x7F);
    return out;
}

std::string BigEndian32(std::uint32_t v)
{
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    return out;
}

static std::string Flags(std::uint16_t flags)
{
    return std::string{static_cast<char>(flags >> 8), static_cast<char>(flags & 0xFF)};
}

std::string FrameV23(const std::string& id, const std::string& payload, std::uint16_t flags)
{
    return id + BigEndian32(static_cast<std::uint32_t>(payload.size())) + Flags(flags) + payload;
}

std::string FrameV24(const std::string& id, const std::string& payload, std::uint16_t flags)
{
    return id + Synchsafe(static_cast<std::uint32_t>(payload.size())) + Flags(flags) + payload;
}

std::string FrameV22(const std::string& id, const std::string& payload)
{
    const auto n = static_cast<std::uint32_t>(payload.size());
    return id + std::string{static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)} +
           payload;
}

std::string Tag(int major, const std::string& body, std::uint8_t flags, std::size_t padding)
{
    std::string tag = "ID3";
    tag += static_cast<char>(major);
    tag += '\0';
    tag += static_cast<char>(flags);
    tag += Synchsafe(static_cast<std::uint32_t>(body.size() + padding));
    return tag + body + std::string(padding, '\0');
}

std::string SilentFrames(int count)
{
    std::string frame = Hex("FF FB 90 64") + std::string(413, '\0');
    std::string out;
    for (int i = 0; i < count; ++i)
        out += frame;
    return out;
}

const std::string kOnePixelPng = Hex(
    "89 50 4e 47 0d 0a 1a 0a 00 00 00 0d 49 48 44 52 00 00 00 01 00 00 00 01 08 02 00 00 00 90 77 53 de 00 "
    "00 00 0c 49 44 41 54 78 9c 63 f8 cf c0 00 00 03 01 01 00 c9 fe 92 ef 00 00 00 00 49 45 4e 44 ae 42 60 "
    "82");

void ExpectContainsAll(const std::string& output, const std::vector<std::string>& parts, const char* tool)
{
    for (const auto& part : parts)
        EXPECT_NE(output.find(part), std::string::npos) << tool << " lacks \"" << part << "\" in:\n"
                                                        << output.substr(0, 4000);
}

std::filesystem::path ScratchFolderBase()
{
    std::error_code error;
    return std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                            : std::filesystem::temp_directory_path();
}

std::filesystem::path SampleWav()
{
    static std::unique_ptr<TempDir> dir;
    static std::filesystem::path wav;
    if (!wav.empty() || !HasTool("sox"))
        return wav;
    dir = std::make_unique<TempDir>();
    const auto target = dir->path() / "tone.wav";
    // One and a half seconds of a falling sweep: short, yet every frame differs.
    if (Run("sox",
            {"-n", "-r", "44100", "-c", "2", "-b", "16", target.string(), "synth", "1.5", "sine", "880-220"}))
        wav = target;
    return wav;
}

bool EncodeMp3(const std::filesystem::path& target, const std::vector<std::string>& lameOptions)
{
    const auto wav = SampleWav();
    if (wav.empty() || !HasTool("lame"))
        return false;
    std::vector<std::string> args = {"--quiet"};
    args.insert(args.end(), lameOptions.begin(), lameOptions.end());
    args.push_back(wav.string());
    args.push_back(target.string());
    return Run("lame", args).has_value();
}

std::optional<std::string> DecodedPcm(const std::filesystem::path& mp3)
{
    if (!HasTool("ffmpeg"))
        return std::nullopt;
    return Run("ffmpeg", {"-v", "error", "-i", mp3.string(), "-f", "s16le", "-acodec", "pcm_s16le", "-"});
}

int SecondsOfHms(const Text& hms)
{
    int h = 0, m = 0, s = 0;
    return std::sscanf(hms.ToUtf8().c_str(), "%d:%d:%d", &h, &m, &s) == 3 ? h * 3600 + m * 60 + s : -1;
}

}  // namespace tagtest
