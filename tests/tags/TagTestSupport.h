#pragma once
// Helpers of the tag tests: byte builders for hand-made tags and frames, and the command-line
// tools that make real MP3 files and check what the engine writes (running them:
// support/ExternalTools.h).

#include "core/text/Text.h"
#include "support/ExternalTools.h"
#include "support/TempDir.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tagtest {

// One zero byte (a text terminator or an empty text of a frame).
inline const std::string kZero(1, '\0');

// Seconds of a play time written "h:mm:ss"; -1 when it is not written so.
int SecondsOfHms(const Text& hms);

// A path as the engine takes it: its bytes.
std::string FsPathOf(const std::filesystem::path& path);

// Bytes from a list of hex pairs ("FF FB 90 64").
std::string Hex(const char* pairs);

std::string Synchsafe(std::uint32_t value);
std::string BigEndian32(std::uint32_t value);

// A frame of version 2.3 (plain size) or 2.4 (size in 7-bit groups), with flags.
std::string FrameV23(const std::string& id, const std::string& payload, std::uint16_t flags = 0);
std::string FrameV24(const std::string& id, const std::string& payload, std::uint16_t flags = 0);
std::string FrameV22(const std::string& id, const std::string& payload);
// A whole tag: header of the given major version and flags, then the body as given.
std::string Tag(int major, const std::string& body, std::uint8_t flags = 0, std::size_t padding = 0);

// A run of MPEG 1 Layer III frames of 128 kbit/s at 44100 Hz (417 bytes each, zero data).
std::string SilentFrames(int count);

// A 1x1 PNG picture.
extern const std::string kOnePixelPng;

// Expects every part in a tool's output, and shows the output where one is missing.
void ExpectContainsAll(const std::string& output, const std::vector<std::string>& parts, const char* tool);

// Where tests that rewrite many files make their folder: a RAM-backed one where there is one, so
// the fsync that ends every rewrite costs nothing.
std::filesystem::path ScratchFolderBase();

// A short sine tone as WAV, made with sox once per test program; empty when sox is missing.
std::filesystem::path SampleWav();

// Encodes the sample with lame and the given options into `target`; false when lame is missing
// or fails.
bool EncodeMp3(const std::filesystem::path& target, const std::vector<std::string>& lameOptions);

// The decoded audio as 16-bit PCM (ffmpeg); nothing when ffmpeg is missing or fails.
std::optional<std::string> DecodedPcm(const std::filesystem::path& mp3);

}  // namespace tagtest
