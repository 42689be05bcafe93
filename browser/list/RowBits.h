#pragma once
// One bit per row of the list, following the rows as they come and go: the model marks the rows
// whose 预览 cell holds a text, so that emptying the texts visits those alone. A million rows
// cost 125 KB, and finding the marked ones reads a word for 64 rows.

#include <cstddef>
#include <cstdint>
#include <vector>

class RowBits {
public:
    void Set(std::size_t row, bool on);
    // A row comes in at `at` (the rows from there move down by one) or goes (they move up).
    void Insert(std::size_t at, bool on);
    void Erase(std::size_t at);
    void Clear();
    // The marked rows in ascending order.
    std::vector<int> Marked() const;

private:
    bool Get(std::size_t row) const { return (words_[row / 64] >> (row % 64)) & 1u; }

    std::vector<std::uint64_t> words_;
    std::size_t size_ = 0;
    std::size_t marked_ = 0;
};
