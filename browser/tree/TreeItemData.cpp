#include "browser/tree/TreeItemData.h"

#include "core/regex/ScriptRegex.h"
#include "core/text/TextSearch.h"

#include <algorithm>
#include <optional>

namespace {

constexpr size_t kBlockSize = 20;
constexpr size_t kImageAt = 0;
constexpr size_t kSelectedImageAt = 4;
constexpr size_t kValueAt = 8;
constexpr size_t kFlagsAt = 12;
constexpr size_t kStateAt = 15;
constexpr size_t kLevelAt = 16;

int32_t ReadInt32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<int32_t>(v);
}

void AppendInt32(std::string& bytes, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Where one record lies in the data.
struct RecordPlace {
    size_t captionStart;
    size_t captionEnd;  // the 0 byte
    size_t block;
};

// The caption test of the two text searches; a regex is made once per search.
class CaptionMatcher {
public:
    explicit CaptionMatcher(const TreeItemData::TextMatch& match) : match_(match)
    {
        if (match.regex) {
            const Text pattern = match.wildcard ? ScriptRegex::WildcardToPattern(match.text) : match.text;
            regex_.emplace();
            if (!regex_->Create(pattern, {.ignoreCase = match.ignoreCase, .global = false}))
                regex_.reset();
        }
    }

    bool Matches(const Text& caption)
    {
        if (match_.regex) {
            if (!regex_ || regex_->Execute(caption) != 1)
                return false;
            return !match_.whole || regex_->MatchText(1) == caption;
        }
        if (match_.whole)
            return match_.ignoreCase ? EqualsIgnoringCase(caption.view(), match_.text.view())
                                     : caption == match_.text;
        return text_search::FindAtBoundary(caption.view(), match_.text.view(), 0, match_.ignoreCase) !=
               Text::npos;
    }

private:
    const TreeItemData::TextMatch& match_;
    std::optional<ScriptRegex> regex_;
};

}  // namespace

template <typename Visit>
void TreeItemData::ForEachRecord(Visit visit) const
{
    size_t at = 0;
    int number = 0;
    while (at < blob_.size()) {
        const size_t zero = blob_.find('\0', at);
        if (zero == std::string::npos || zero + 1 + kBlockSize > blob_.size())
            return;
        if (!visit(number, RecordPlace{at, zero, zero + 1}))
            return;
        at = zero + 1 + kBlockSize;
        ++number;
    }
}

void TreeItemData::Clear()
{
    blob_.clear();
    lastItemNumber_ = -1;
}

void TreeItemData::Load(std::string bytes)
{
    blob_ = std::move(bytes);
}

std::vector<TreeItemData::Record> TreeItemData::Records() const
{
    std::vector<Record> records;
    ForEachRecord([&](int, const RecordPlace& p) {
        Record r;
        r.caption = Text::FromBytes(blob_.substr(p.captionStart, p.captionEnd - p.captionStart));
        r.image = ReadInt32(blob_, p.block + kImageAt);
        r.selectedImage = ReadInt32(blob_, p.block + kSelectedImageAt);
        r.value = ReadInt32(blob_, p.block + kValueAt);
        r.flags = static_cast<uint8_t>(blob_[p.block + kFlagsAt]);
        r.stateByte = static_cast<uint8_t>(blob_[p.block + kStateAt]);
        r.level = ReadInt32(blob_, p.block + kLevelAt);
        records.push_back(std::move(r));
        return true;
    });
    return records;
}

