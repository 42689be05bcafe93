#pragma once
// NumberedSettings: a list of records in one ini section, as a count key and, for each entry i
// (from 1), the keys of one table with " i" after them:
//
//     [虚拟夹]
//     项目数=2
//     路径 1=/home/anna/音乐
//     名称 1=我的音乐
//     路径 2=...
//
// The entry keys are SettingsKeys (SettingsSection.h) and are read and written the same way. A
// load gives as many entries as the count says, each starting from `blank`, so a missing key
// keeps the blank record's value; a missing count gives no entry. A save writes the count, then
// each entry's keys in table order. Both leave the store's current section at this section.

#include "core/config/SettingsSection.h"

#include <string>

template <typename Record>
class NumberedSettings {
public:
    NumberedSettings(const char* utf8Section, const char* utf8CountKey,
                     std::initializer_list<SettingsKey<Record>> entryKeys)
        : section_(Text::FromUtf8(utf8Section)), countKey_(Text::FromUtf8(utf8CountKey)), keys_(entryKeys)
    {
    }

    const Text& Name() const { return section_; }

    // The entry keys' names, in table order, and the key of entry i (from 1) of one of them.
    std::vector<Text> KeyNames() const
    {
        std::vector<Text> names;
        for (const SettingsKey<Record>& key : keys_)
            names.push_back(key.key);
        return names;
    }
    static Text EntryKey(const Text& key, long long i) { return Numbered(key, i); }

    std::vector<Record> Load(ConfigStore& store, const Record& blank = Record()) const
    {
        store.SetSection(section_);
        const auto count = static_cast<long long>(store.GetNumber(countKey_, 0));
        std::vector<Record> entries;
        for (long long i = 1; i <= count; ++i) {
            Record entry = blank;
            for (const SettingsKey<Record>& key : keys_)
                settings_detail::KeyValue<Record>(store, section_, key, Numbered(key.key, i)).ReadInto(entry);
            entries.push_back(std::move(entry));
        }
        return entries;
    }

    void Save(ConfigStore& store, const std::vector<Record>& entries) const
    {
        store.SetSection(section_);
        store.SetNumber(countKey_, static_cast<double>(entries.size()));
        long long i = 0;
        for (const Record& entry : entries) {
            ++i;
            for (const SettingsKey<Record>& key : keys_)
                settings_detail::KeyValue<Record>(store, section_, key, Numbered(key.key, i))
                    .WriteFrom(entry);
        }
    }

private:
    static Text Numbered(const Text& key, long long i)
    {
        return key + Text(" ") + Text::FromBytes(std::to_string(i));
    }

    Text section_;
    Text countKey_;
    std::vector<SettingsKey<Record>> keys_;
};
