// Renames that never replace, on a file system without RENAME_NOREPLACE: COUNT files and COUNT
// folders made in FOLDER are renamed one by one, first by the platform's rename (which makes the
// new name its own first and notes each step in the work-file journal), then back by a check that
// the name is free and a plain rename (which replaces what another program makes meanwhile), for
// comparison. FOLDER is a folder of such a file system (a bindfs mount); without one, STANDIN makes
// the platform answer as such a file system does (the back renames are then made on the real one
// all the same). Prints one line per way and kind, and the journal's size after the renames.
//
//     bench_rename_without_noreplace FOLDER [COUNT] [STANDIN]

#include "platform/FileOps.h"
#include "platform/RenameAt.h"
#include "platform/rewrite/journal/WorkFileJournal.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

std::string Name(const char* prefix, int i)
{
    std::string name = prefix;
    name += std::to_string(i);
    return name;
}

double Timed(int count, const std::function<bool(int)>& rename)
{
    const auto start = std::chrono::steady_clock::now();
    int failed = 0;
    for (int i = 0; i < count; ++i)
        failed += rename(i) ? 0 : 1;
    if (failed)
        std::fprintf(stderr, "%d renames failed\n", failed);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The check and plain rename that such a file system left before (replaces a name taken meanwhile).
bool CheckedRename(const std::string& from, const std::string& to)
{
    struct stat st {};
    return ::lstat(to.c_str(), &st) != 0 && std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_rename_without_noreplace FOLDER [COUNT] [STANDIN]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int count = argc > 2 ? std::atoi(argv[2]) : 100000;
    platform::SetNoReplaceStandIn(argc > 3);
    for (const bool folders : {false, true}) {
        const char* kind = folders ? "folders" : "files";
        for (int i = 0; i < count; ++i) {
            const std::string path = folder + "/" + Name("a", i);
            if (folders)
                std::filesystem::create_directory(path);
            else
                std::fclose(std::fopen(path.c_str(), "w"));
        }
        const double claimed = Timed(count, [&](int i) {
            return platform::RenameNoReplace(folder + "/" + Name("a", i), folder + "/" + Name("b", i)) == 0;
        });
        const double checked = Timed(count, [&](int i) {
            return CheckedRename(folder + "/" + Name("b", i), folder + "/" + Name("a", i));
        });
        std::printf("%s=%d platform_us=%.1f checked_rename_us=%.1f\n", kind, count, claimed * 1e6 / count,
                    checked * 1e6 / count);
        for (int i = 0; i < count; ++i)
            std::filesystem::remove(folder + "/" + Name("a", i));
    }
    const std::string journal = platform::WorkFileJournalFolder() + "/" + platform::ProcessTag();
    std::error_code error;
    std::printf("journal_bytes=%llu\n",
                static_cast<unsigned long long>(std::filesystem::file_size(journal, error)));
    return 0;
}
