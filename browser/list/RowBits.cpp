#include "browser/list/RowBits.h"

#include <bit>

void RowBits::Set(std::size_t row, bool on)
{
    if (row >= size_) {
        if (!on)
            return;
        size_ = row + 1;
        words_.resize((size_ + 63) / 64, 0);
    }
    const std::uint64_t bit = std::uint64_t{1} << (row % 64);
    std::uint64_t& word = words_[row / 64];
    if (((word & bit) != 0) == on)
        return;
    word ^= bit;
    marked_ += on ? 1 : static_cast<std::size_t>(-1);
}

void RowBits::Insert(std::size_t at, bool on)
{
    if (at >= size_) {
        Set(at, on);
        return;
    }
    ++size_;
    words_.resize((size_ + 63) / 64, 0);
    // Every word from the one holding `at` moves up by a bit; the lower bits of that word stay.
    const std::size_t first = at / 64;
    for (std::size_t w = words_.size() - 1; w > first; --w)
        words_[w] = (words_[w] << 1) | (words_[w - 1] >> 63);
    const std::uint64_t low = (std::uint64_t{1} << (at % 64)) - 1;
    words_[first] = (words_[first] & low) | ((words_[first] & ~low) << 1);
    Set(at, on);
}

void RowBits::Erase(std::size_t at)
{
    if (at >= size_)
        return;
    Set(at, false);
    const std::size_t first = at / 64;
    const std::uint64_t low = (std::uint64_t{1} << (at % 64)) - 1;
    words_[first] = (words_[first] & low) | ((words_[first] >> 1) & ~low);
    for (std::size_t w = first; w + 1 < words_.size(); ++w) {
        words_[w] |= (words_[w + 1] & 1u) << 63;
        words_[w + 1] >>= 1;
    }
    --size_;
    words_.resize((size_ + 63) / 64);
}

void RowBits::Clear()
{
    words_.clear();
    size_ = 0;
    marked_ = 0;
}

std::vector<int> RowBits::Marked() const
{
    std::vector<int> rows;
    rows.reserve(marked_);
    for (std::size_t w = 0; w < words_.size() && rows.size() < marked_; ++w)
        for (std::uint64_t word = words_[w]; word != 0; word &= word - 1)
            rows.push_back(static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(word))));
    return rows;
}
