// Damaged or strange ini files load what they can; no operation crashes or loops on them.
#include "ConfigTestSupport.h"
#include "support/Concatenated.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

// Runs every kind of operation against the text; returns the store for further checks.
void ExerciseAll(ConfigStore& store)
{
    std::vector<Text> names;
    store.ListSections(names);
    store.ListKeys(names);
    store.ListSectionsWithKey(Text("k"), names);
    store.ListKeysWithValue(Text("v"), names);
    store.ListKeysWithValue(Text(), names, Text("S"));
    store.ReadValue(Text("S"), Text("k"));
    store.ReadValue(Text("["), Text("="));
    store.WriteValue(Text("S"), Text("k"), Text("v"));
    EXPECT_EQ(store.ReadValue(Text("S"), Text("k")), Text("v"));
    store.WriteValue(Text("New"), Text("n"), Text("1"));
    EXPECT_EQ(store.ReadValue(Text("New"), Text("n")), Text("1"));
    store.RenameKey(Text("S"), Text("k"), Text("k2"));
    store.RenameSection(Text("S"), Text("S2"));
    store.Delete(Text("S2"), Text("k2"));
    store.Delete(Text("New"), Text());
    store.FindNextSectionHeader(0, Text::npos);
}

TEST(ConfigRobustness, DamagedTexts)
{
    using namespace std::string_literals;
    const std::string megabyteLine(1 << 20, 'x');
    const std::vector<std::string> texts = {
        "",
        "[",
        "]",
        "[S",
        "[S]",
        "\r\n\r\n\r\n",
        "\r",
        "\n[S]\n k=v\n",
        "[S]\r\nk=v\0w\r\n[T\0]\r\nx=1"s,
        "[S]\r\n" + megabyteLine + "\r\nk=v",
        "[" + megabyteLine,
        megabyteLine + "]\r\n[S]",
        "=\r\n==\r\n[]\r\n=v\r\n[[S]]\r\n[S]]\r\n[S]\r\n[S]\r\n",
        "\xff\xfe\x80\x81[S]\r\n\x81\x30k=\xa3\r\n[\xa3\xa1]",
        "[S]\r\nk=[S]\r\n[S]x\r\nk\r\n=\r\n[S]\r\r\n[T]\n\r[U]",
    };
    for (const std::string& text : texts) {
        ConfigStore store;
        store.SetWholeText(Text::FromBytes(text));
        ExerciseAll(store);
    }
}

TEST(ConfigRobustness, ManyBrokenHeaderLinesStayLinear)
{
    // Lines that start with "[" but are no header: each lookup walks them once.
    std::string text = "[S]\r\na=1";
    for (int i = 0; i < 100000; ++i)
        text += "\r\n[broken";
    text += "\r\nk=v";
    ConfigStore store;
    store.SetWholeText(Text::FromBytes(text));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(store.ReadValue(Text("S"), Text("k")), Text("v"));
    std::vector<Text> keys;
    EXPECT_EQ(store.ListKeys(keys, Text(), Text(), Text("S")), 2);
}

TEST(ConfigRobustness, RandomBytesAndRandomOperations)
{
    std::mt19937 random(20201221);
    const std::string alphabet("[]=\r\nab\xa3\xa1\0", 10);
    auto randomText = [&](int maxLength) {
        std::string s(std::uniform_int_distribution<int>(0, maxLength)(random), ' ');
        for (char& c : s)
            c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        return Text::FromBytes(s);
    };
    for (int round = 0; round < 300; ++round) {
        ConfigStore store;
        store.SetWholeText(randomText(200));
        for (int op = 0; op < 30; ++op) {
            const Text section = randomText(4), key = randomText(4), value = randomText(6);
            switch (std::uniform_int_distribution<int>(0, 5)(random)) {
                case 0:
                    store.WriteValue(section, key, value);
                    break;
                case 1:
                    store.ReadValue(section, key);
                    break;
                case 2:
                    store.Delete(section, key);
                    break;
                case 3:
                    store.RenameSection(section, key);
                    break;
                case 4:
                    store.RenameKey(section, key, value);
                    break;
                default: {
                    std::vector<Text> out;
                    store.ListSections(out);
                    store.ListKeys(out, Text(), Text(), section);
                    store.ListSectionsWithKey(key, out);
                    store.ListKeysWithValue(value, out, section);
                }
            }
        }
    }
}

TEST(ConfigRobustness, PlainNamesAlwaysReadBackWhatWasWritten)
{
    std::mt19937 random(7);
    ConfigStore store;
    std::map<std::pair<std::string, std::string>, std::string> model;
    for (int i = 0; i < 3000; ++i) {
        const std::string section =
            Concatenated("S", std::to_string(std::uniform_int_distribution<int>(0, 9)(random)));
        const std::string key =
            Concatenated("k", std::to_string(std::uniform_int_distribution<int>(0, 14)(random)));
        const std::string value = "v=[" + std::to_string(i) + "]";
        if (i % 10 == 9) {
            store.Delete(Text::FromBytes(section), Text::FromBytes(key));
            model.erase({section, key});
        } else {
            ASSERT_EQ(
                store.WriteValue(Text::FromBytes(section), Text::FromBytes(key), Text::FromBytes(value)), 0);
            model[{section, key}] = value;
        }
    }
    for (const auto& [name, value] : model)
        EXPECT_EQ(store.ReadValue(Text::FromBytes(name.first), Text::FromBytes(name.second)).bytes(), value);
    std::vector<Text> keys;
    EXPECT_EQ(store.ListKeys(keys), static_cast<int>(model.size()));
}

}  // namespace
