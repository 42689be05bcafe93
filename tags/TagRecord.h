#pragma once
// The one record in which every tag format meets: song tags and the stream properties of a file.
// An empty text or an empty picture means the value is absent.

#include "core/text/Text.h"

#include <QByteArray>

#include <string_view>

struct TagRecord {
    Text artist;         // 歌手
    Text title;          // 歌名
    Text album;          // 专辑
    Text composer;       // 作曲
    Text copyright;      // 版权
    Text comment;        // 备注
    Text track;          // 音轨, a number as text
    Text encoder;        // 编码
    Text genre;          // 流派, a genre name
    Text lyrics;         // 歌词
    Text year;           // 年代
    Text url;            // 网址
    Text version;        // 版本 (WMA only)
    Text mpeg;           // MPEG: version and layer name (stream property)
    Text bitrate;        // 码率 (stream property)
    Text sampleRate;     // 频率 (stream property)
    Text channels;       // 声道 (stream property)
    Text duration;       // 时长, hh:mm:ss (stream property)
    QByteArray picture;  // 图片
    Text description;    // 描述
    Text performer;      // 演奏
    Text trackIndex;     // 轨道 (WMA only)

    // Set for a write that clears 图片: the writer removes every picture the tag holds instead of
    // keeping the old ones, as it does for an empty `picture` otherwise. Readers never set it.
    bool removesPictures = false;

    // The fields by their position 1 to 22 in the order above; the picture (19) and positions
    // outside the range give null. The tag placeholders and the undo record address fields so.
    static constexpr int kFieldCount = 22;
    static constexpr int kPictureField = 19;
    Text* TextFieldAt(int position);
    const Text* TextFieldAt(int position) const;

    friend bool operator==(const TagRecord&, const TagRecord&) = default;
};

// A name under which a tag format stores a field of the record (an ID3v2 frame id, a WM attribute,
// an APEv2 item key), in the tables that map each format's names to the fields.
struct TagFieldKey {
    std::string_view key;
    Text TagRecord::*field;  // null where the name carries the picture
};