int TreeItemData::FindNextItemByText(int start, const TextMatch& match, Text* caption, int* level,
                                     int wantedLevel, const bool* stop) const
{
    CaptionMatcher matcher(match);
    int remembered = -1;
    Text rememberedCaption;
    int result = -1;
    bool matched = false;
    Text found;
    ForEachRecord([&](int number, const RecordPlace& p) {
        if (stop && *stop)
            return false;
        if (number <= start)
            return true;
        Text current = Text::FromBytes(blob_.data() + p.captionStart, p.captionEnd - p.captionStart);
        const int recordLevel = ReadInt32(blob_, p.block + kLevelAt);
        if (level)
            *level = recordLevel;
        if (wantedLevel > 0 && recordLevel == wantedLevel) {
            remembered = number;
            rememberedCaption = current;
        }
        if (!matcher.Matches(current))
            return true;
        matched = true;
        if (wantedLevel > 0) {
            found = rememberedCaption;
            if (level)
                *level = wantedLevel;
            result = remembered;
        } else {
            found = std::move(current);
            result = number;
        }
        return false;
    });
    if (caption)
        *caption = matched ? found : Text();
    return result;
}

int TreeItemData::FindPreviousItemByText(int limit, const TextMatch& match, Text* caption,
                                         const bool* stop) const
{
    std::vector<Text> captions;
    ForEachRecord([&](int, const RecordPlace& p) {
        if (stop && *stop)
            return false;
        captions.push_back(Text::FromBytes(blob_.data() + p.captionStart, p.captionEnd - p.captionStart));
        return true;
    });
    const int count = static_cast<int>(captions.size());
    if (limit < 0 || limit > count)
        limit = count;
    CaptionMatcher matcher(match);
    for (int i = limit - 1; i >= 0; --i) {
        if (caption)
            *caption = captions[i];
        if (matcher.Matches(captions[i]))
            return i;
    }
    return -1;
}

int TreeItemData::FindItemsByStateByte(std::vector<int>& numbers, bool unticked,
                                       std::vector<int32_t>* values) const
{
    numbers.clear();
    if (values)
        values->clear();
    const unsigned char wanted = unticked ? 16 : 32;
    ForEachRecord([&](int number, const RecordPlace& p) {
        if (static_cast<unsigned char>(blob_[p.block + kStateAt]) == wanted) {
            numbers.push_back(number);
            if (values)
                values->push_back(ReadInt32(blob_, p.block + kValueAt));
        }
        return true;
    });
    return static_cast<int>(numbers.size());
}

void TreeItemData::SetStateBytes(bool unticked, const std::vector<int32_t>* values, const int32_t* greyImage,
                                 bool toggle)
{
    std::vector<size_t> stateOffsets;
    ForEachRecord([&](int, const RecordPlace& p) {
        stateOffsets.push_back(p.block);
        return true;
    });
    for (const size_t block : stateOffsets) {
        bool s = unticked;
        if (values &&
            std::find(values->begin(), values->end(), ReadInt32(blob_, block + kValueAt)) == values->end())
            s = !unticked;
        if (toggle)
            s = static_cast<unsigned char>(blob_[block + kStateAt]) != 16;
        char state = s ? 16 : 32;
        if (greyImage && ReadInt32(blob_, block + kImageAt) == *greyImage)
            state = 48;
        blob_[block + kStateAt] = state;
    }
}

int TreeItemData::FindExpandedItems(std::vector<int>& numbers) const
{
    numbers.clear();
    ForEachRecord([&](int number, const RecordPlace& p) {
        if (blob_[p.block + kFlagsAt] & 2)
            numbers.push_back(number);
        return true;
    });
    return static_cast<int>(numbers.size());
}

int TreeItemData::FindItemsAtLevel(std::vector<int>& numbers, int32_t level, int parent, int stop) const
{
    numbers.clear();
    int32_t parentLevel = 0;
    bool skipping = parent >= 0;
    ForEachRecord([&](int number, const RecordPlace& p) {
        const int32_t recordLevel = ReadInt32(blob_, p.block + kLevelAt);
        if (skipping) {
            if (number == parent) {
                parentLevel = recordLevel;
                skipping = false;
            }
            return true;
        }
        if (recordLevel == level) {
            if (stop >= 0 && number > stop)
                return false;
            numbers.push_back(number);
            return true;
        }
        return !(parentLevel > 0 && recordLevel <= parentLevel);
    });
    return static_cast<int>(numbers.size());
}

