#include "core/text/CharCount.h"

#include "core/text/CharLength.h"

#include <algorithm>
#include <limits>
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

// Turns character positions into byte offsets: the one place where a cut by the count is placed.
// The count makes a four-byte character two characters, so a position may fall between its
// halves; such a cut moves to the character's end (CharStarts), for a start as for an end. Both
// sides of a cut then agree on where it is: the text to its left and the text to its right still
// make up the whole text, and neither holds half a character.
class CutFinder {
public:
    CutFinder(std::string_view bytes, int mode) : bytes_(bytes), walker_(bytes, mode), starts_(bytes) {}

    // The offset where character `first` (>= 1) starts, or npos when the text ends first. A CR or
    // LF skipped in mode 0 is never a start.
    size_t StartOf(int64_t first)
    {
        for (; at_ < bytes_.size(); Step()) {
            if (!walker_.Skipped(at_) && counted_ + 1 >= first && starts_.At(at_))
                return at_;
        }
        return std::string_view::npos;
    }

    // The offset just after character `last`, or the size when the text ends first; where the
    // walk stands when it is already past that character (a start moved past it).
    size_t EndAfter(int64_t last)
    {
        if (counted_ >= last)
            return at_;
        while (at_ < bytes_.size()) {
            const bool skipped = walker_.Skipped(at_);
            Step();
            if (!skipped && counted_ >= last && starts_.At(at_))
                return at_;
        }
        return bytes_.size();
    }

private:
    void Step() { counted_ += walker_.Step(at_++); }

    std::string_view bytes_;
    CharWalker walker_;
    CharStarts starts_;
    size_t at_ = 0;
    int64_t counted_ = 0;
};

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
    first = std::max<int64_t>(first, 1);
    CutFinder cut(text.view(), lineBreakMode);
    const size_t start = cut.StartOf(first);
    if (start == std::string_view::npos)
        return {};
    const int64_t last = count > std::numeric_limits<int64_t>::max() - first
                             ? std::numeric_limits<int64_t>::max()
                             : first - 1 + count;
    return text.substr(start, cut.EndAfter(last) - start);
}

Text TextLeftChars(const Text& text, int64_t count, int lineBreakMode)
{
    if (count < 0)
        count += CountTextCharacters(text, lineBreakMode);
    if (count <= 0)
        return {};
    return text.substr(0, CutFinder(text.view(), lineBreakMode).EndAfter(count));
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
    const size_t start = CutFinder(text.view(), lineBreakMode).StartOf(total - count + 1);
    return start == std::string_view::npos ? Text() : text.substr(start);
}

Text TextLeftBytes(const Text& text, int64_t count)
{
    if (count <= 0)
        return {};
    if (static_cast<uint64_t>(count) >= text.size())
        return text;
    return text.substr(0, CharBoundaryAtOrAfter(text.view(), static_cast<size_t>(count)));
}

Text TextRightBytes(const Text& text, int64_t count)
{
    if (count <= 0)
        return {};
    if (static_cast<uint64_t>(count) >= text.size())
        return text;
    return text.substr(CharBoundaryAtOrAfter(text.view(), text.size() - static_cast<size_t>(count)));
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

std::vector<Text> SplitIntoWholeCharacters(const Text& text, int lineBreakMode)
{
    std::vector<Text> characters;
    const int64_t total = CountTextCharacters(text, lineBreakMode);
    CutFinder cut(text.view(), lineBreakMode);
    for (int64_t k = 1; k <= total; ++k) {
        const size_t start = cut.StartOf(k);
        if (start == std::string_view::npos)
            break;
        const size_t end = cut.EndAfter(k);
        if (end > start)
            characters.push_back(text.substr(start, end - start));
    }
    return characters;
}

int64_t ClampToLimit(int64_t value, int64_t limit)
{
    return limit != 0 && limit < value ? limit : value;
}
