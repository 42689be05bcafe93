#include "shell/preview/TextHead.h"

#include "batch/run/FailureReason.h"
#include "core/text/CharCount.h"
#include "core/text/EncodedTextReaders.h"
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The file's first maxBytes bytes, and whether the file goes on after them (`cut`); the system's
// error number when it cannot be read (0 when read).
int ReadHeadBytes(const std::string& fsPath, int64_t maxBytes, std::string& bytes, bool& cut)
{
    cut = false;
    // A FIFO or a device is refused without waiting for a writer.
    int openError = 0;
    const int fd = platform::OpenRegularFile(fsPath, openError);
    if (fd < 0)
        return openError;
    bytes.assign(static_cast<size_t>(maxBytes), '\0');
    size_t filled = 0;
    int error = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;  // a folder reads as EISDIR here
        if (got <= 0)
            break;
        filled += static_cast<size_t>(got);
    }
    if (!error && filled == bytes.size()) {
        char next = 0;
        ssize_t got = 0;
        while ((got = ::read(fd, &next, 1)) < 0 && errno == EINTR) {
        }
        cut = got > 0;
    }
    ::close(fd);
    bytes.resize(error ? 0 : filled);
    return error;
}

}  // namespace

TextHead ReadTextHead(const std::string& fsPath, const Text& path, int64_t maxBytes)
{
    TextHead head;
    Text label;
    BomReadOptions options;
    options.label = &label;
    options.fileBytes = true;
    // A text shown is not rewritten, yet no guess is shown as its encoding: where the reading rule
    // cannot tell UTF-8 from GBK, the text is plain, as without a mark it always was.
    options.certainUtf8Only = true;
    std::string bytes;
    if (const int error = ReadHeadBytes(fsPath, maxBytes, bytes, options.cutShort)) {
        head.readError = FailureReasonOf(error);
        return head;
    }
    head.text = ReadTextByBom(path, false, Text::FromBytes(std::move(bytes)), options);
    if (!label.empty())
        head.encodingLabel = Text("(") + label + Text(")");
    head.characterCount = CountTextCharacters(head.text);
    return head;
}
