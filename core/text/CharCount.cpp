#include "core/text/CharCount.h"

#include <string_view>

namespace {

constexpr unsigned char kCr = 0x0D;
constexpr unsigned char kLf = 0x0A;

// Walks the bytes of a text in order and applies the counting rule one byte at a time.
class CharWalker {
public:
    CharWalker(std::string_view bytes, int mode) : bytes_(bytes), mode_(mode == 0 || mode == 2 ? mode : 1) {}

    // A CR or LF in mode 0 is skipped: it is neither counted nor tested as a start or end.
    bool Skipped(size_t i) const { return mode_ == 0 && IsBreak(At(i)); }

    // Processes byte i and returns what it adds to the count (0 or 1).
    int Step(size_t i)
    {
        const unsigned char c = At(i);
        if (!IsBreak(c)) {
            if (c >= 0x80)
                return FlipHalf();
            halfPending_ = false;
            return 1;
        }
        if (mode_ == 0)
            return 0;
        if (mode_ == 2)
            return 1;
        const bool pairedCr = c == kCr && i + 1 < bytes_.size() && At(i + 1) == kLf;
        const bool pairedLf = c == kLf && ((i > 0 && At(i - 1) == kCr) || halfPending_);
        if (pairedCr || pairedLf)
            return FlipHalf();
        halfPending_ = false;
        return 1;
    }

private:
    static bool IsBreak(unsigned char c) { return c == kCr || c == kLf; }
    unsigned char At(size_t i) const { return static_cast<unsigned char>(bytes_[i]); }
    int FlipHalf()
    {
        const int added = halfPending_ ? 1 : 0;
        halfPending_ = !halfPending_;
        return added;
    }

    std::string_view bytes_;
    int mode_;
    bool halfPending_ = false;
};

// The byte where character `first` (>= 1) starts, or npos when the text has fewer characters.
size_t StartOfCharacter(std::string_view bytes, int64_t first, int mode)
{
    CharWalker walker(bytes, mode);
    int64_t counted = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (!walker.Skipped(i) && counted + 1 == first)
            return i;
        counted += walker.Step(i);
    }
    return std::string_view::npos;
}

}  // namespace

int64_t CountTextCharacters(const Text& text, int lineBreakMode)
{
    CharWalker walker(text.view(), lineBreakMode);
    int64_t counted = 0;
    for (size_t i = 0; i < text.size(); ++i)
        counted += walker.Step(i);
    return counted;
}

Text MidTextByCharacters(const Text& text, int64_t first, int64_t count, int lineBreakMode)
{
    if (count <= 0)
        return {};
    if (first < 1)
        first = 1;
    const std::string_view bytes = text.view();
    const size_t start = StartOfCharacter(bytes, first, lineBreakMode);
    if (start == std::string_view::npos)
        return {};
    // Replay the walk up to the start so that the counting state there is exact.
    CharWalker walker(bytes, lineBreakMode);
    for (size_t i = 0; i < start; ++i)
        walker.Step(i);
    int64_t since = 0;
    for (size_t i = start; i < bytes.size(); ++i) {
        const bool skipped = walker.Skipped(i);
        since += walker.Step(i);
        if (!skipped && since >= count)
            return text.substr(start, i + 1 - start);
    }
    return text.substr(start);
}

Text TextLeftChars(const Text& text, int64_t count, int lineBreakMode)
{
    if (count < 0)
        count += CountTextCharacters(text, lineBreakMode);
    if (count <= 0)
        return {};
    CharWalker walker(text.view(), lineBreakMode);
    int64_t counted = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool skipped = walker.Skipped(i);
        counted += walker.Step(i);
        if (!skipped && counted == count)
            return text.substr(0, i + 1);
    }
    return text;
}

// Character boundaries can only be found walking forward: a GBK trail byte may be below 0x80
// (說 is D5 66), so pairing high bytes from the end would cut such a character in half.
Text TextRightChars(const Text& text, int64_t count, int lineBreakMode)
{
    const int64_t total = CountTextCharacters(text, lineBreakMode);
    if (count < 0)
        count += total;
    if (count <= 0)
        return {};
    if (count >= total)
        return text;
    const size_t start = StartOfCharacter(text.view(), total - count + 1, lineBreakMode);
    return start == std::string_view::npos ? Text() : text.substr(start);
}

std::vector<Text> SplitIntoCharacters(const Text& text, int lineBreakMode)
{
    std::vector<Text> characters;
    CharWalker walker(text.view(), lineBreakMode);
    size_t start = std::string_view::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool skipped = walker.Skipped(i);
        if (!skipped && start == std::string_view::npos)
            start = i;
        if (walker.Step(i) > 0 && !skipped) {
            characters.push_back(text.substr(start, i + 1 - start));
            start = std::string_view::npos;
        }
    }
    return characters;
}

int64_t ClampToLimit(int64_t value, int64_t limit)
{
    return limit != 0 && limit < value ? limit : value;
}
