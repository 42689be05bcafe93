#pragma once
// RenameEngine: turns one file-list row into a new name. It carries the rules of the name
// columns and the placeholder machinery that every column with a template uses.
//
// Use by a batch run (one run at a time per engine; the engine is not for concurrent use):
//
//     RenameEngine& engine = services.Engine();         // the program's one engine
//     engine.SetRunOptions({.placeholdersOn = on, .nameScope = scope});
//     if (on) engine.ResetNumberingCounters();          // before the first row
//     for each row:
//         RuleResult named = ApplyRule(engine, {path, folder, name, isFtp, isFolder}, settings);
//         Text text = engine.ExpandPlaceholders(templateText, path);
//     engine.ResetPhraseState();                        // after the run
//
// The placeholder store may be edited on the UI thread while an engine expands on a worker;
// every expansion works on a snapshot of the store (see PlaceholderStore.h).

#include "naming/expand/FolderMemory.h"
#include "naming/expand/PhraseRunState.h"
#include "naming/expand/RowPath.h"
#include "naming/expand/SongTags.h"
#include "naming/rules/NameColumnSettings.h"
#include "naming/store/PlaceholderStore.h"

#include <memory>
#include <optional>

#include <string_view>

struct ReferenceTable;
class TagReadAhead;

// The run-wide options a batch run copies from the function panel at its start.
struct RenameRunOptions {
    bool placeholdersOn = true;  // toolbar button 元符; off: templates are used as literal text
    int nameScope = 1;           // 1 main name, 2 extension, 3 whole name
};

// Name parts a caller of ExpandPlaceholders already knows; what is not given is derived from
// the path. mainName and extension are taken only when both are given.
struct KnownNameParts {
    std::optional<bool> isFtp;
    std::optional<Text> folder;
    std::optional<Text> parentName;
    std::optional<Text> fileName;
    std::optional<Text> mainName;
    std::optional<Text> extension;
    std::optional<bool> isFolder;
};

class TagEngine;

class RenameEngine {
public:
    // The store and the tag engine are the program's (BatchServices) or a test's; both outlive
    // the engine.
    RenameEngine(PlaceholderStore& store, const TagEngine& tags,
                 std::shared_ptr<NumberingFolderMemories> memories = ProgramFolderMemories());

    void SetRunOptions(const RenameRunOptions& options) { options_ = options; }
    const RenameRunOptions& RunOptions() const { return options_; }
    PlaceholderStore& Store() const { return store_; }
    const TagEngine& Tags() const { return tags_; }

    // --- Placeholders ---------------------------------------------------------------------------

    // The template with every reference to a definition of the store replaced by its value for
    // the item at `path` (a local path, or an "ftp:" path). With placeholders switched off, the
    // template itself.
    Text ExpandPlaceholders(const Text& templateText, const RowPath& path, const KnownNameParts& known = {});
    // Whether expanding the template may read anything of the item (its status, bytes or tags): not
    // where placeholders are off or it holds no reference, and its expansion is the template itself.
    bool ExpansionMayReadItem(const Text& templateText) const;

    // A template that names a path (归类's folder, the output of 分割 and 合并) expanded for the
    // item: "/" separated, the template's own "\" read as "/", and each value that names
    // something (a name part, a tag, text from the file) kept as one element (its "/" become
    // "／"; see naming/expand/PathTemplate.h). Nothing when a value makes an element "." or ".."
    // (a file named "..." as [主名]): the caller refuses the row.
    std::optional<Text> ExpandPathTemplate(const Text& templateText, const RowPath& path);

    // Sets every numbering counter to its start value; a run does this before its first row when
    // placeholders are switched on.
    void ResetNumberingCounters() { store_.ResetNumberingCounters(); }

    // Drops the per-run state of the random phrase placeholders; called after every run.
    void ResetPhraseState() { phraseState_ = PhraseRunState(); }

    // The value of one numbering definition for a row; advances and writes back its counter.
    Text NextNumberingValue(const StoredDefinition& definition, const PlaceholderDefinition& items,
                            const Text& folder, const Text& fileName);

    // The number of the 常用 column for a row; advances settings.current. With atPosition and
    // replaceAtPosition it rewrites `name` (the number replaces the digit group it came from).
    Text CommonColumnNumber(NumberingSettings& settings, const Text& folder, Text& name);

    // The hexadecimal digest of bytes: kind 2 MD2, 3 CRC-32, 4 MD4, 5 MD5, any other SHA-1.
    static Text HashHex(std::string_view bytes, int kind);

    // --- Song tags ------------------------------------------------------------------------------

    // The song tags of a row's file, from the read-ahead of the pass in progress when one is set
    // (see TagReadAhead.h), else read now. Valid until the next call.
    const SongTags& SongTagsOf(const std::string& fsPath, const Text& extension, SongTagOptions options);
    // Set by a row loop for its pass, and cleared (null) before the read-ahead ends.
    void SetTagReadAhead(TagReadAhead* readAhead) { tagReadAhead_ = readAhead; }

    PhraseRunState& PhraseState() { return phraseState_; }
    NumberingFolderMemories& FolderMemories() { return *memories_; }

private:
    Text Expand(const Text& templateText, const RowPath& path, const KnownNameParts& known, bool intoPath);

    PlaceholderStore& store_;
    const TagEngine& tags_;
    std::shared_ptr<NumberingFolderMemories> memories_;
    RenameRunOptions options_;
    PhraseRunState phraseState_;
    std::shared_ptr<const ReferenceTable> references_;  // for the last snapshot and delimiters
    TagReadAhead* tagReadAhead_ = nullptr;
    SongTags songTags_;  // the last answer read without a read-ahead
};
