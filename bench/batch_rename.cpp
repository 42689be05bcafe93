// Times an executed rename run over 10,000 files and the undo of that run, on a real folder.
//
//     bench_batch_rename [count]

#include "batch/run/MemoryFileList.h"
#include "batch/run/RunBatch.h"
#include "batch/undo/UndoEngine.h"
#include "core/TaskRunState.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    std::string pattern = (fs::temp_directory_path() / "zbbench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    const fs::path dir = pattern;
    MemoryFileList list;
    for (int i = 0; i < count; ++i) {
        const std::string name = "file" + std::to_string(i) + ".txt";
        std::ofstream(dir / name) << i;
        list.AddRow(Text::FromFsName(dir.string()), Text::FromFsName(name));
    }
    gTaskRunState.taskIdle = true;

    BatchServices services;
    BatchRequest request;
    request.settings = CommonRenameSettings{.changeExtension = true, .newExtension = Text("md")};
    auto start = std::chrono::steady_clock::now();
    RunBatch(services, request, list, false, false);
    const double executeSeconds = SecondsSince(start);
    const bool renamed =
        fs::exists(dir / "file0.md") && services.History().Size() == 1 &&
        services.History().Entry(1).EntriesOf<RenameUndoEntry>().size() == static_cast<size_t>(count);

    MemoryFileList undoList;
    start = std::chrono::steady_clock::now();
    UndoBatchRun(services, 0, undoList);
    const double undoSeconds = SecondsSince(start);
    const bool restored = fs::exists(dir / "file0.txt") && undoList.RowCount() == count;

    std::printf("%d renames: execute %.3f s, undo %.3f s%s\n", count, executeSeconds, undoSeconds,
                renamed && restored ? "" : " (INCOMPLETE)");
    fs::remove_all(dir);
    return renamed && restored ? 0 : 1;
}
