#include "naming/rules/RenameEngine.h"

#include "naming/expand/TagReadAhead.h"

RenameEngine::RenameEngine(PlaceholderStore& store, const TagEngine& tags,
                           std::shared_ptr<NumberingFolderMemories> memories)
    : store_(store), tags_(tags), memories_(std::move(memories))
{
}

const SongTags& RenameEngine::SongTagsOf(const std::string& fsPath, const Text& extension,
                                         SongTagOptions options)
{
    if (tagReadAhead_)
        return tagReadAhead_->ReadFor(fsPath, extension, options);
    songTags_ = ReadSongTags(tags_, fsPath, extension, options);
    return songTags_;
}
