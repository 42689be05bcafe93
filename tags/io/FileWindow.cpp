#include "tags/io/FileWindow.h"

#include <algorithm>

namespace tags {

std::string_view FileWindow::Read(std::uint64_t offset, std::size_t length)
{
    if (!started_) {
        // A short first read ends a small file, which spares asking for its size.
        started_ = true;
        window_ = file_.ReadAt(0, firstRead_);
        whole_ = window_.size() < firstRead_;
    }
    if (!whole_ && length > kSize) {
        large_ = file_.ReadAt(offset, length);
        return large_;
    }
    if (!whole_ && (offset < start_ || offset + length > start_ + window_.size())) {
        start_ = offset;
        window_ = file_.ReadAt(offset, kSize);
    }
    const std::size_t from = std::min<std::size_t>(static_cast<std::size_t>(offset - start_), window_.size());
    return std::string_view(window_).substr(from, length);
}

}  // namespace tags