namespace {

template <typename Blob, typename Each>
void CollectWhere(const Blob& data, std::vector<int>& numbers, Each test)
{
    numbers.clear();
    const auto records = data.Records();
    for (size_t i = 0; i < records.size(); ++i)
        if (test(records[i]))
            numbers.push_back(static_cast<int>(i));
}

}  // namespace

int TreeItemData::FindItemsByImage(std::vector<int>& numbers, int32_t image) const
{
    CollectWhere(*this, numbers, [&](const Record& r) { return r.image == image; });
    return static_cast<int>(numbers.size());
}

int TreeItemData::FindItemsBySelectedImage(std::vector<int>& numbers, int32_t image) const
{
    CollectWhere(*this, numbers, [&](const Record& r) { return r.selectedImage == image; });
    return static_cast<int>(numbers.size());
}

int TreeItemData::FindItemsByValue(std::vector<int>& numbers, int32_t value) const
{
    CollectWhere(*this, numbers, [&](const Record& r) { return r.value == value; });
    return static_cast<int>(numbers.size());
}

int TreeItemData::ListItemValues(std::vector<int32_t>& values) const
{
    values.clear();
    for (const Record& r : Records())
        values.push_back(r.value);
    return static_cast<int>(values.size());
}

int TreeItemData::ListCaptions(std::vector<Text>& captions) const
{
    captions.clear();
    for (Record& r : Records())
        captions.push_back(std::move(r.caption));
    return static_cast<int>(captions.size());
}

int TreeItemData::MakeItemBlock(const Text& caption, int32_t image, int32_t selectedImage, int32_t value,
                                int32_t flags, int32_t stateKind, int32_t level)
{
    if (stateKind < 0 || stateKind > 3)
        stateKind = 3;
    if (level < 1)
        level = 1;
    blob_ += caption.bytes();
    blob_ += '\0';
    AppendInt32(blob_, image);
    AppendInt32(blob_, selectedImage);
    AppendInt32(blob_, value);
    blob_ += static_cast<char>(flags & 0xFF);
    blob_ += '\0';
    blob_ += '\0';
    blob_ += static_cast<char>(16 * (stateKind + 1));
    AppendInt32(blob_, level);
    return ++lastItemNumber_;
}

void TreeItemData::AppendRecord(const Record& record)
{
    blob_ += record.caption.bytes();
    blob_ += '\0';
    AppendInt32(blob_, record.image);
    AppendInt32(blob_, record.selectedImage);
    AppendInt32(blob_, record.value);
    blob_ += static_cast<char>(record.flags);
    blob_ += '\0';
    blob_ += '\0';
    blob_ += static_cast<char>(record.stateByte);
    AppendInt32(blob_, record.level);
}

int TreeItemData::FindItemByPath(const Text& path) const
{
    std::vector<Text> parts;
    if (!path.empty()) {
        size_t from = 0;
        while (true) {
            const size_t sep = path.bytes().find('\\', from);
            Text part = path.substr(from, sep == std::string::npos ? std::string::npos : sep - from);
            part = ReplaceText(ReplaceText(part, Text("%5C"), Text("\\")), Text("%5c"), Text("\\"));
            parts.push_back(std::move(part));
            if (sep == std::string::npos)
                break;
            from = sep + 1;
        }
    }
    if (parts.empty())
        return -1;
    size_t depth = 1;
    int result = -1;
    ForEachRecord([&](int number, const RecordPlace& p) {
        const int32_t level = ReadInt32(blob_, p.block + kLevelAt);
        if (level < static_cast<int32_t>(depth))
            return false;
        if (level != static_cast<int32_t>(depth))
            return true;
        const bool step =
            depth == 1 || std::string_view(blob_.data() + p.captionStart, p.captionEnd - p.captionStart) ==
                              parts[depth - 1].view();
        if (!step)
            return true;
        result = number;
        ++depth;
        return depth <= parts.size();
    });
    return result;
}
