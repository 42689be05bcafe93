// The ID3v1 operations of the tag engine.
#include "tags/TagEngine.h"

#include "platform/rewrite/SafeRewrite.h"
#include "tags/id3v1/Id3v1Block.h"
#include "tags/io/BoundedReader.h"

using namespace tags;
using namespace tags::id3v1;

bool TagEngine::ReadId3v1(const std::string& fsPath, TagRecord& record) const
{
    BoundedFile file(fsPath);
    const std::string block = file.ReadTail(kBlockSize);
    if (!IsBlock(block))
        return false;
    ReadBlock(block, *genreNames(), record);
    return true;
}

bool TagEngine::WriteId3v1(const std::string& fsPath, TagRecord& record) const
{
    bool hadBlock = false;
    {
        BoundedFile file(fsPath);
        if (!file.isRegular())
            return false;
        hadBlock = IsBlock(file.ReadTail(kBlockSize));
    }
    if (record.track.empty())
        record.track = Text("0");
    if (record.year.empty())
        record.year = "未知"_t;

    SafeRewrite rewrite(fsPath);
    const std::uint64_t keep =
        rewrite.originalSize() - (hadBlock ? std::min<std::uint64_t>(kBlockSize, rewrite.originalSize()) : 0);
    return rewrite.ok() && rewrite.AppendFromOriginal(0, keep) && rewrite.Append(BuildBlock(record)) &&
           rewrite.Commit();
}

int TagEngine::Id3v1TagSize(const std::string& fsPath)
{
    BoundedFile file(fsPath);
    return IsBlock(file.ReadTail(kBlockSize)) ? static_cast<int>(kBlockSize) : 0;
}
