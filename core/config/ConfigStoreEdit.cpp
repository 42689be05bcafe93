// Section and key lookup, the change operations and the write queue of the configuration store.
#include "core/config/ConfigStore.h"

#include "core/config/IniSyntax.h"
#include "core/services/Messages.h"

using Lock = std::lock_guard<std::recursive_mutex>;
using config::FindBytes;

namespace {

// How often a write appends the header of a section it still cannot find before it gives up.
constexpr int kMaxSectionAppends = 10;

}  // namespace

// --- Lookup ---------------------------------------------------------------------------------

ConfigStore::Located ConfigStore::LocateSection(const Text& section, Text::size_type searchStart)
{
    const std::string header = config::HeaderOf(section);
    for (Text::size_type from = searchStart;;) {
        // Consecutive operations on one section find its header without searching.
        if (cachedSection == section && cachedSectionStart != Text::npos && cachedSectionEnd != Text::npos) {
            cacheHit = true;
            return {true, cachedSectionEnd};
        }
        const Text::size_type start = FindBytes(textBuffer, header, from);
        cachedSection = section;
        cachedSectionStart = start;
        cachedSectionEnd = Text::npos;
        cacheHit = false;
        if (start == Text::npos)
            return {};
        if (!config::IsLineStart(textBuffer, start)) {
            from = start + 1;  // "[S]" inside a value is no header
            continue;
        }
        cachedSectionEnd = start + header.size() - 1;
        return {true, cachedSectionEnd};
    }
}

ConfigStore::KeyPlace ConfigStore::LocateKey(Text::size_type headerEnd, const Text& key) const
{
    // A key line belongs to the section when no header line lies between the header and it, so
    // the search ends where the next header line begins (before its CR LF).
    const std::string pattern = config::KeyLineStartOf(key);
    const Text::size_type nextHeader = config::FindNextSectionHeader(textBuffer, headerEnd + 1, Text::npos);
    const Text::size_type limit = nextHeader == Text::npos ? Text::npos : nextHeader - 2 + pattern.size() - 1;
    const Text::size_type hit = FindBytes(textBuffer, pattern, headerEnd, limit);
    if (hit == Text::npos)
        return {};
    KeyPlace place;
    place.found = true;
    place.lineStart = hit + 2;
    place.valueStart = hit + pattern.size();
    place.valueEnd = config::LineEnd(textBuffer, place.valueStart);
    return place;
}

// --- Reading --------------------------------------------------------------------------------

Text ConfigStore::ReadValue(const Text& section, const Text& key, const Text& defaultValue,
                            bool emptyAsDefault)
{
    Lock lock(mutex);
    const Located located = LocateSection(section, 0);
    if (!located.found)
        return defaultValue;
    const KeyPlace place = LocateKey(located.headerEnd, key);
    if (!place.found)
        return defaultValue;
    if (place.valueEnd == place.valueStart && emptyAsDefault)
        return defaultValue;
    return Text::FromBytes(textBuffer.substr(place.valueStart, place.valueEnd - place.valueStart));
}

// --- The queue ------------------------------------------------------------------------------

int ConfigStore::WriteValue(const Text& section, const Text& key, const Text& value, bool immediate)
{
    Lock lock(mutex);
    if (!immediate)
        return Enqueue(PendingConfigOperation::kWriteValue, {section, key, value});
    return WriteValueNow(section, key, value);
}

int ConfigStore::Delete(const Text& section, const Text& key, bool immediate)
{
    Lock lock(mutex);
    if (!immediate)
        return Enqueue(PendingConfigOperation::kDelete, {section, key});
    return DeleteNow(section, key);
}

int ConfigStore::RenameSection(const Text& oldName, const Text& newName, bool immediate)
{
    Lock lock(mutex);
    if (!immediate)
        return Enqueue(PendingConfigOperation::kRenameSection, {oldName, newName});
    return RenameSectionNow(oldName, newName);
}

int ConfigStore::RenameKey(const Text& section, const Text& oldKey, const Text& newKey, bool immediate)
{
    Lock lock(mutex);
    if (!immediate)
        return Enqueue(PendingConfigOperation::kRenameKey, {section, oldKey, newKey});
    return RenameKeyNow(section, oldKey, newKey);
}

int ConfigStore::Enqueue(int type, std::vector<Text> texts)
{
    pendingOps.push_back({type, std::move(texts)});
    // A change made while another runs (from code that the running one called) waits its turn.
    if (queueBusy)
        return kQueued;
    return RunPendingOperation();
}

int ConfigStore::RunPendingOperation()
{
    Lock lock(mutex);
    // Called again from inside a running operation: the running loop below runs the queue.
    if (pendingOps.empty() || queueBusy)
        return -1;
    int firstResult = 0;
    for (bool first = true; !pendingOps.empty(); first = false) {
        const PendingConfigOperation operation = pendingOps.front();
        queueBusy = true;
        int result = 0;
        try {
            result = RunOperation(operation);
        } catch (...) {
            pendingOps.pop_front();
            queueBusy = false;
            throw;
        }
        pendingOps.pop_front();
        queueBusy = false;
        if (first)
            firstResult = result;
    }
    return firstResult;
}

