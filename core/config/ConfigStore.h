#pragma once
// ConfigStore: every setting of the program, kept in one ini text in memory and in the ini file
// on disk (GB18030, lines ending in CR LF, no final CR LF, no comments).
//
// The text in memory is the truth. Reads only search it; every change edits it and then the
// whole text replaces the file (ConfigFileMirror), so the file is always a complete earlier or
// current state of the text. A second instance that finds the ini locked keeps its changes in
// memory and says so once.
//
// Typical use: SetSection, then typed reads with a default and typed writes by key.
//
//     store.SetSection("主界面"_t);
//     const double width = store.GetNumber("宽度"_t, 800);
//     store.SetBool("置顶"_t, true);
//
// Threads: all normal use is on the UI thread; a recursive mutex guards every operation, so a
// worker reading a value never sees half an edit. Writes made while another write runs (by code
// that the running write calls, such as the event loop of a message box) are queued and run
// right after it, in call order.

#include "core/config/ConfigFileMirror.h"
#include "core/text/Text.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One queued change; its texts are copies taken when it was queued.
struct PendingConfigOperation {
    enum Type : int {
        kWriteValue = 0,     // section, key, value
        kDelete = 1,         // section, key (empty: the whole section)
        kRenameSection = 2,  // old name, new name
        kRenameKey = 3,      // section, old key, new key
    };
    int type = kWriteValue;
    std::vector<Text> texts;
};

class ConfigStore {
public:
    // Results of WriteValue, Delete, RenameSection and RenameKey.
    enum Result : int {
        kFailed = -1,
        kDone = 0,
        kNoSuchSection = 1,
        kNoSuchKey = 2,
        kQueued = 3,
    };

    ConfigStore();
    ~ConfigStore();
    ConfigStore(const ConfigStore&) = delete;
    ConfigStore& operator=(const ConfigStore&) = delete;

    // A memory-only copy with the text, the texts and the queue; it holds no file and no lock.
    std::unique_ptr<ConfigStore> Clone() const;

    // --- Opening and the whole text ---------------------------------------------------------

    // Mode 0: the ini is read, created empty when missing, locked and written on every change;
    // the result is whether this store can write it. Mode 1: memory only, the result is true.
    // A path given as text is one typed or shown: a folder named in GBK is found as it shows
    // (core/files/TypedPathBytes.h); OpenFsPath takes the path's real bytes.
    bool Open(const Text& path, int mode = 0);
    bool OpenFsPath(const std::string& fsPath, int mode = 0);
    bool Load(const Text& path, bool memoryOnly);
    // Reads the text again from the file last loaded.
    void Reload();
    // Releases the file and empties the text.
    void Close();
    // Writes the whole text to the loaded file, or to `path`. Refused (false) for the loaded
    // file while another instance holds it.
    bool WriteWhole();
    bool SaveToFile(const Text& path = Text());

    Text GetWholeText() const;
    void SetWholeText(const Text& text, bool append = false);
    int GetMode() const;
    Text GetPath() const;           // the path given to Open
    std::string GetFsPath() const;  // its bytes
    // Whether changes reach the ini file (mode 0 with the file held).
    bool HoldsFile() const;
    // Says at once (and only once) when changes of this run will not reach the ini file.
    void ReportIfChangesAreNotSaved();

    // --- Values by section and key ----------------------------------------------------------

    // Not immediate: queued, and run at once unless another operation is running (then kQueued).
    int WriteValue(const Text& section, const Text& key, const Text& value, bool immediate = false);
    Text ReadValue(const Text& section, const Text& key, const Text& defaultValue = Text(),
                   bool emptyAsDefault = false);
    // An empty key deletes the whole section.
    int Delete(const Text& section, const Text& key, bool immediate = false);
    int RenameSection(const Text& oldName, const Text& newName, bool immediate = false);
    int RenameKey(const Text& section, const Text& oldKey, const Text& newKey, bool immediate = false);
    // Runs the oldest queued change, then everything queued meanwhile; the first one's result.
    // -1 when the queue is empty, or when called from inside a running change (whose loop then
    // runs what was queued).
    int RunPendingOperation();

