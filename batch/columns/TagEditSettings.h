#pragma once
// The settings record of the column 曲目x, as its panel hands it to the run.

#include "core/text/Text.h"
#include "naming/convert/TextConversionChoices.h"
#include "tags/TagDispatch.h"

// The text of a field the run leaves alone.
inline Text TagFieldNotSet()
{
    return Text("-2012+");
}

enum class TagEditMode : int {
    WriteFields = 0,  // page 逐项写入: each ticked field gets a new value
    Convert = 1,      // page 转换或复制, 单1: the ticked fields are converted
    CopyVersions = 2  // page 转换或复制, 单2: fields copied between the tag versions of an MP3 file
};

enum class TagCopyCommand : int { Copy = 0, Swap = 1, Complement = 2 };

struct TagEditSettings {
    // WriteFields: the new value of the field when its box is ticked, else TagFieldNotSet();
    // artist, title, album and track are templates, the others literal text.
    // Convert: "真" when the field is to be converted, else "假".
    Text artist, title, album, composer, copyright, comment, track, encoder, genre, year, url;
    Text description, performer, trackIndex;
    // WriteFields: a template of the lyrics file's path (lyricsFromFile), or the lyrics text itself.
    Text lyrics = TagFieldNotSet();
    bool lyricsFromFile = true;
    // WriteFields: a template of the picture file's path, or TagFieldNotSet().
    Text picturePath = TagFieldNotSet();

    // The MP3 tag versions read and written, [ID3v1, ID3v2, APEv2]. In CopyVersions the target,
    // and for Swap and Complement the source too.
    TagVersionFlags versionFlags = {1, 1, 0};
    TagEditMode mode = TagEditMode::WriteFields;

    // Convert: 组合框空格, 组合框大小写, 组合框全半角, 组合框繁简体.
    SpaceTrim trimMode = SpaceTrim::Keep;
    LetterCase caseMode = LetterCase::Keep;
    WidthConversion widthMode = WidthConversion::Keep;
    ScriptConversion scriptMode = ScriptConversion::None;

    // CopyVersions.
    Mp3TagVersion sourceVersion = kId3v1;
    Mp3TagVersion targetVersion = kId3v2;
    TagCopyCommand command = TagCopyCommand::Copy;
    bool keepExisting = false;  // 有数据时不复制

    TagEditSettings()
        : artist(TagFieldNotSet()),
          title(TagFieldNotSet()),
          album(TagFieldNotSet()),
          composer(TagFieldNotSet()),
          copyright(TagFieldNotSet()),
          comment(TagFieldNotSet()),
          track(TagFieldNotSet()),
          encoder(TagFieldNotSet()),
          genre(TagFieldNotSet()),
          year(TagFieldNotSet()),
          url(TagFieldNotSet()),
          description(TagFieldNotSet()),
          performer(TagFieldNotSet()),
          trackIndex(TagFieldNotSet())
    {
    }
};
