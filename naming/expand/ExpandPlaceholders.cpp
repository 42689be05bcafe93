#include "core/services/Threads.h"
#include "naming/expand/PassOrder.h"
#include "naming/expand/PathTemplate.h"
#include "naming/expand/ReferenceMatch.h"
#include "naming/expand/ReferenceTable.h"
#include "naming/rules/RenameEngine.h"

std::shared_ptr<const ReferenceTable> BuildReferenceTable(PlaceholderStore::Snapshot snapshot,
                                                          const ReferenceDelimiters& delimiters)
{
    auto table = std::make_shared<ReferenceTable>();
    for (int slot = 0; slot < kRootCount; ++slot)
        for (const StoredDefinition& stored : (*snapshot)[static_cast<size_t>(slot)])
            table->references[static_cast<size_t>(slot)].push_back(
                delimiters.left.bytes() + DefinitionItem(stored.items, 0).bytes() + delimiters.right.bytes());
    table->snapshot = std::move(snapshot);
    table->delimiters = delimiters;
    return table;
}

Text RenameEngine::ExpandPlaceholders(const Text& templateText, const RowPath& path,
                                      const KnownNameParts& known)
{
    return Expand(templateText, path, known, false);
}

bool RenameEngine::ExpansionMayReadItem(const Text& templateText) const
{
    if (!options_.placeholdersOn)
        return false;
    const ReferenceDelimiters delimiters = CurrentDelimiters();
    return delimiters.left.empty() || ContainsReference(templateText.view(), delimiters.left.view());
}

std::optional<Text> RenameEngine::ExpandPathTemplate(const Text& templateText, const RowPath& path)
{
    const Text typed = TypedSeparatorsAsSlashes(templateText);
    Text expanded = Expand(typed, path, {}, true);
    if (ValuesAddDotElements(typed, expanded))
        return std::nullopt;
    return expanded;
}

Text RenameEngine::Expand(const Text& templateText, const RowPath& path, const KnownNameParts& known,
                          bool intoPath)
{
    if (!options_.placeholdersOn)
        return templateText;

    // One consistent view of the store and the delimiters for the whole call.
    PlaceholderStore::Snapshot snapshot = store_.TakeSnapshot();
    const ReferenceDelimiters delimiters = CurrentDelimiters();
    if (!references_ || !references_->Matches(snapshot, delimiters))
        references_ = BuildReferenceTable(snapshot, delimiters);
    // Held here: an event handler run from the loop may expand another template meanwhile.
    const std::shared_ptr<const ReferenceTable> tableHolder = references_;
    const ReferenceTable& table = *tableHolder;

    ExpansionCall call(*this, DeriveNameParts(path, known));
    Text work = templateText;
    for (const ExpansionPass& pass : ExpansionPasses()) {
        if (!pass.evaluate)
            continue;  // a kind not built yet leaves its references as they are
        ProcessPendingEvents();
        // Without its left delimiter the text can hold no reference of this pass.
        if (!delimiters.left.empty() && !ContainsReference(work.view(), delimiters.left.view()))
            continue;
        const auto& definitions = (*snapshot)[static_cast<size_t>(pass.slot)];
        const auto& references = table.references[static_cast<size_t>(pass.slot)];
        call.slot = pass.slot;
        call.kind = pass.kind;
        call.subKind = pass.subKind;
        call.pass = PassCaches();
        for (size_t i = 0; i < definitions.size(); ++i) {
            const std::string& reference = references[i];
            if (!ContainsReference(work.view(), reference))
                continue;
            call.currentIndex = static_cast<int>(i);
            call.items = definitions[i].items;
            const std::optional<Text> value = pass.evaluate(call, definitions[i]);
            if (!value)
                break;
            // The one place where values join the text: in a path, a name stays one element.
            work = ReplaceReference(work, reference,
                                    intoPath ? PathTemplateValue(pass.kind, pass.subKind, *value) : *value);
        }
    }
    return work;
}
