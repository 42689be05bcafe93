// 随机词组: one phrase of a list (the parameter text itself, or a file it names), drawn without
// repetition until every phrase was taken, drawn freely, or taken in order. The lists and their
// draw state live for one run (PhraseRunState).

#include "core/files/TypedPathBytes.h"
#include "core/text/CharLength.h"
#include "core/text/EncodedTextReaders.h"
#include "core/text/RandomText.h"
#include "core/text/TextFiles.h"
#include "core/text/TextSplit.h"
#include "naming/expand/PlaceholderKinds.h"
#include "naming/rules/RenameEngine.h"

#include <sys/stat.h>

namespace {

Text TrimmedOfSpaces(const Text& text)
{
    const std::string& s = text.bytes();
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && s[begin] == ' ')
        ++begin;
    while (end > begin && s[end - 1] == ' ')
        --end;
    return Text::FromBytes(s.substr(begin, end - begin));
}

// A typed path may use "\" as its separator; a regular file must be there. The path, and its
// bytes (a file named in GBK is typed as the list shows it).
std::optional<std::pair<Text, std::string>> ExistingFile(const Text& typed)
{
    std::string path = typed.bytes();
    ForEachChar(path, [&](size_t i, size_t) {
        if (path[i] == '\\')
            path[i] = '/';
    });
    const Text text = Text::FromBytes(std::move(path));
    if (text.empty())
        return std::nullopt;
    std::string fsPath = TypedPathBytes(text);
    struct stat info {};
    if (::stat(fsPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return std::pair(text, std::move(fsPath));
}

std::vector<Text> LoadPhrases(const Text& source, const Text& separatorItem)
{
    const auto file = ExistingFile(TrimmedOfSpaces(source));
    const Text text = file ? ReadFileTextByBom(file->first, file->second) : source;
    std::vector<Text> phrases;
    if (separatorItem == Text("[nr]")) {
        // Lines, whether they end in CR LF or in LF alone.
        LineFile lines(text);
        Text line;
        while (lines.ReadLine(line))
            phrases.push_back(line);
        return phrases;
    }
    SplitToPaddedArray(phrases, text, separatorItem);
    return phrases;
}

}  // namespace

std::optional<Text> EvaluatePhrase(ExpansionCall& call, const StoredDefinition&)
{
    PhraseRunState& state = call.engine.PhraseState();
    const size_t index = static_cast<size_t>(call.currentIndex);
    if (state.lists.size() <= index)
        state.lists.resize(index + 1);
    PhraseList& list = state.lists[index];
    if (!list.loaded) {
        list.phrases = LoadPhrases(DefinitionItem(call.items, 1), DefinitionItem(call.items, 2));
        list.loaded = true;
    }
    const size_t count = list.phrases.size();
    if (count == 0)
        return Text();  // no phrase to give, in any mode
    switch (ParameterNumber(call.items, 3)) {
        case 0: {
            if (list.undrawnPool.empty())
                for (size_t k = 0; k < count; ++k)
                    list.undrawnPool.push_back(k);
            const size_t at = RandomBelow(list.undrawnPool.size());
            const size_t drawn = list.undrawnPool[at];
            list.undrawnPool.erase(list.undrawnPool.begin() + static_cast<std::ptrdiff_t>(at));
            return list.phrases[drawn];
        }
        case 1:
            return list.phrases[RandomBelow(count)];
        default:
            list.cursor = list.cursor >= count ? 1 : list.cursor + 1;
            return list.phrases[list.cursor - 1];
    }
}
