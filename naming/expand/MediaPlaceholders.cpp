// 图片宽度 and 图片高度: the pixel size of a picture; 媒体时长: the playing time of a media file.

#include "core/text/Sizes.h"
#include "naming/expand/MediaLength.h"
#include "naming/expand/NumberForms.h"
#include "naming/expand/PlaceholderKinds.h"

#include <string>

std::optional<Text> EvaluatePictureSize(ExpansionCall& call, const StoredDefinition&)
{
    if (!call.pass.number) {
        const PictureSize size = call.parts.isFtp ? PictureSize() : ReadPictureSize(call.parts.fsPath);
        call.pass.number = call.kind == pass_kind::kPictureWidth ? size.width : size.height;
    }
    return Text::FromBytes(std::to_string(*call.pass.number));
}

std::optional<Text> EvaluateMediaLength(ExpansionCall& call, const StoredDefinition&)
{
    if (!call.pass.number) {
        const int64_t milliseconds = call.parts.isFtp ? -1 : MediaLengthMilliseconds(call.parts.fsPath);
        call.pass.number = milliseconds < 0 ? -1 : milliseconds / 1000;
    }
    const int64_t seconds = *call.pass.number;
    switch (ParameterNumber(call.items, 1)) {
        case 0:
            return seconds < 0 ? Text("00:00:00") : FormatSecondsHms(seconds);
        case 1:
            return GroupThousands(seconds);
        default:
            return Text::FromBytes(std::to_string(seconds));
    }
}
