#include "naming/expand/MediaLength.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <fcntl.h>
#include <unistd.h>

#include <mutex>

namespace {

struct InputCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

bool HasAudioOrVideo(const AVFormatContext& context)
{
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        const AVMediaType type = context.streams[i]->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_AUDIO || type == AVMEDIA_TYPE_VIDEO)
            return true;
    }
    return false;
}

}  // namespace

int64_t MediaLengthMilliseconds(const std::string& fsPath)
{
    // The library's own messages about unreadable files would only clutter the terminal.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });

    AVFormatContext* raw = nullptr;
    if (fsPath.empty() || avformat_open_input(&raw, fsPath.c_str(), nullptr, nullptr) < 0)
        return -1;
    std::unique_ptr<AVFormatContext, InputCloser> context(raw);
    // Reading the streams settles the length of formats whose header does not state it.
    if (avformat_find_stream_info(context.get(), nullptr) < 0 || !HasAudioOrVideo(*context))
        return -1;
    if (context->duration == AV_NOPTS_VALUE || context->duration < 0)
        return -1;
    return context->duration / (AV_TIME_BASE / 1000);
}

PictureSize ReadPictureSize(const std::string& fsPath)
{
    // Opened by its bytes: a file name is not always valid UTF-8, which a QString path needs.
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    QImageReader reader(&file);
    QSize size = reader.size();
    if (!size.isValid()) {
        // Some formats state their size only after decoding.
        const QImage image = reader.read();
        size = image.size();
    }
    if (!size.isValid() || size.isEmpty())
        return {};
    return {size.width(), size.height()};
}
