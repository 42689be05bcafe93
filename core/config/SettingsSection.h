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
// for 假); numbers as the store formats them (an int field is the stored number cut to an int);
// texts with their line breaks encoded. Load and Save leave the store's current section at this
// section. A section whose name is only known at run time (window placements) passes its name.

#include "core/config/ConfigStore.h"
#include "core/text/Text.h"

#include <initializer_list>
#include <variant>
#include <vector>

// How a bool key is read back.
enum class StoredBoolReading {
    kTrueOnly,  // true only for 真
    kNotFalse,  // false only for 假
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
    SettingsKey(const char* utf8Key, double Record::*field) : key(Text::FromUtf8(utf8Key)), member(field) {}
    SettingsKey(const char* utf8Key, Text Record::*field) : key(Text::FromUtf8(utf8Key)), member(field) {}

    Text key;
    Member member;
    StoredBoolReading boolReading = StoredBoolReading::kTrueOnly;
};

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
            std::visit([&](auto member) { ReadInto(store, entry, record.*member); }, entry.member);
    }

    void Save(ConfigStore& store, const Text& section, const Record& record) const
    {
        store.SetSection(section);
        for (const SettingsKey<Record>& entry : keys_)
            std::visit([&](auto member) { Write(store, entry.key, record.*member); }, entry.member);
    }

private:
    static void ReadInto(ConfigStore& store, const SettingsKey<Record>& entry, bool& value)
    {
        value = entry.boolReading == StoredBoolReading::kNotFalse ? store.GetBoolNotFalse(entry.key, value)
                                                                  : store.GetBool(entry.key, value);
    }
    static void ReadInto(ConfigStore& store, const SettingsKey<Record>& entry, int& value)
    {
        value = static_cast<int>(store.GetNumber(entry.key, value));
    }
    static void ReadInto(ConfigStore& store, const SettingsKey<Record>& entry, long long& value)
    {
        value = static_cast<long long>(store.GetNumber(entry.key, static_cast<double>(value)));
    }
    static void ReadInto(ConfigStore& store, const SettingsKey<Record>& entry, double& value)
    {
        value = store.GetNumber(entry.key, value);
    }
    static void ReadInto(ConfigStore& store, const SettingsKey<Record>& entry, Text& value)
    {
        value = store.GetText(entry.key, value);
    }

    static void Write(ConfigStore& store, const Text& key, bool value) { store.SetBool(key, value); }
    static void Write(ConfigStore& store, const Text& key, int value) { store.SetNumber(key, value); }
    static void Write(ConfigStore& store, const Text& key, long long value)
    {
        store.SetNumber(key, static_cast<double>(value));
    }
    static void Write(ConfigStore& store, const Text& key, double value) { store.SetNumber(key, value); }
    static void Write(ConfigStore& store, const Text& key, const Text& value) { store.SetText(key, value); }

    Text section_;
    std::vector<SettingsKey<Record>> keys_;
};
