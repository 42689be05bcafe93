#pragma once
// The list filter: every item that enters the file list passes it first. A FilterState is built
// whole from a snapshot of the filter controls before each load (and each filtered selection)
// and never changes afterwards, so a loader can keep reading it while the next one is built.

#include "browser/list/ListOptions.h"
#include "core/regex/ScriptRegex.h"
#include "core/text/Text.h"

#include <memory>
#include <string>

// The tests of the extended filter window (engine 5), built elsewhere; read-only once built.
class ExtendedFilter {
public:
    virtual ~ExtendedFilter() = default;
    // `fsPath` is the item's real bytes; empty: those of `path` as the list shows it.
    virtual bool Evaluate(const Text& path, const Text& name, const std::string& fsPath) const = 0;
};

enum FilterEngine : int {
    kFilterNone = 0,
    kFilterPlain = 1,
    kFilterRawWildcard = 2,
    kFilterWildcard = 3,
    kFilterRegex = 4,
    kFilterExtended = 5,
};

struct FilterState {
    int mode = kFilterNone;
    Text enumPattern = Text("*");  // the finder's pattern inside each folder: "*" or the raw wildcard
    Text filterText;
    bool ignoreCase = false;
    bool wholeMatch = false;
    bool invert = false;
    ScriptRegex engine;                              // engines 3 and 4
    std::shared_ptr<const ExtendedFilter> extended;  // engine 5; every item passes without one

    // FilterMatchesName: whether an item with this name in this folder passes. The extended filter
    // reads the item on disk by `fsPath`, its real bytes (empty: found from the shown path).
    bool Matches(const Text& folder, const Text& name, const std::string& fsPath = std::string()) const;
};

// BuildFilterState: a new filter from the controls' snapshot. `ok` turns false only when the
// expression of engine 3 or 4 cannot be built; the message has then been shown, and the filter
// lets no name through (unless inverted).
std::shared_ptr<const FilterState> BuildFilterState(const FilterSettings& settings,
                                                    std::shared_ptr<const ExtendedFilter> extended, bool* ok);
