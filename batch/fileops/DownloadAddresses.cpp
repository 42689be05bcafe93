#include "batch/fileops/DownloadAddresses.h"

#include "core/text/Numerals.h"

#include <algorithm>
#include <string>

namespace {

Text TrimmedLine(std::string_view line)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    return Text::FromBytes(std::string(line));
}

// How many values start, start + step, ... stay on this side of end; unsigned arithmetic, since
// the boxes take any integer and the distance may not fit a signed one.
std::int64_t SequenceLength(std::int64_t start, std::int64_t end, std::int64_t step)
{
    if (step > 0 ? end < start : start < end)
        return 0;
    const std::uint64_t distance = step > 0
                                       ? static_cast<std::uint64_t>(end) - static_cast<std::uint64_t>(start)
                                       : static_cast<std::uint64_t>(start) - static_cast<std::uint64_t>(end);
    const std::uint64_t stride =
        step > 0 ? static_cast<std::uint64_t>(step) : 0 - static_cast<std::uint64_t>(step);
    const std::uint64_t steps = distance / stride;
    return steps >= static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(steps) + 1;
}

}  // namespace

DownloadAddresses::DownloadAddresses(const DownloadColumnSettings& settings) : settings_(settings)
{
    if (settings.fixedList) {
        const std::string& text = settings.addresses.bytes();
        std::size_t from = 0;
        while (from <= text.size()) {
            std::size_t end = text.find('\n', from);
            if (end == std::string::npos)
                end = text.size();
            Text line = TrimmedLine(std::string_view(text).substr(from, end - from));
            if (!line.empty())  // blank lines are passed over: no row, no count, no failure
                lines_.push_back(std::move(line));
            from = end + 1;
        }
        count_ = static_cast<std::int64_t>(lines_.size());
        return;
    }
    // A step of 0 would fetch the first address for ever.
    step_ = settings.step == 0 ? 1 : settings.step;
    count_ = SequenceLength(settings.start, settings.end, step_);
    width_ = static_cast<int>(std::to_string(settings.end).size());
}

Text DownloadAddresses::RunningValue(std::int64_t value) const
{
    if (settings_.letters)
        return NumberToLetters(value);
    std::string digits = std::to_string(value);
    if (settings_.zeroPad && static_cast<int>(digits.size()) < width_)
        digits.insert(0, static_cast<std::size_t>(width_) - digits.size(), '0');
    return Text::FromBytes(std::move(digits));
}

Text DownloadAddresses::At(std::int64_t i) const
{
    if (settings_.fixedList)
        return lines_[static_cast<std::size_t>(i)];
    // Between start and end, so it fits; computed unsigned, where wrapping is defined.
    const auto value =
        static_cast<std::int64_t>(static_cast<std::uint64_t>(settings_.start) +
                                  static_cast<std::uint64_t>(i) * static_cast<std::uint64_t>(step_));
    const Text running = RunningValue(value);
    Text address;
    const std::string& pattern = settings_.addresses.bytes();
    // "*" is ASCII and never a trail byte of a GB18030 character.
    for (char c : pattern) {
        if (c == '*')
            address += running;
        else
            address += c;
    }
    return TrimmedLine(address.view());
}

Text DownloadFileName(const Text& address)
{
    const auto slash = address.rfind('/');
    const Text name = slash == Text::npos ? address : address.substr(slash + 1);
    if (name.empty() || name == Text(".") || name == Text(".."))
        return Text();
    if (std::any_of(name.view().begin(), name.view().end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return Text();
    return name;
}
