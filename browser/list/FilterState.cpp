#include "browser/list/FilterState.h"

#include "core/services/Messages.h"
#include "core/text/TextSearch.h"

bool FilterState::Matches(const Text& folder, const Text& name, const std::string& fsPath) const
{
    bool pass = true;
    switch (mode) {
        case kFilterPlain:
            pass = FindTextFrom(name, filterText, 1, ignoreCase) != -1;
            if (pass && wholeMatch)
                pass = name == filterText;  // letter case always counts here
            break;
        case kFilterWildcard:
        case kFilterRegex: {
            const Text rest = engine.Replace(name, Text());
            pass = wholeMatch ? rest.empty() : rest != name;
            break;
        }
        case kFilterExtended:
            return !extended || extended->Evaluate(folder + Text("/") + name, name, fsPath);
        default:
            return true;
    }
    return invert ? !pass : pass;
}

std::shared_ptr<const FilterState> BuildFilterState(const FilterSettings& settings,
                                                    std::shared_ptr<const ExtendedFilter> extended, bool* ok)
{
    auto state = std::make_shared<FilterState>();
    bool built = true;
    state->mode = settings.engine;
    if (state->mode == kFilterExtended) {
        state->extended = std::move(extended);
    } else {
        state->ignoreCase = settings.ignoreCase;
        state->wholeMatch = settings.wholeMatch;
        state->invert = settings.invert;
        state->filterText = settings.text;
        if (state->mode == kFilterRawWildcard) {
            state->enumPattern = settings.text.empty() ? Text("*") : settings.text;
        } else if (state->mode == kFilterWildcard || state->mode == kFilterRegex) {
            const bool wildcard = state->mode == kFilterWildcard;
            const Text pattern =
                wildcard ? ScriptRegex::WildcardToPattern(state->filterText) : state->filterText;
            if (!state->engine.Create(pattern, {.ignoreCase = state->ignoreCase})) {
                ShowMessage("创建过滤引擎<"_t + (wildcard ? "通配"_t : "正则"_t) +
                            ">失败！请检查运行环境或切换引擎"_t);
                built = false;
            }
        }
    }
    if (ok)
        *ok = built;
    return state;
}
