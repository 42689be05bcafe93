#pragma once
// The assistant's batch runs over files: the extraction writes one line per match in the copy
// format, the replacement writes the replaced text in the encoding the source was read in. Each
// source gives one output file of its name in a result folder beside the first source; sources
// are never changed. Runs on the calling thread; the callbacks let the window show progress,
// process events and ask to stop.

#include "tools/regex/RegexPieces.h"

#include <functional>
#include <string>
#include <vector>

struct BatchSettings {
    RegexRunOptions options;
    Text patterns;      // the extraction's expressions, or the replacement's match expressions
    Text replacements;  // the replacement expressions
    Text format;        // the copy format of the extraction ("#0" when empty)
    int encoding = 0;   // how sources are read: 0 detect, 1 GBK, 2 UTF-8, 3 UTF-16LE, 4 UTF-16BE
};

struct BatchCallbacks {
    std::function<void(int index, int count, const std::string& path)> fileStarted;  // index from 1
    std::function<void()> processEvents;
    std::function<bool()> stopRequested;
};

enum class BatchFailure { Unreadable, NotAFile, MatchLimit, Unwritable };

struct BatchFailedFile {
    std::string path;  // the source
    BatchFailure reason;
};

struct BatchOutcome {
    std::string outputFolder;             // empty when the list was empty
    int done = 0;                         // output files written
    std::vector<BatchFailedFile> failed;  // their outputs were not written
};

// "批量提取结果" and "批量替换结果".
Text ExtractResultFolderName();
Text ReplaceResultFolderName();

BatchOutcome RunBatchExtract(const std::vector<std::string>& sources, const BatchSettings& settings,
                             const BatchCallbacks& callbacks = {});
BatchOutcome RunBatchReplace(const std::vector<std::string>& sources, const BatchSettings& settings,
                             const BatchCallbacks& callbacks = {});