    // --- Typed values of the current section --------------------------------------------------
    // Setters return true when written now, false when queued behind a running write or failed.
    // Getters return the default only when the section or the key is missing.

    void SetSection(const Text& section);
    bool SetText(const Text& key, const Text& text);
    Text GetText(const Text& key, const Text& defaultText = Text());
    bool SetNumber(const Text& key, double number);
    double GetNumber(const Text& key, double defaultNumber = 0.0);
    bool SetBool(const Text& key, bool value);
    bool GetBool(const Text& key, bool defaultValue = false);          // true only for "真"
    bool GetBoolNotFalse(const Text& key, bool defaultValue = false);  // false only for "假"
    // Date-times are OLE automation dates (see StoredDateTime.h).
    bool SetDateTime(const Text& key, double oleDate);
    double GetDateTime(const Text& key, double defaultOleDate = 0.0);

    // Byte values: the file <ini folder>/inibin/<section>-<key>.ibn of the current section.
    bool WriteBytes(const Text& key, const std::string& bytes);
    std::string ReadBytes(const Text& key, const std::string& defaultBytes = std::string());

    // --- Listings (names and keys in text order; `out` is replaced) ---------------------------

    int ListSections(std::vector<Text>& out, const Text& mustContain = Text(),
                     const Text& mustNotContain = Text());
    int ListKeys(std::vector<Text>& out, const Text& keyMustContain = Text(),
                 const Text& keyMustNotContain = Text(), const Text& section = Text(),
                 const Text& sectionMustContain = Text(), const Text& sectionMustNotContain = Text());
    int ListSectionsWithKey(const Text& key, std::vector<Text>& out);
    int ListKeysWithValue(const Text& value, std::vector<Text>& out, const Text& section = Text());

    // The "[" of the first header line in [from, to) (0-based), or Text::npos.
    Text::size_type FindNextSectionHeader(Text::size_type from, Text::size_type to) const;

private:
    struct Located {
        bool found = false;
        Text::size_type headerEnd = Text::npos;  // the "]" of the section's header
    };
    struct KeyPlace {
        bool found = false;
        Text::size_type lineStart = Text::npos;  // the key's first byte
        Text::size_type valueStart = Text::npos;
        Text::size_type valueEnd = Text::npos;
    };

    int Enqueue(int type, std::vector<Text> texts);
    int RunOperation(const PendingConfigOperation& operation);
    int WriteValueNow(const Text& section, const Text& key, const Text& value);
    int DeleteNow(const Text& section, const Text& key);
    int RenameSectionNow(const Text& oldName, const Text& newName);
    int RenameKeyNow(const Text& section, const Text& oldKey, const Text& newKey);
    int ReportLostSection();

    Located LocateSection(const Text& section, Text::size_type searchStart);
    KeyPlace LocateKey(Text::size_type headerEnd, const Text& key) const;
    void ForgetSection();
    void TextChanged();

    bool OpenAt(const Text& path, const std::string& fsPath, int openMode);
    bool LoadAt(const Text& path, const std::string& fsPath, bool memoryOnly);

    std::string textBuffer;  // the whole ini text (GB18030 bytes)
    Text filePath;           // the path last given to Load
    std::string fsFilePath;  // its bytes
    bool queueBusy = false;  // an operation of the queue is running
    std::deque<PendingConfigOperation> pendingOps;
    Text cachedSection;  // the section that a lookup located last, and its header's "[" and "]"
    Text::size_type cachedSectionStart = Text::npos;
    Text::size_type cachedSectionEnd = Text::npos;
    bool cacheHit = false;
    Text iniPath;           // the path given to Open
    std::string fsIniPath;  // its bytes
    Text currentSection;
    int mode = 0;  // 0 the file is kept, 1 memory only

    config::ConfigFileMirror fileMirror;
    mutable std::recursive_mutex mutex;
};
