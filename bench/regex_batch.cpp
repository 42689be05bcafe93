// The assistant's batch replacement over 10,000 small text files against `perl -pi -e` with the
// same expression. Perl rewrites the files in place; the batch writes each result into its
// result folder (a new file the first time, a rewrite of the existing one the second time).
//
//     bench_regex_batch [folder] [file count]

#include "tools/regex/BatchRun.h"

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// "f<n>.txt", built step by step (GCC 12 warns falsely about "f" + std::to_string(n)).
std::string FileName(int n)
{
    std::string name("f");
    name += std::to_string(n);
    name += ".txt";
    return name;
}

std::string SampleText(int n)
{
    std::string text;
    for (int line = 0; line < 20; ++line)
        text += "第" + std::to_string(n + line) + "行 order 20" + std::to_string(line * 37 + n % 97) +
                "-07-14 amount 1234.56 标记\r\n";
    return text;
}

void MakeFiles(const std::filesystem::path& folder, int count, std::vector<std::string>& paths)
{
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        const std::filesystem::path path = folder / FileName(i);
        std::ofstream(path, std::ios::binary) << SampleText(i);
        paths.push_back(path.string());
    }
}

// Runs perl -pi -e over the files, in chunks that fit a command line; false when perl failed.
bool RunPerl(const std::vector<std::string>& paths, const std::string& script)
{
    for (size_t first = 0; first < paths.size(); first += 1000) {
        std::vector<const char*> argv = {"perl", "-pi", "-e", script.c_str()};
        for (size_t i = first; i < paths.size() && i < first + 1000; ++i)
            argv.push_back(paths[i].c_str());
        argv.push_back(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::execvp("perl", const_cast<char* const*>(argv.data()));
            ::_exit(127);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return false;
    }
    return true;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path root = argc > 1
                                           ? std::filesystem::path(argv[1])
                                           : std::filesystem::temp_directory_path() / "zb-bench-regex-batch";
    const int count = argc > 2 ? std::atoi(argv[2]) : 10000;
    std::filesystem::remove_all(root);
    std::vector<std::string> perlFiles, batchFiles;
    MakeFiles(root / "perl", count, perlFiles);
    MakeFiles(root / "batch", count, batchFiles);

    auto start = std::chrono::steady_clock::now();
    if (!RunPerl(perlFiles, "s/(\\d)(\\d)/$2$1/g")) {
        std::fprintf(stderr, "perl could not run\n");
        return 1;
    }
    const double perlSeconds = SecondsSince(start);

    BatchSettings settings;
    settings.options.multiline = true;
    settings.options.replaceAll = true;
    settings.patterns = Text("(\\d)(\\d)");
    settings.replacements = Text("$2$1");
    start = std::chrono::steady_clock::now();
    const BatchOutcome first = RunBatchReplace(batchFiles, settings);
    const double newSeconds = SecondsSince(start);
    start = std::chrono::steady_clock::now();
    const BatchOutcome second = RunBatchReplace(batchFiles, settings);
    const double rewriteSeconds = SecondsSince(start);

    int differing = 0;
    for (int i = 0; i < count; ++i)
        if (ReadAll(first.outputFolder + "/" + FileName(i)) != ReadAll(perlFiles[static_cast<size_t>(i)]))
            ++differing;
    std::printf("files: %d (%zu bytes each)\n", count, SampleText(0).size());
    std::printf("perl -pi -e 's/(\\d)(\\d)/$2$1/g': %.3f s\n", perlSeconds);
    std::printf("batch replacement, new outputs:      %.3f s (%.2f x perl), %d written, %zu failed\n",
                newSeconds, newSeconds / perlSeconds, first.done, first.failed.size());
    std::printf("batch replacement, rewritten outputs: %.3f s (%.2f x perl), %d written, %zu failed\n",
                rewriteSeconds, rewriteSeconds / perlSeconds, second.done, second.failed.size());
    std::printf("outputs that differ from perl's: %d\n", differing);
    std::filesystem::remove_all(root);
    return differing == 0 ? 0 : 1;
}
