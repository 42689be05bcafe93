#include "browser/tree/DriveLabelFailure.h"

Text DriveLabelFailureText(const platform::VolumeLabelResult& result, const Text& root)
{
    using platform::VolumeLabelOutcome;
    const Text fileSystem =
        result.fileSystem.empty() ? Text() : "（"_t + Text::FromUtf8(result.fileSystem) + "）"_t;
    Text reason;
    switch (result.outcome) {
        case VolumeLabelOutcome::Written:
            return Text();
        case VolumeLabelOutcome::NoService:
            reason = "系统中没有可用的磁盘管理服务（UDisks2），无法修改卷标。"_t;
            break;
        case VolumeLabelOutcome::NotManaged:
            reason = "磁盘管理服务不管理这个卷（例如网络共享或容器中的挂载），无法修改它的卷标。"_t;
            break;
        case VolumeLabelOutcome::NotSupported:
            reason = "这个卷的文件系统"_t + fileSystem + "不支持修改卷标。"_t;
            break;
        case VolumeLabelOutcome::NotAuthorized:
            reason = "没有得到修改卷标的授权（授权被拒绝或取消）。"_t;
            break;
        case VolumeLabelOutcome::Failed:
            reason = "磁盘管理服务拒绝了这次修改。"_t;
            break;
    }
    Text text = "修改卷标失败！\r\n\r\n"_t + root + Text("\r\n") + reason;
    if (!result.detail.empty() && result.outcome != VolumeLabelOutcome::NotAuthorized)
        text += Text("\r\n\r\n") + Text::FromUtf8(result.detail);
    return text;
}
