// The time a rewrite takes to put a whole new content into a file with two names (in place: the old
// bytes kept aside, the new ones written over them piece by piece where the file holds what the
// rewrite left, under a write lease where one can be had), and into a file with one name (a rename)
// for comparison. Each size is rewritten several times; prints the median of the whole rewrite
// (reading, the new file, the placement) and of the placement alone, per size.
//
//     bench_inplace_rewrite FOLDER [MiB...]      (default sizes: 1 10 100)

#include "platform/FileLease.h"
#include "platform/rewrite/SafeRewrite.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point gPlacementBegan;
double gPlacementMs = 0;

void TimePlacement(RewriteStep step)
{
    if (step == RewriteStep::NewFileWritten)
        gPlacementBegan = Clock::now();
    else if (step == RewriteStep::Placed)
        gPlacementMs = std::chrono::duration<double, std::milli>(Clock::now() - gPlacementBegan).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_inplace_rewrite FOLDER [MiB...]\n");
        return 2;
    }
    platform::IgnoreLeaseBreakSignal();
    const fs::path folder = argv[1];
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {1, 10, 100};
    SetRewriteStepHook(TimePlacement);
    for (const int mib : sizes) {
        std::string oldText, newText;
        for (int i = 0; oldText.size() < static_cast<std::size_t>(mib) << 20; ++i)
            oldText += "line " + std::to_string(i) + " old\r\n";
        newText = oldText;
        std::replace(newText.begin(), newText.end(), 'o', 'n');
        for (const bool twoNames : {true, false}) {
            const fs::path file = folder / "bench.txt";
            const fs::path second = folder / "bench-second-name.txt";
            std::vector<double> whole, placement;
            for (int round = 0; round < 7; ++round) {
                fs::remove(second);
                std::ofstream(file, std::ios::binary | std::ios::trunc) << (round % 2 ? newText : oldText);
                if (twoNames)
                    fs::create_hard_link(file, second);
                const Clock::time_point began = Clock::now();
                SafeRewrite rewrite(file.string());
                std::string read;
                if (!rewrite.ReadOriginal(read) || !rewrite.Append(round % 2 ? oldText : newText) ||
                    !rewrite.Commit()) {
                    std::fprintf(stderr, "rewrite failed: %d\n", rewrite.error());
                    return 1;
                }
                whole.push_back(std::chrono::duration<double, std::milli>(Clock::now() - began).count());
                placement.push_back(gPlacementMs);
            }
            fs::remove(second);
            fs::remove(file);
            std::printf("%4d MiB, %s: rewrite %.1f ms, placement %.1f ms\n", mib,
                        twoNames ? "two names (in place)" : "one name (rename)  ", Median(whole),
                        Median(placement));
        }
    }
    return 0;
}
