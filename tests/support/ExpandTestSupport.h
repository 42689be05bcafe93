#pragma once
// An engine over a store loaded with the default definitions, with its own folder memories.

#include "core/config/ConfigStore.h"
#include "naming/rules/RenameEngine.h"
#include "naming/store/PlaceholderPersistence.h"
#include "naming/store/ReferenceDelimiters.h"
#include "support/SourceTree.h"
#include "tags/TagEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A path as the list shows it.
inline Text P(const std::filesystem::path& path)
{
    return Text::FromFsName(path.string());
}

class ExpandTest : public ::testing::Test {
protected:
    ExpandTest() : engine(store, tags, std::make_shared<NumberingFolderMemories>())
    {
        ConfigStore empty;
        empty.Open(Text("unused.ini"), 1);
        PersistPlaceholderStore(store, empty, 0);
        SetDelimiters({});
    }
    ~ExpandTest() override { SetDelimiters({}); }

    // Replaces the root of a slot with p1.. given as texts (the rest empty).
    void SetRoot(int slot, std::vector<Text> parameters)
    {
        PlaceholderDefinition items(static_cast<size_t>(RootOf(slot).parameterCount + 1));
        items[0] = RootOf(slot).name;
        for (size_t k = 0; k < parameters.size(); ++k)
            items[k + 1] = parameters[k];
        store.ReplaceDefinition(slot, 0, items);
    }

    Text Expand(const Text& templateText, const Text& path)
    {
        return engine.ExpandPlaceholders(templateText, path);
    }

    static std::string FixturePath(const std::string& name)
    {
        return ::FixturePath(std::filesystem::path("naming") / name).string();
    }

    PlaceholderStore store;
    TagEngine tags;
    RenameEngine engine;
};
