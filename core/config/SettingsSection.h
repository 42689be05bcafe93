#pragma once
// SettingsSection: one ini section read into and written from a plain record, by a table that
// names each key once, in the order the ini keeps them. The table is the section's only list of
// keys: the window or engine that owns the section fills the record (from its controls or its
// state) and saves it, or loads it and applies it.
//
//     struct ReaderSettings {
//         int fontSize = 12;
//         bool bold = false;
//     };
//     const SettingsSection<ReaderSettings> kReaderSection("文本阅读器", {
//         {"字号", &ReaderSettings::fontSize},
//         {"加粗", &ReaderSettings::bold},
//     });
//     ReaderSettings settings = FromControls();
//     kReaderSection.Load(store, settings);  // a missing key keeps the value the record had
//     kReaderSection.Save(store, settings);
//
// Keys are written in table order, so a new ini gets them in that order and an ini that holds
// them keeps its own. Bools are stored 真/假 and read as true only for 真 (kNotFalse: false only
// for 假); numbers as the store formats them (an int field is the stored number cut to an int;
// a double marked kDateTime is an OLE date stored as a date-time); texts with their line breaks
// encoded (kAsIs: exactly as they are; kOmittedWhenEmpty: an empty text writes no key). Load and
// Save leave the store's current section at this section. A section whose name is only known at
// run time (window placements) passes its name. Numbered lists of records use the same keys
// (NumberedSettings.h).

#include "core/config/ConfigStore.h"
#include "core/text/Text.h"

#include <initializer_list>
#include <utility>
#include <variant>
#include <vector>

// How a bool key is read back.
enum class StoredBoolReading {
    kTrueOnly,  // true only for 真
    kNotFalse,  // false only for 假
};

// How a text key is stored.
enum class StoredTextForm {
    kLineBreaksMarked,  // line breaks stored as the store's mark (the usual form)
    kAsIs,              // exactly as the text is
    kOmittedWhenEmpty,  // the usual form; an empty text writes no key
};

// How a double key is stored.
enum class StoredNumberForm {
    kNumber,
    kDateTime,  // an OLE date, stored as 2020年12月21日8时30分15秒
};

template <typename Record>
struct SettingsKey {
    using Member =
        std::variant<bool Record::*, int Record::*, long long Record::*, double Record::*, Text Record::*>;

    SettingsKey(const char* utf8Key, bool Record::*field,
                StoredBoolReading reading = StoredBoolReading::kTrueOnly)
        : key(Text::FromUtf8(utf8Key)), member(field), boolReading(reading)
    {
    }
    SettingsKey(const char* utf8Key, int Record::*field) : key(Text::FromUtf8(utf8Key)), member(field) {}
    SettingsKey(const char* utf8Key, long long Record::*field) : key(Text::FromUtf8(utf8Key)), member(field)
    {
    }
    SettingsKey(const char* utf8Key, double Record::*field, StoredNumberForm form = StoredNumberForm::kNumber)
        : key(Text::FromUtf8(utf8Key)), member(field), numberForm(form)
    {
    }
    SettingsKey(const char* utf8Key, Text Record::*field,
                StoredTextForm form = StoredTextForm::kLineBreaksMarked)
        : key(Text::FromUtf8(utf8Key)), member(field), textForm(form)
    {
    }

    Text key;
    Member member;
    StoredBoolReading boolReading = StoredBoolReading::kTrueOnly;
    StoredTextForm textForm = StoredTextForm::kLineBreaksMarked;
    StoredNumberForm numberForm = StoredNumberForm::kNumber;
};

namespace settings_detail {

// One key's value read into, or written from, its field; `key` is the entry's key, or that key
// with a number for a numbered list. The store's current section must be `section`.
template <typename Record>
class KeyValue {
public:
    KeyValue(ConfigStore& store, const Text& section, const SettingsKey<Record>& entry, Text key)
        : store_(store), section_(section), entry_(entry), key_(std::move(key))
    {
    }

    // Not inlined: where the record is a small local, GCC 12's optimiser otherwise warns about the
    // field types the record does not have, on paths that never run.
    [[gnu::noinline]] void ReadInto(Record& record) const
    {
        std::visit([&](auto member) { Read(record.*member); }, entry_.member);
    }
    [[gnu::noinline]] void WriteFrom(const Record& record) const
    {
        std::visit([&](auto member) { Write(record.*member); }, entry_.member);
    }

private:
    void Read(bool& value) const
    {
        value = entry_.boolReading == StoredBoolReading::kNotFalse ? store_.GetBoolNotFalse(key_, value)
                                                                   : store_.GetBool(key_, value);
    }
    void Read(int& value) const { value = static_cast<int>(store_.GetNumber(key_, value)); }
    void Read(long long& value) const
    {
        value = static_cast<long long>(store_.GetNumber(key_, static_cast<double>(value)));
    }
    void Read(double& value) const
    {
        value = entry_.numberForm == StoredNumberForm::kDateTime ? store_.GetDateTime(key_, value)
                                                                 : store_.GetNumber(key_, value);
    }
    void Read(Text& value) const
    {
        value = entry_.textForm == StoredTextForm::kAsIs ? store_.ReadValue(section_, key_, value)
                                                         : store_.GetText(key_, value);
    }

    void Write(bool value) const { store_.SetBool(key_, value); }
    void Write(int value) const { store_.SetNumber(key_, value); }
    void Write(long long value) const { store_.SetNumber(key_, static_cast<double>(value)); }
    void Write(double value) const
    {
        if (entry_.numberForm == StoredNumberForm::kDateTime)
            store_.SetDateTime(key_, value);
        else
            store_.SetNumber(key_, value);
    }
    void Write(const Text& value) const
    {
        if (entry_.textForm == StoredTextForm::kAsIs)
            store_.WriteValue(section_, key_, value);
        else if (entry_.textForm == StoredTextForm::kLineBreaksMarked || !value.empty())
            store_.SetText(key_, value);
    }

    ConfigStore& store_;
    const Text& section_;
    const SettingsKey<Record>& entry_;
    const Text key_;
};

}  // namespace settings_detail

template <typename Record>
class SettingsSection {
public:
    SettingsSection(const char* utf8Section, std::initializer_list<SettingsKey<Record>> keys)
        : section_(Text::FromUtf8(utf8Section)), keys_(keys)
    {
    }
    // For sections named at run time.
    SettingsSection(std::initializer_list<SettingsKey<Record>> keys) : keys_(keys) {}

    const Text& Name() const { return section_; }

    void Load(ConfigStore& store, Record& record) const { Load(store, section_, record); }
    void Save(ConfigStore& store, const Record& record) const { Save(store, section_, record); }

    void Load(ConfigStore& store, const Text& section, Record& record) const
    {
        store.SetSection(section);
        for (const SettingsKey<Record>& entry : keys_)
            settings_detail::KeyValue<Record>(store, section, entry, entry.key).ReadInto(record);
    }

    void Save(ConfigStore& store, const Text& section, const Record& record) const
    {
        store.SetSection(section);
        for (const SettingsKey<Record>& entry : keys_)
            settings_detail::KeyValue<Record>(store, section, entry, entry.key).WriteFrom(record);
    }

private:
    Text section_;
    std::vector<SettingsKey<Record>> keys_;
};
