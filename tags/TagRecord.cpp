#include "tags/TagRecord.h"

Text* TagRecord::TextFieldAt(int position)
{
    Text* const fields[kFieldCount] = {
        &artist,   &title,    &album,  &composer,    &copyright, &comment,    &track,   &encoder,
        &genre,    &lyrics,   &year,   &url,         &version,   &mpeg,       &bitrate, &sampleRate,
        &channels, &duration, nullptr, &description, &performer, &trackIndex,
    };
    if (position < 1 || position > kFieldCount)
        return nullptr;
    return fields[position - 1];
}

const Text* TagRecord::TextFieldAt(int position) const
{
    return const_cast<TagRecord*>(this)->TextFieldAt(position);
}