int ConfigStore::RunOperation(const PendingConfigOperation& operation)
{
    auto text = [&](std::size_t i) { return i < operation.texts.size() ? operation.texts[i] : Text(); };
    switch (operation.type) {
        case PendingConfigOperation::kWriteValue:
            return WriteValueNow(text(0), text(1), text(2));
        case PendingConfigOperation::kDelete:
            return DeleteNow(text(0), text(1));
        case PendingConfigOperation::kRenameSection:
            return RenameSectionNow(text(0), text(1));
        case PendingConfigOperation::kRenameKey:
            return RenameKeyNow(text(0), text(1), text(2));
        default:
            return 0;
    }
}

// --- Changes --------------------------------------------------------------------------------

int ConfigStore::WriteValueNow(const Text& section, const Text& key, const Text& value)
{
    int appends = 0;
    bool keyInserted = false;
    Text::size_type searchStart = 0;
    for (;;) {
        const Located located = LocateSection(section, searchStart);
        if (!located.found) {
            const Text::size_type oldEnd = textBuffer.size();
            if (!textBuffer.empty())
                textBuffer += config::kLineBreak;
            textBuffer += config::HeaderOf(section);
            if (++appends > kMaxSectionAppends) {
                TextChanged();
                return ReportLostSection();
            }
            searchStart = oldEnd;
            continue;
        }
        const KeyPlace place = LocateKey(located.headerEnd, key);
        if (place.found) {
            textBuffer.replace(place.valueStart, place.valueEnd - place.valueStart, value.bytes());
            TextChanged();
            return kDone;
        }
        // A key line that cannot be found right after it was inserted: the same dead end as a
        // section that cannot be found.
        if (keyInserted) {
            TextChanged();
            return ReportLostSection();
        }
        // New keys go after the section's last line: before the next line that starts with "[".
        Text::size_type insertAt = FindBytes(textBuffer, "\r\n[", located.headerEnd + 1);
        if (insertAt == Text::npos)
            insertAt = textBuffer.size();
        textBuffer.insert(insertAt, config::KeyLineStartOf(key));
        keyInserted = true;
    }
}

int ConfigStore::ReportLostSection()
{
    const Text wholeText = Text::FromBytes(textBuffer);
    ShowMessage("配置模块出现意外，可能导致无法正常保存！详情请咨询Zelk。"_t, kButtonsOk | kIconWarning);
    ShowMessage(wholeText, kButtonsOk);
    return kFailed;
}

int ConfigStore::DeleteNow(const Text& section, const Text& key)
{
    const Text::size_type start = config::FindHeaderAtLineStart(textBuffer, config::HeaderOf(section), 0);
    if (start == Text::npos)
        return kNoSuchSection;
    const Text::size_type nextHeader = config::FindNextSectionHeader(textBuffer, start, Text::npos);
    const Text::size_type sectionEnd = nextHeader == Text::npos ? textBuffer.size() : nextHeader;
    if (key.empty()) {
        // The header, its key lines and the CR LF before the next header; the CR LF before the
        // deleted header stays.
        textBuffer.erase(start, sectionEnd - start);
    } else {
        const Text::size_type hit = FindBytes(textBuffer, config::KeyLineStartOf(key), start);
        if (hit == Text::npos)
            return kNoSuchKey;
        const Text::size_type lineEnd = config::LineEnd(textBuffer, hit + 2);
        if (lineEnd > sectionEnd)
            return kNoSuchKey;
        textBuffer.erase(hit, lineEnd - hit);
    }
    ForgetSection();
    TextChanged();
    return kDone;
}

int ConfigStore::RenameSectionNow(const Text& oldName, const Text& newName)
{
    const Text::size_type start = config::FindHeaderAtLineStart(textBuffer, config::HeaderOf(oldName), 0);
    if (start == Text::npos)
        return kNoSuchSection;
    textBuffer.replace(start + 1, oldName.size(), newName.bytes());
    ForgetSection();
    TextChanged();
    return kDone;
}

int ConfigStore::RenameKeyNow(const Text& section, const Text& oldKey, const Text& newKey)
{
    const std::string header = config::HeaderOf(section);
    const Text::size_type start = config::FindHeaderAtLineStart(textBuffer, header, 0);
    if (start == Text::npos)
        return kNoSuchSection;
    const KeyPlace place = LocateKey(start + header.size() - 1, oldKey);
    if (!place.found)
        return kNoSuchKey;
    textBuffer.replace(place.lineStart, oldKey.size(), newKey.bytes());
    ForgetSection();
    TextChanged();
    return kDone;
}
