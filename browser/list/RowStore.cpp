#include "browser/list/RowStore.h"

#include <utility>

void RowStore::push_back(FileRow&& row)
{
    if (size_ % kChunkRows == 0) {
        chunks_.emplace_back();
        chunks_.back().reserve(kChunkRows);
    }
    chunks_.back().push_back(std::move(row));
    ++size_;
}

void RowStore::insert(std::size_t at, FileRow&& row)
{
    if (at >= size_) {
        push_back(std::move(row));
        return;
    }
    push_back(std::move((*this)[size_ - 1]));
    for (std::size_t i = size_ - 2; i > at; --i)
        (*this)[i] = std::move((*this)[i - 1]);
    (*this)[at] = std::move(row);
}

void RowStore::erase(std::size_t at)
{
    if (at >= size_)
        return;
    for (std::size_t i = at; i + 1 < size_; ++i)
        (*this)[i] = std::move((*this)[i + 1]);
    chunks_.back().pop_back();
    if (chunks_.back().empty())
        chunks_.pop_back();
    --size_;
}

void RowStore::clear()
{
    chunks_.clear();
    size_ = 0;
    released_ = 0;
}

void RowStore::ReleaseBefore(std::size_t row)
{
    for (; released_ < row / kChunkRows && released_ < chunks_.size(); ++released_)
        std::vector<FileRow>().swap(chunks_[released_]);
}
