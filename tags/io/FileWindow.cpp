#include "tags/io/FileWindow.h"

#include <algorithm>

namespace tags {

std::string_view FileWindow::Read(std::uint64_t offset, std::size_t length)
{
    if (!started_) {
        // A short first read ends a small file, which spares asking for its size.
        started_ = true;
        window_.reset(new char[std::max(firstRead_, kSize)]);
        windowSize_ = file_.ReadAt(0, window_.get(), firstRead_);
        whole_ = windowSize_ < firstRead_;
    }
    if (!whole_ && length > kSize) {
        large_ = file_.ReadAt(offset, length);
        return large_;
    }
    if (!whole_ && (offset < start_ || offset + length > start_ + windowSize_)) {
        start_ = offset;
        windowSize_ = file_.ReadAt(offset, window_.get(), kSize);
    }
    const std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(offset - start_), windowSize_);
    return std::string_view(window_.get(), windowSize_).substr(from, length);
}

}  // namespace tags
