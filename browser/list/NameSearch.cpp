#include "browser/list/NameSearch.h"

#include "browser/list/WideFileFinder.h"
#include "core/RunState.h"
#include "core/services/Threads.h"
#include "platform/FsPath.h"

namespace {

// Files and folders alike, whatever attributes they carry: files first, then folders.
constexpr int kEntryMasks[] = {0, WideFileFinder::kDirectoryMask};

bool Stopped(const RunState& run)
{
    return !run.taskRunning;
}

}  // namespace

bool CollectSubfolders(const RunState& run, const std::string& folder, std::vector<std::string>& folders)
{
    std::vector<std::string> own;
    WideFileFinder finder;
    for (Text name = finder.FindFileIn(folder, Text("*"), WideFileFinder::kDirectoryMask); !name.empty();
         name = finder.FindNext(WideFileFinder::kDirectoryMask)) {
        own.push_back(JoinFsPath(folder, finder.CurrentEntry().name));
        ProcessPendingEvents();
        if (Stopped(run))
            return false;
    }
    folders.insert(folders.end(), own.begin(), own.end());
    for (const std::string& sub : own) {
        ProcessPendingEvents();
        if (!CollectSubfolders(run, sub, folders))
            return false;
    }
    return true;
}

Text SearchFoldersForNames(const RunState& run, const std::vector<Text>& names,
                           const std::vector<std::string>& folders, const NameSearchRange& range,
                           const std::function<void(const std::string&)>& add)
{
    Text notFound;
    for (const Text& name : names) {
        ProcessPendingEvents();
        if (Stopped(run))
            break;
        if (name.empty())
            continue;
        bool found = false;
        const Text pattern = range.prefix + name + range.suffix;
        for (const std::string& folder : folders) {
            for (int mask : kEntryMasks) {
                WideFileFinder finder;
                for (Text match = finder.FindFileIn(folder, pattern, mask); !match.empty() && !Stopped(run);
                     match = finder.FindNext(mask)) {
                    found = true;
                    add(JoinFsPath(folder, finder.CurrentEntry().name));
                    ProcessPendingEvents();
                }
            }
            if (Stopped(run))
                break;
        }
        if (!found)
            notFound += name + Text("\r\n");
    }
    return notFound;
}
