#include "browser/list/FilterHistory.h"

#include "core/text/TextSearch.h"
#include "core/text/TextSplit.h"

namespace {

const Text kJoin("[/n]");

}  // namespace

Text FilterHistory::DefaultStoredText()
{
    return Text("*.txt[/n]*.exe[/n]*.rar[/n]*.html");
}

Text FilterHistory::SeparatorItem()
{
    return Text("--------");
}

Text FilterHistory::ClearAllItem()
{
    return "清空全部"_t;
}

void FilterHistory::Add(const Text& text)
{
    if (text.empty())
        return;
    std::erase_if(texts_, [&](const Text& old) { return EqualsIgnoringCase(old.view(), text.view()); });
    texts_.insert(texts_.begin(), text);
    if (static_cast<int>(texts_.size()) > kMaxTexts)
        texts_.resize(kTextsKeptWhenFull);
    emit Changed();
}

void FilterHistory::Clear()
{
    texts_.clear();
    emit Changed();
}

void FilterHistory::Restore(const Text& stored)
{
    texts_.clear();
    for (Text& text : SplitText(stored, kJoin))
        if (!text.empty())
            texts_.push_back(std::move(text));
    emit Changed();
}

Text FilterHistory::Stored() const
{
    Text joined;
    for (size_t i = 0; i < texts_.size(); ++i) {
        if (i > 0)
            joined += kJoin;
        joined += texts_[i];
    }
    return joined;
}
