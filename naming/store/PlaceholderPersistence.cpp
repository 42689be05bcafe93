#include "naming/store/PlaceholderPersistence.h"

#include "core/config/ConfigStore.h"
#include "core/text/TextSearch.h"
#include "core/text/TextSplit.h"

namespace {

const Text kItemSeparator("|*|");
const Text kRowSeparator("|nr|");

}  // namespace

void LoadPlaceholderRows(PlaceholderStore& store, ConfigStore& config, int slot)
{
    const RootPlaceholder& root = RootOf(slot);
    const Text storedDefault =
        root.hasDefault ? ReplaceText(root.defaultText, Text(","), kItemSeparator) : Text();
    const Text value = config.GetText(root.name, storedDefault);

    std::vector<Text> rows;
    SplitToPaddedArray(rows, value, kRowSeparator, 1);
    std::vector<PlaceholderDefinition> definitions;
    for (const Text& row : rows) {
        PlaceholderDefinition items;
        SplitToPaddedArray(items, row, kItemSeparator, root.parameterCount + 1);
        if (definitions.empty())
            items[0] = root.name;
        definitions.push_back(std::move(items));
    }
    store.ReplaceSlot(slot, std::move(definitions));
}

void SavePlaceholderRows(const PlaceholderStore& store, ConfigStore& config, int slot)
{
    const std::vector<PlaceholderDefinition> definitions = store.Definitions(slot);
    if (definitions.empty())
        return;
    const size_t itemCount = definitions.front().size();
    Text value;
    bool firstRow = true;
    for (const PlaceholderDefinition& definition : definitions) {
        if (DefinitionItem(definition, 0).empty())
            continue;
        if (!firstRow)
            value += kRowSeparator;
        firstRow = false;
        for (size_t k = 0; k < itemCount; ++k) {
            if (k > 0)
                value += kItemSeparator;
            value += DefinitionItem(definition, k);
        }
    }
    config.SetText(DefinitionItem(definitions.front(), 0), value);
}

void PersistPlaceholderStore(PlaceholderStore& store, ConfigStore& config, int flag)
{
    config.SetSection("元符"_t);
    for (int slot : PersistOrder()) {
        if (flag == 0)
            LoadPlaceholderRows(store, config, slot);
        else if (flag == 1)
            SavePlaceholderRows(store, config, slot);
    }
}
