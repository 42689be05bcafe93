// Times the expansion of "[主名]-[编号]" for 100,000 names with the default placeholder store,
// as a preview of a large list does. Plain timing program: bench_placeholders_expand [rows]

#include "core/config/ConfigStore.h"
#include "naming/rules/RenameEngine.h"
#include "naming/store/PlaceholderPersistence.h"
#include "tags/TagEngine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    PlaceholderStore store;
    ConfigStore empty;
    empty.Open(Text("unused.ini"), 1);
    PersistPlaceholderStore(store, empty, 0);
    const TagEngine tags;
    RenameEngine engine(store, tags, std::make_shared<NumberingFolderMemories>());

    std::vector<Text> paths;
    paths.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i)
        paths.push_back(Text::FromBytes("/home/user/photos/IMG_" + std::to_string(i) + ".jpg"));

    const Text templateText = "[主名]-[编号]"_t;
    engine.ResetNumberingCounters();
    size_t totalBytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const Text& path : paths)
        totalBytes += engine.ExpandPlaceholders(templateText, path).size();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("expanded %d names in %.3f s (%.2f us per name, %zu bytes of output)\n", rows, seconds,
                seconds * 1e6 / rows, totalBytes);
    return 0;
}
