#include "browser/list/DosWildcard.h"

#include <QChar>
#include <QList>
#include <QString>

#include <vector>

namespace {

// Wildcard marks outside the range of characters.
constexpr char32_t kAnyRun = 0x110001;       // *
constexpr char32_t kUpToLastDot = 0x110002;  // * before a .
constexpr char32_t kOneOrNone = 0x110003;    // ?
constexpr char32_t kDotOrEnd = 0x110004;     // . before a wildcard or at the end

std::u32string FoldedCharacters(const QString& text)
{
    std::u32string folded;
    for (const char32_t c : text.toUcs4())
        folded.push_back(QChar::toCaseFolded(c));
    return folded;
}

}  // namespace

DosWildcard::DosWildcard(const Text& pattern)
{
    const std::u32string chars = FoldedCharacters(pattern.toQString());
    if (chars.empty() || chars == U"*" || chars == U"*.*") {
        matchesAll_ = true;
        return;
    }
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t c = chars[i];
        const char32_t next = i + 1 < chars.size() ? chars[i + 1] : 0;
        if (c == U'?')
            tokens_.push_back(kOneOrNone);
        else if (c == U'*')
            tokens_.push_back(next == U'.' ? kUpToLastDot : kAnyRun);
        else if (c == U'.' && (next == U'?' || next == U'*' || next == 0))
            tokens_.push_back(kDotOrEnd);
        else
            tokens_.push_back(c);
    }
}

bool DosWildcard::Matches(const std::string& fsName) const
{
    if (matchesAll_)
        return true;
    const std::u32string name =
        FoldedCharacters(QString::fromUtf8(fsName.data(), static_cast<qsizetype>(fsName.size())));
    const size_t m = tokens_.size();
    const size_t n = name.size();
    const size_t lastDot = name.rfind(U'.');
    // reach[p * (n + 1) + k]: tokens from p on can match the name from k on.
    std::vector<char> reach((m + 1) * (n + 1), 0);
    auto at = [&](size_t p, size_t k) -> char& { return reach[p * (n + 1) + k]; };
    at(m, n) = 1;
    for (size_t p = m; p-- > 0;) {
        const char32_t t = tokens_[p];
        for (size_t k = n + 1; k-- > 0;) {
            const bool more = k < n;
            bool ok = false;
            switch (t) {
                case kAnyRun:
                    ok = at(p + 1, k) || (more && at(p, k + 1));
                    break;
                case kUpToLastDot:
                    ok = at(p + 1, k) ||
                         (more && (lastDot == std::u32string::npos || k < lastDot) && at(p, k + 1));
                    break;
                case kOneOrNone:
                    ok = (more && name[k] != U'.') ? at(p + 1, k + 1) : at(p + 1, k);
                    break;
                case kDotOrEnd:
                    ok = (more && name[k] == U'.' && at(p + 1, k + 1)) || (!more && at(p + 1, k));
                    break;
                default:
                    ok = more && name[k] == t && at(p + 1, k + 1);
                    break;
            }
            at(p, k) = ok ? 1 : 0;
        }
    }
    return at(0, 0) != 0;
}
