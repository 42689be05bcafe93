#include "batch/columns/TextContentColumn.h"

#include "batch/columns/FileOperationRun.h"
#include "batch/columns/TextContentEdit.h"
#include "batch/columns/TextContentSettings.h"
#include "batch/columns/TextFileCoding.h"
#include "batch/columns/Utf8FileReplace.h"
#include "batch/run/FailureReason.h"
#include "core/files/SafeRewrite.h"
#include "core/regex/ScriptRegex.h"
#include "core/text/CharLength.h"
#include "core/text/EncodingDetect.h"
#include "core/text/TextReaders.h"
#include "core/text/TextReading.h"
#include "naming/rules/RenameEngine.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

using ContentMode = TextContentSettings::Mode;
using ContentEncoding = TextContentSettings::TargetEncoding;

class TextContentOperation : public FileOperation {
public:
    TextContentOperation(const TextContentSettings& settings, RenameEngine& engine)
        : s_(settings), engine_(engine)
    {
        if (s_.mode == ContentMode::Replace && s_.useRegex)
            regexOk_ = regex_.Create(
                s_.matchText, {.ignoreCase = s_.ignoreCase, .multiline = s_.multiline, .global = s_.global});
        if (s_.mode == ContentMode::Replace && !s_.useRegex && !s_.ignoreCase)
            matchUtf8_ = s_.matchText.TryToUtf8();
    }

    FileOperationTraits Traits() const override { return {.rewritesContent = true}; }

    RowResult Apply(BatchRun& run, FileOperationItem& item) override
    {
        if (run.preview)
            return {};
        if (item.isFolder)
            return RowResult::Failed("不是文件"_t);
        if (s_.mode == ContentMode::Replace && s_.useRegex && !regexOk_)
            return RowResult::Failed("正则表达式有误"_t);
        // One opening serves the read and the rewrite; the new file is made only once the edit
        // is known to change the file.
        SafeRewrite file(item.fsPath, SafeRewrite::NewFileAt::FirstWrite);
        std::string bytes;
        if (!file.ReadOriginal(bytes))
            return RowResult::Failed(RewriteFailureReason(file));
        const Text insertion = Insertion(item);  // once: a template's counters count each row once
        const ByteReading reading = StartsWithBytes(bytes, kUtf8Bom) || IsAsciiBytes(bytes)
                                        ? ByteReading::Neither
                                        : ReadingOf(bytes, ReadingSubject::Text);
        if (const std::optional<bool> changed =
                reading == ByteReading::Open
                    ? std::nullopt
                    : ReplaceInUtf8(insertion, bytes, reading == ByteReading::Utf8)) {
            if (!*changed)
                return RowResult::LeftAlone();  // no match
            return Write(run, item, file, std::move(bytes));
        }
        const std::optional<DecodedTextFile> decoded = DecodeTextFile(item.path, bytes);
        if (!decoded)
            return RowResult::Failed("文件的编码不能无损读写"_t);
        if (std::optional<RowResult> notWritten = EditInto(*decoded, insertion, bytes, written_))
            return *notWritten;
        if (decoded->readingOpen) {
            // The reading rule cannot tell whether the file is UTF-8 or GBK: it is rewritten only
            // when both readings give the same new bytes.
            std::string asGbk;
            const std::optional<DecodedTextFile> gbk = DecodeTextFileAsGbk(bytes);
            if (!gbk || EditInto(*gbk, insertion, bytes, asGbk) || asGbk != written_)
                return RowResult::Failed("分不清文件是 UTF-8 还是 GBK 编码"_t);
        }
        return Write(run, item, file, std::move(bytes));
    }

private:
    // The edited file's bytes into `out`; the row's result instead when nothing is to be written.
    std::optional<RowResult> EditInto(const DecodedTextFile& decoded, const Text& insertion,
                                      const std::string& bytes, std::string& out)
    {
        const TextEditOutcome edit = EditTextContent(decoded.text, s_, insertion, &regex_);
        if (edit.status == TextEditOutcome::Failed)
            return RowResult::Failed("找不到指定的位置"_t);
        Text label = decoded.label;
        if (s_.mode == ContentMode::Convert)
            label = TargetLabel(label);
        if (edit.status != TextEditOutcome::Changed && label == decoded.label)
            return RowResult::LeftAlone();  // nothing to write: a missing marker, no match
        if (!EncodeTextFileInto(edit.text, label, decoded.widePlain, out))
            return RowResult::Failed("文件的编码容纳不了新的字符"_t);
        if (out == bytes)
            return RowResult::LeftAlone();
        return std::nullopt;
    }

    // A plain replacement in a UTF-8 file, on its own bytes: whether the new bytes in written_
    // differ; nothing when the file has to be decoded instead.
    std::optional<bool> ReplaceInUtf8(const Text& insertion, std::string_view bytes, bool readsAsUtf8)
    {
        if (!matchUtf8_)
            return std::nullopt;
        const std::optional<std::string> replacement = insertion.TryToUtf8();
        if (!replacement)
            return std::nullopt;
        const std::optional<std::int64_t> replaced =
            ReplaceInUtf8File(bytes, *matchUtf8_, *replacement, s_.replaceCount < 1 ? 0 : s_.replaceCount,
                              written_, readsAsUtf8);
        if (!replaced)
            return std::nullopt;
        return *replaced > 0 && written_ != bytes;
    }

    // Puts written_ in the file's place; the old bytes go to the undo record.
    RowResult Write(BatchRun& run, const FileOperationItem& item, SafeRewrite& file, std::string oldBytes)
    {
        ItemIdentity before;
        const auto timesBefore = TimesBefore(file.targetStatus(), &before);
        file.AskPlacedStatus();
        if (!file.Append(written_) || !file.Commit())
            return RowResult::Failed(RewriteFailureReason(file));
        // What the file holds now is known here: its digest needs no second read.
        if (s_.keepUndo && !item.transferred)
            run.undo.Add(ContentUndoEntry{item.path, std::move(oldBytes), item.fsPath, timesBefore,
                                          RecordLeftContent(item.fsPath, written_, file.placedStatus()),
                                          before});
        return {};
    }

    Text Insertion(const FileOperationItem& item)
    {
        const Text& templateText = s_.mode == ContentMode::Replace ? s_.replaceTemplate : s_.insertTemplate;
        if (s_.mode == ContentMode::Convert || templateText.empty())
            return templateText;
        return engine_.ExpandPlaceholders(templateText, RowPath(item.path, item.fsPath));
    }

    Text TargetLabel(const Text& label) const
    {
        switch (s_.targetEncoding) {
            case ContentEncoding::Keep:
                return label;
            case ContentEncoding::ToUtf8Signed:
                return BomLabelUtf8Signed();
            case ContentEncoding::ToUtf16Le:
                return BomLabelUtf16Le();
            case ContentEncoding::ToAnsi:
                return Text();
        }
        return label;  // a number past the list
    }

    TextContentSettings s_;
    RenameEngine& engine_;
    ScriptRegex regex_;
    bool regexOk_ = false;
    std::optional<std::string> matchUtf8_;  // a plain replacement's text in UTF-8
    std::string written_;                   // the new bytes of a file, a buffer kept from file to file
};

}  // namespace

bool RunTextContentColumn(BatchRun& run)
{
    const auto* settings = std::get_if<TextContentSettings>(&run.request.settings);
    if (!settings)
        return false;
    if (settings->keepUndo)
        run.undo.Reserve<ContentUndoEntry>(static_cast<std::size_t>(std::max(run.itemCount, 0)));
    TextContentOperation operation(*settings, run.services.Engine());
    return RunFileOperation(run, operation);
}
