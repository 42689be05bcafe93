// The store edited on one thread while another expands templates, as the placeholder manager
// (UI thread) and the automatic preview (worker) may do at the same time.
//
// Run it under ThreadSanitizer:
//     cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZB_TSAN=ON -DZB_BUILD_BENCH=OFF
//     cmake --build build/tsan --target test_naming_expand
//     build/tsan/tests/test_naming_expand --gtest_filter='ExpandWhileEditing.*'
// TSan reports any data race as a failure of the program.
#include "support/Concatenated.h"
#include "support/ExpandTestSupport.h"

#include <atomic>
#include <thread>

namespace {

using ExpandWhileEditing = ExpandTest;

TEST_F(ExpandWhileEditing, TenThousandRowsWhileDefinitionsComeAndGo)
{
    // Derived numberings that the editor adds, replaces and removes while the rows run.
    PlaceholderDefinition derived = store.Definition(root_slot::kNumbering, 0);
    derived[0] = Text("n2");
    store.AddDefinition(root_slot::kNumbering, derived);
    engine.ResetNumberingCounters();

    std::atomic<bool> done{false};
    std::thread editor([&] {
        int round = 0;
        while (!done.load()) {
            PlaceholderDefinition extra = derived;
            extra[0] = Text::FromBytes(Concatenated("x", std::to_string(round % 7)));
            store.AddDefinition(root_slot::kNumbering, extra);
            store.InsertDefinition(root_slot::kMainName, 1, {Text("m"), Text("2")});
            if (store.DefinitionCount(root_slot::kNumbering) > 6)
                store.RemoveDefinition(root_slot::kNumbering, 2);
            store.RemoveDefinition(root_slot::kMainName, 1);
            store.ReplaceDefinition(root_slot::kNameMd5, 0, {"名称Md5"_t, Text(), Text()});
            SetDelimiters(round % 2 ? ReferenceDelimiters{} : ReferenceDelimiters{Text("["), Text("]")});
            (void)store.Definitions(root_slot::kNumbering);
            ++round;
        }
    });

    std::thread worker([&] {
        for (int row = 1; row <= 10000; ++row) {
            const Text path = Text::FromBytes("/d/f" + std::to_string(row) + ".txt");
            const Text got = engine.ExpandPlaceholders("[主名]-[编号]-[n2]-[x3]-[m]"_t, path);
            // The root counter advances once per row whatever the editor does.
            char expected[16];
            std::snprintf(expected, sizeof expected, "%04d", row);
            ASSERT_EQ(got.bytes().substr(0, got.bytes().find('-', 1) + 5),
                      Concatenated("f", std::to_string(row), "-",
                                   std::string(expected).substr(std::string(expected).size() - 4)))
                << row;
        }
        done = true;
    });
    worker.join();
    done = true;
    editor.join();
    EXPECT_EQ(store.Definition(root_slot::kNumbering, 0)[16], Text("10001"));
}

}  // namespace
