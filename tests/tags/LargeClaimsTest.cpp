// Tags and lists that claim far more than they hold (a 4 GB frame, 2^31 comments, a picture block
// past the file's end, a 4 GB APE tag or ASF object in a sparse 5 GB file): every reader and writer
// refuses them without allocating what they claim. This test program's operator new watches the
// calls below and refuses any single allocation above the limit, so a reader that trusted a claim
// fails here instead of taking the memory. Every form of new and delete but the aligned ones is
// replaced, so that each block is freed by the allocator that made it.
#include "ApeBuilder.h"
#include "AsfBuilder.h"
#include "TagTestSupport.h"
#include "support/OggFlacFiles.h"
#include "tags/TagEngine.h"
#include "tags/asf/AsfObjects.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <new>

namespace {

// Far below every claim of the files below, far above what their real bytes need.
constexpr std::size_t kAllocationLimit = std::size_t{1} << 20;

thread_local bool watching = false;
thread_local std::size_t refusedAllocation = 0;

void* Allocate(std::size_t size)
{
    if (watching && size > kAllocationLimit) {
        refusedAllocation = size;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return operator new(size, std::nothrow);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using namespace tagtest;
namespace fs = std::filesystem;

// Runs a reader or writer with the watch on; false when it asked for more than the limit.
template <typename Call>
bool WithinLimit(Call call)
{
    refusedAllocation = 0;
    watching = true;
    try {
        call();
    } catch (const std::bad_alloc&) {
    }
    watching = false;
    return refusedAllocation == 0;
}

std::string Le32(std::uint32_t value)
{
    return LittleEndian32(value);
}

struct Claim {
    const char* name;
    const char* extension;
    std::string bytes;
};

std::vector<Claim> SmallFilesWithHugeClaims()
{
    using namespace asftest;
    std::vector<Claim> claims;

    // ID3v2: the largest tag size, a 2.3 frame of 4 GB, a 2.4 frame of 256 MB.
    std::string v23 = Tag(3, FrameV23("TIT2", kZero + "t") + FrameV23("TALB", kZero + "a")) + SilentFrames(2);
    v23.replace(6, 4, Hex("7F 7F 7F 7F"));
    v23.replace(14, 4, Hex("FF FF FF FF"));
    claims.push_back({"ID3v2.3 frame of 4 GB", "mp3", v23});
    std::string v24 = Tag(4, FrameV24("TIT2", kZero + "t")) + SilentFrames(2);
    v24.replace(14, 4, Hex("7F 7F 7F 7F"));
    claims.push_back({"ID3v2.4 frame of 256 MB", "mp3", v24});

    // APEv2: a footer that claims a 4 GB tag, and one that claims 2^31 items.
    std::string ape = SilentFrames(2) + apetest::ApeTag({apetest::Item("Title", "t")});
    std::string hugeTag = ape;
    hugeTag.replace(hugeTag.size() - 32 + 12, 4, Le32(0xFFFFFFF0));
    claims.push_back({"APEv2 tag of 4 GB", "mp3", hugeTag});
    std::string manyItems = ape;
    manyItems.replace(manyItems.size() - 32 + 16, 4, Le32(0x80000000));
    claims.push_back({"APEv2 tag of 2^31 items", "mp3", manyItems});

    // ASF: a content description of 2^62 bytes; 65535 attributes of 64 KB names and values.
    std::string bigObject = File({ContentDescription({"t", "a", "", "", ""}), FileProperties(1, 0)});
    bigObject.replace(30 + 16, 8, asftest::Le(std::uint64_t{1} << 62, 8));
    claims.push_back({"ASF object of 2^62 bytes", "wma", bigObject});
    std::string attributes = asftest::Le(65535, 2) + asftest::Le(65535, 2) + "name";
    claims.push_back({"ASF attributes of 64 KB each", "wma",
                      File({Object(tags::asf::extendedContentDescriptionGuid, attributes)})});

    // Vorbis comments: a vendor of 4 GB, a list of 2^31 comments, in an Ogg packet and a FLAC block.
    const std::string hugeVendor = Le32(0xFFFFFFFF) + "vendor";
    const std::string manyComments =
        Le32(1) + "v" + Le32(0x80000000) + Le32(7) + "TITLE=t" + Le32(0xFFFFFFF0);
    for (const auto& [name, list] :
         {std::pair{"vendor of 4 GB", hugeVendor}, {"2^31 comments", manyComments}}) {
        const std::string packet = std::string("\x03vorbis", 7) + list + "\x01";
        claims.push_back(
            {name, "ogg", OggPagesOf({VorbisIdPacket(2, 44100), packet, VorbisSetupPacket(40)}, 255, 7, 0)});
        claims.push_back({name, "flac",
                          "fLaC" + FlacBlock(0, false, FlacStreamInfo(44100, 2, 16, 441000)) +
                              FlacBlock(4, true, list) + FlacAudio(100)});
    }

    // FLAC: a picture block that claims 16 MB, past the file's end.
    std::string picture = "fLaC" + FlacBlock(0, false, FlacStreamInfo(44100, 2, 16, 441000)) +
                          FlacBlock(4, false, FlacComments("v", {"TITLE=t"})) +
                          FlacBlock(6, true, "picture") + FlacAudio(100);
    picture.replace(picture.find("picture") - 3, 3, Hex("FF FF FF"));
    claims.push_back({"picture block past the end", "flac", picture});
    return claims;
}

void ReadAndWrite(const TagEngine& engine, const std::string& path, const char* extension)
{
    TagRecord record;
    const std::string ext = extension;
    if (ext == "mp3") {
        engine.ReadId3v2AndMpegInfo(path, record);
        engine.ReadApe(path, record);
    } else if (ext == "wma") {
        engine.ReadWma(path, record);
    } else if (ext == "ogg") {
        engine.ReadOgg(path, record);
    } else {
        engine.ReadFlac(path, record);
    }
    record.title = Text("new");
    if (ext == "mp3") {
        engine.WriteId3v2(path, record);
        engine.WriteApe(path, record);
    } else if (ext == "wma") {
        engine.WriteWma(path, record);
    } else if (ext == "ogg") {
        engine.WriteOgg(path, record);
    } else {
        engine.WriteFlac(path, record);
    }
}

TEST(LargeClaims, SmallFilesAreReadAndWrittenWithoutTheClaimedMemory)
{
    TempDir dir(ScratchFolderBase());
    TagEngine engine;
    for (const Claim& claim : SmallFilesWithHugeClaims()) {
        SCOPED_TRACE(claim.name);
        const fs::path path = dir / (std::string("f.") + claim.extension);
        WriteFileBytes(path, claim.bytes);
        EXPECT_TRUE(WithinLimit([&] { ReadAndWrite(engine, FsPathOf(path), claim.extension); }))
            << "asked for " << refusedAllocation << " bytes";
    }
}

// A file of 5 GB, sparse where it holds nothing, with `tail` at its end or `head` at its start.
bool SparseFile(const fs::path& path, const std::string& head, const std::string& tail)
{
    constexpr std::uint64_t kSize = std::uint64_t{5} << 30;
    std::error_code error;
    {
        std::ofstream out(path, std::ios::binary);
        out << head;
    }
    fs::resize_file(path, kSize - tail.size(), error);
    if (error)
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << tail;
    return static_cast<bool>(out);
}

// Claims the file could hold: the cap of each parser refuses them all the same.
TEST(LargeClaims, ClaimsInsideALargeSparseFileAreCapped)
{
    TempDir dir(ScratchFolderBase());
    TagEngine engine;

    const fs::path mp3 = dir / "sparse.mp3";
    std::string ape = apetest::ApeTag({apetest::Item("Title", "t")}, false);
    ape.replace(ape.size() - 32 + 12, 4, Le32(0xFFFFFFF0));  // a tag of 4 GB, just below the file's size
    if (!SparseFile(mp3, SilentFrames(2), ape))
        GTEST_SKIP() << "no room for a sparse file of 5 GB here";
    // The APEv2 reader and writer alone: a writer that adds an ID3v2 tag would copy the 5 GB.
    EXPECT_TRUE(WithinLimit([&] {
        TagRecord record;
        EXPECT_FALSE(engine.ReadApe(FsPathOf(mp3), record));
        record.title = Text("new");
        EXPECT_FALSE(engine.WriteApe(FsPathOf(mp3), record));
    })) << "asked for "
        << refusedAllocation << " bytes";
    fs::remove(mp3);

    const fs::path wma = dir / "sparse.wma";
    const std::uint64_t objectSize = (std::uint64_t{9} << 29);  // 4.5 GB
    std::string head = std::string(tags::asf::asfHeaderGuid) + asftest::Le(30 + objectSize, 8) +
                       asftest::Le(1, 4) + std::string("\x01\x02", 2) +
                       std::string(tags::asf::contentDescriptionGuid) + asftest::Le(objectSize, 8);
    ASSERT_TRUE(SparseFile(wma, head, ""));
    EXPECT_TRUE(WithinLimit([&] {
        TagRecord record;
        EXPECT_TRUE(engine.ReadWma(FsPathOf(wma), record));
        EXPECT_EQ(record.title, Text());
        record.title = Text("new");
        EXPECT_FALSE(engine.WriteWma(FsPathOf(wma), record));
    })) << "asked for "
        << refusedAllocation << " bytes";
    EXPECT_EQ(fs::file_size(wma), std::uint64_t{5} << 30) << "the writer left the file alone";
}

}  // namespace
