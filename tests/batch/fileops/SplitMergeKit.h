#pragma once
// Requests of the columns 分割 and 合并 and looks at the folders they leave, for their tests.

#include "batch/fileops/SplitMergeSettings.h"
#include "batch/run/RunBatch.h"
#include "support/BatchTestKit.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace splitmergetest {

namespace fs = std::filesystem;
using batchtest::P;

inline BatchRequest SplitRequest(SplitMethod method, long long count, const fs::path& pattern,
                                 bool deleteSource = false, const Text& marker = Text())
{
    BatchRequest request;
    request.settings = SplitColumnSettings{.method = method,
                                           .count = count,
                                           .marker = marker,
                                           .pathTemplate = P(pattern),
                                           .deleteSource = deleteSource};
    return request;
}

inline BatchRequest MergeRequest(const fs::path& output, bool deleteSources = false, bool allInOne = true)
{
    BatchRequest request;
    request.settings =
        MergeColumnSettings{.pathTemplate = P(output), .deleteSources = deleteSources, .allInOne = allInOne};
    return request;
}

inline std::string Bytes(std::size_t n)
{
    std::string s;
    for (std::size_t i = 0; i < n; ++i)
        s += static_cast<char>('a' + i % 26);
    return s;
}

// The names in the folder, without the hidden items a run keeps aside for undo.
inline std::vector<std::string> Names(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (!entry.path().filename().string().starts_with(".zb-kept-"))
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// How many items the runs keep aside for undo in the folder.
inline std::size_t KeptCount(const fs::path& folder)
{
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().starts_with(".zb-kept-") ? 1 : 0;
    return count;
}

inline void RunOn(batchtest::RecordingHosts& hosts, const BatchRequest& request, const fs::path& folder,
                  const std::vector<std::string>& names, MemoryFileList& list)
{
    batchtest::AddRows(list, folder, names);
    RunBatch(hosts.services, request, list, BatchMode::Execute);
}

}  // namespace splitmergetest
