#include "core/regex/Pcre16.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace {

PCRE2_SPTR16 Units(std::u16string_view text)
{
    return reinterpret_cast<PCRE2_SPTR16>(text.data());
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool HasBackReferences(const pcre2_code_16* code)
{
    uint32_t highest = 0;
    pcre2_pattern_info_16(code, PCRE2_INFO_BACKREFMAX, &highest);
    return highest > 0;
}

}  // namespace

Pcre16Pattern::Pcre16Pattern(pcre2_code_16* code) : code_(code)
{
    uint32_t count = 0;
    pcre2_pattern_info_16(code_, PCRE2_INFO_CAPTURECOUNT, &count);
    captureCount_ = static_cast<int>(count);
}

Pcre16Pattern::~Pcre16Pattern()
{
    pcre2_code_free_16(code_);
}

std::shared_ptr<const Pcre16Pattern> Pcre16Pattern::Compile(std::u16string_view pattern,
                                                            const Pcre16Options& options, std::string* error)
{
    pcre2_compile_context_16* context = pcre2_compile_context_create_16(nullptr);
    if (!context)
        return nullptr;
    if (options.newline != 0)
        pcre2_set_newline_16(context, options.newline);
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code_16* code = pcre2_compile_16(Units(pattern), pattern.size(), options.compileOptions | PCRE2_UTF,
                                           &errorCode, &errorOffset, context);
    pcre2_compile_context_free_16(context);
    if (!code) {
        if (error) {
            PCRE2_UCHAR16 message[256];
            const int length = pcre2_get_error_message_16(errorCode, message, 256);
            error->clear();
            for (int i = 0; i < length; ++i)
                *error += message[i] < 0x80 ? static_cast<char>(message[i]) : '?';
        }
        return nullptr;
    }
    // The JIT is an optimisation only: a pattern it cannot handle still runs interpreted. With
    // unset back references matching empty, the JIT of PCRE2 10.42 fails a repeated reference to
    // a group that took no part ("(a)?(\1+)b" on "b"), where the interpreter matches; such
    // patterns run interpreted.
    if (!(options.compileOptions & PCRE2_MATCH_UNSET_BACKREF) || !HasBackReferences(code))
        pcre2_jit_compile_16(code, PCRE2_JIT_COMPLETE);
    return std::shared_ptr<const Pcre16Pattern>(new Pcre16Pattern(code));
}

std::optional<int> Pcre16Pattern::GroupNumber(std::u16string_view name) const
{
    std::u16string terminated(name);
    const int number = pcre2_substring_number_from_name_16(code_, Units(terminated));
    if (number < 0)
        return std::nullopt;
    return number;
}

Pcre16Matcher::Pcre16Matcher(std::shared_ptr<const Pcre16Pattern> pattern)
    : pattern_(std::move(pattern)), data_(pcre2_match_data_create_from_pattern_16(pattern_->code_, nullptr))
{
}

Pcre16Matcher::~Pcre16Matcher()
{
    pcre2_match_data_free_16(data_);
}

std::optional<RegexMatch> Pcre16Matcher::Search(std::u16string_view subject, size_t start)
{
    gaveUp_ = false;
    if (!data_ || start > subject.size())
        return std::nullopt;
    int rc = pcre2_match_16(pattern_->code_, Units(subject), subject.size(), start, PCRE2_NO_UTF_CHECK, data_,
                            nullptr);
    // The JIT's small stack runs out on deeply nested repetition over long texts, where the
    // interpreter, which keeps its backtracking on the heap, still finds the answer.
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT)
        rc = pcre2_match_16(pattern_->code_, Units(subject), subject.size(), start,
                            PCRE2_NO_UTF_CHECK | PCRE2_NO_JIT, data_, nullptr);
    if (rc <= 0) {
        gaveUp_ = rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
                  rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT ||
                  rc == PCRE2_ERROR_NOMEMORY;
        return std::nullopt;
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(data_);
    RegexMatch match;
    match.groups.resize(static_cast<size_t>(pattern_->CaptureCount()) + 1);
    for (size_t g = 0; g < match.groups.size() && g < static_cast<size_t>(rc); ++g) {
        if (ovector[2 * g] == PCRE2_UNSET)
            continue;
        match.groups[g] = {ovector[2 * g], ovector[2 * g + 1]};
    }
    return match;
}

size_t NextSearchStart(std::u16string_view subject, const RegexMatch& match)
{
    if (match.end() > match.start())
        return match.end();
    size_t next = match.end() + 1;
    if (next < subject.size() && IsHighSurrogate(subject[next - 1]))
        ++next;
    return next;
}
