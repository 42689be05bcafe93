// The ini text of the configuration store: every section and key it lists is read in each typed
// form, then written, renamed and deleted, so that the searches run over edited text too.
#include "FuzzKit.h"
#include "core/config/ConfigStore.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    ConfigStore store;
    store.SetWholeText(Text::FromBytes(std::string(fuzz::Bytes(data, size))));
    std::vector<Text> sections;
    store.ListSections(sections);
    std::size_t visited = 0;
    for (const Text& section : sections) {
        if (++visited > 8)
            break;
        std::vector<Text> keys;
        store.SetSection(section);
        store.ListKeys(keys);
        for (std::size_t k = 0; k < keys.size() && k < 8; ++k) {
            (void)store.GetText(keys[k]);
            (void)store.GetNumber(keys[k]);
            (void)store.GetDateTime(keys[k]);
            (void)store.GetBool(keys[k]);
            (void)store.ReadBytes(keys[k]);
        }
        if (!keys.empty()) {
            store.WriteValue(section, keys.front(), Text("new\r\nvalue"));
            store.RenameKey(section, keys.back(), Text("renamed"));
            store.Delete(section, keys.front());
        }
        std::vector<Text> holders;
        store.ListSectionsWithKey(Text("renamed"), holders);
        store.RenameSection(section, section + Text("x"));
    }
    store.WriteValue("新节"_t, "键"_t, "值"_t);
    store.Delete("新节"_t, Text());
    (void)store.GetWholeText();
    return 0;
}
