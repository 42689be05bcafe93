// The WMA, APE, Ogg Vorbis and FLAC formats are not built yet. Until they are, their readers find
// no tag and their writers report failure, so a tag column run counts those files as failed instead
// of claiming a write. Each format replaces its two functions here with its own folder
// (tags/asf/, tags/ape/, tags/ogg/, tags/flac/).
#include "tags/TagEngine.h"

bool TagEngine::ReadOgg(const Text&, TagRecord&) const
{
    return false;
}
bool TagEngine::WriteOgg(const Text&, const TagRecord&) const
{
    return false;
}
bool TagEngine::ReadFlac(const Text&, TagRecord&) const
{
    return false;
}
bool TagEngine::WriteFlac(const Text&, const TagRecord&) const
{
    return false;
}
