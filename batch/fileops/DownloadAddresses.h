#pragma once
// The addresses a download run fetches, in order: the non-blank lines of the fixed list, or the
// template with each "*" replaced by the running value. A sequence may be long; it is computed
// one address at a time.

#include "batch/fileops/DownloadSettings.h"

#include <cstdint>
#include <vector>

class DownloadAddresses {
public:
    explicit DownloadAddresses(const DownloadColumnSettings& settings);

    std::int64_t Count() const { return count_; }
    // Address i, from 0.
    Text At(std::int64_t i) const;

private:
    Text RunningValue(std::int64_t value) const;

    const DownloadColumnSettings& settings_;
    std::vector<Text> lines_;  // the fixed list's addresses
    std::int64_t step_ = 1;
    std::int64_t count_ = 0;
    int width_ = 0;  // characters of `end` in decimal, for zeroPad
};

// The name an address is saved under: the text after its last "/" (the whole address when it
// has none); empty when that is no usable file name (empty, "." or "..", or holding a control
// character).
Text DownloadFileName(const Text& address);
