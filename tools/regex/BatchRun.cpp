#include "tools/regex/BatchRun.h"

#include "core/config/AtomicFile.h"
#include "core/text/EncodedTextReaders.h"
#include "core/text/EncodingDetect.h"
#include "platform/FileOps.h"
#include "platform/RegularFile.h"
#include "tools/regex/EncodedFileWrite.h"
#include "tools/regex/RegexTests.h"

#include <cerrno>
#include <optional>
#include <string>

Text ExtractResultFolderName()
{
    return "批量提取结果"_t;
}

Text ReplaceResultFolderName()
{
    return "批量替换结果"_t;
}

namespace {

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A source as read: its text, the encoding it was read in and whether it began with that
// encoding's byte-order mark (written back the same way).
struct SourceText {
    Text text;
    int encoding = kEncodingPlain;
    bool hadBom = false;
};

std::optional<SourceText> ReadSource(const std::string& path, const BatchSettings& settings,
                                     BatchFailure& reason)
{
    // A FIFO or a device among the sources is refused without waiting for a writer.
    std::optional<std::string> bytes(std::in_place);
    if (const int error = platform::ReadRegularFile(path, *bytes); error != 0) {
        reason = error == EINVAL ? BatchFailure::NotAFile : BatchFailure::Unreadable;
        return std::nullopt;
    }
    SourceText source;
    source.text =
        ReadTextDetectEncoding(TextSource{Text(), *bytes, Text()}, settings.encoding, &source.encoding);
    source.hadBom = (source.encoding == kEncodingUtf8 && StartsWithBytes(*bytes, kUtf8Bom)) ||
                    (source.encoding == kEncodingUtf16Le && StartsWithBytes(*bytes, kUtf16LeBom)) ||
                    (source.encoding == kEncodingUtf16Be && StartsWithBytes(*bytes, kUtf16BeBom));
    source.text = PrepareSample(source.text, settings.options);
    return source;
}

// The result folder beside the first source; empty when it cannot be made.
std::string MakeOutputFolder(const std::vector<std::string>& sources, const Text& name)
{
    const std::string folder = FolderOf(sources.front()) + "/" + name.ToFsName();
    const int error = platform::MakeFolder(folder);
    if (error != 0 && !(error == EEXIST && platform::KindOfItem(folder) == platform::ItemKind::Folder))
        return std::string();
    return folder;
}

void Notify(const BatchCallbacks& callbacks, int index, int count, const std::string& path)
{
    if (callbacks.fileStarted)
        callbacks.fileStarted(index, count, path);
    if (callbacks.processEvents)
        callbacks.processEvents();
}

bool StopRequested(const BatchCallbacks& callbacks)
{
    return callbacks.stopRequested && callbacks.stopRequested();
}

// The extraction's lines of one text, each ending with CR LF.
Text ExtractLines(std::vector<EngineRegex>& expressions, const Text& text, const Text& format,
                  const BatchCallbacks& callbacks, bool& limitReached)
{
    Text out;
    for (EngineRegex& regex : expressions) {
        const int count = regex.MatchAll(text);
        limitReached = limitReached || regex.LimitReached();
        const int groupCount = regex.FirstMatchGroupCount();
        std::vector<Text> groups(static_cast<size_t>(groupCount));
        for (int l = 1; l <= count; ++l) {
            for (int g = 1; g <= groupCount; ++g)
                groups[static_cast<size_t>(g - 1)] = regex.GroupTextAt(l, g);
            out += FormatMatchLine(format, Text::FromBytes(std::to_string(l)), regex.MatchTextAt(l), groups);
            out += Text("\r\n");
        }
        if (StopRequested(callbacks))
            break;
    }
    return out;
}

// Runs `produce` (source -> output bytes, or nothing when the file failed with `reason`) over the
// sources and writes each output.
template <typename Produce>
BatchOutcome RunOverFiles(const std::vector<std::string>& sources, const Text& folderName,
                          const BatchSettings& settings, const BatchCallbacks& callbacks, Produce produce)
{
    BatchOutcome outcome;
    if (sources.empty())
        return outcome;
    outcome.outputFolder = MakeOutputFolder(sources, folderName);
    const int count = static_cast<int>(sources.size());
    for (int j = 1; j <= count; ++j) {
        const std::string& path = sources[static_cast<size_t>(j - 1)];
        Notify(callbacks, j, count, path);
        BatchFailure reason = BatchFailure::Unreadable;
        const std::optional<SourceText> source = ReadSource(path, settings, reason);
        std::optional<std::string> bytes;
        if (source)
            bytes = produce(*source, reason);
        if (!bytes) {
            outcome.failed.push_back({path, reason});
        } else if (outcome.outputFolder.empty() ||
                   !WriteWholeFileSafely(outcome.outputFolder + "/" + NameOf(path), *bytes)) {
            outcome.failed.push_back({path, BatchFailure::Unwritable});
        } else {
            ++outcome.done;
        }
        if (StopRequested(callbacks))
            break;
        if (callbacks.processEvents)
            callbacks.processEvents();
    }
    return outcome;
}

}  // namespace

BatchOutcome RunBatchExtract(const std::vector<std::string>& sources, const BatchSettings& settings,
                             const BatchCallbacks& callbacks)
{
    ExtractionSet set(settings.patterns, settings.options);
    const Text format = NumberTokenFormat(settings.format.empty() ? Text("#0") : settings.format);
    return RunOverFiles(sources, ExtractResultFolderName(), settings, callbacks,
                        [&](const SourceText& source, BatchFailure& reason) -> std::optional<std::string> {
                            bool limit = false;
                            const Text lines =
                                ExtractLines(set.expressions(), source.text, format, callbacks, limit);
                            if (limit) {
                                reason = BatchFailure::MatchLimit;
                                return std::nullopt;
                            }
                            return lines.bytes();  // the program's own text, no byte-order mark
                        });
}

BatchOutcome RunBatchReplace(const std::vector<std::string>& sources, const BatchSettings& settings,
                             const BatchCallbacks& callbacks)
{
    const ReplacementChain chain(settings.patterns, settings.replacements, settings.options);
    return RunOverFiles(sources, ReplaceResultFolderName(), settings, callbacks,
                        [&](const SourceText& source, BatchFailure& reason) -> std::optional<std::string> {
                            bool limit = false;
                            const Text replaced = chain.Apply(source.text, &limit);
                            if (limit) {
                                reason = BatchFailure::MatchLimit;
                                return std::nullopt;
                            }
                            return EncodeTextInEncoding(replaced, source.encoding, source.hadBom);
                        });
}
