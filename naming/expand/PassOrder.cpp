#include "naming/expand/PassOrder.h"

#include "naming/expand/PlaceholderKinds.h"

#include "naming/store/PlaceholderRoots.h"

namespace {

constexpr ExpansionPass Pass(int slot, int kind, PlaceholderEvaluator evaluate)
{
    return {.slot = slot, .kind = kind, .evaluate = evaluate};
}

constexpr ExpansionPass NamePartPass(int slot, int part)
{
    return {.slot = slot, .kind = pass_kind::kNamePart, .subKind = part, .evaluate = EvaluateNamePart};
}

}  // namespace

const std::array<ExpansionPass, 44>& ExpansionPasses()
{
    // The name parts come first, so references inside a file name are expanded by later
    // passes; the phrase root comes last, so references inside a drawn phrase stay literal.
    static constexpr std::array<ExpansionPass, 44> kPasses = {{
        NamePartPass(root_slot::kFullPath, name_part::kFullPath),
        NamePartPass(root_slot::kFolderPart, name_part::kFolder),
        NamePartPass(root_slot::kParentName, name_part::kParentName),
        NamePartPass(root_slot::kFileName, name_part::kFileName),
        NamePartPass(root_slot::kMainName, name_part::kMainName),
        NamePartPass(root_slot::kExtension, name_part::kExtension),
        Pass(root_slot::kNameSha1, digest_kind::kSha1, EvaluateNameDigest),
        Pass(root_slot::kNameMd2, digest_kind::kMd2, EvaluateNameDigest),
        Pass(root_slot::kNameCrc32, digest_kind::kCrc32, EvaluateNameDigest),
        Pass(root_slot::kNameMd4, digest_kind::kMd4, EvaluateNameDigest),
        Pass(root_slot::kNameMd5, digest_kind::kMd5, EvaluateNameDigest),
        Pass(root_slot::kContentSha1, digest_kind::kSha1, EvaluateContentDigest),
        Pass(root_slot::kContentMd2, digest_kind::kMd2, EvaluateContentDigest),
        Pass(root_slot::kContentCrc32, digest_kind::kCrc32, EvaluateContentDigest),
        Pass(root_slot::kContentMd4, digest_kind::kMd4, EvaluateContentDigest),
        Pass(root_slot::kContentMd5, digest_kind::kMd5, EvaluateContentDigest),
        Pass(root_slot::kNumbering, pass_kind::kNumbering, EvaluateNumbering),
        // Counts, size, attributes.
        Pass(root_slot::kCharacterCount, pass_kind::kCharacterCount, EvaluateTextCount),
        Pass(root_slot::kLineCount, pass_kind::kLineCount, EvaluateTextCount),
        Pass(root_slot::kSpaceCount, pass_kind::kSpaceCount, EvaluateTextCount),
        Pass(root_slot::kSymbolCount, pass_kind::kSymbolCount, EvaluateTextCount),
        Pass(root_slot::kFileSize, pass_kind::kFileSize, EvaluateFileSize),
        Pass(root_slot::kAttributes, pass_kind::kAttributes, EvaluateAttributes),
        // Random texts.
        Pass(root_slot::kRandomDigits, pass_kind::kRandomDigits, EvaluateRandomText),
        Pass(root_slot::kRandomLetters, pass_kind::kRandomLetters, EvaluateRandomText),
        Pass(root_slot::kRandomAlphanumeric, pass_kind::kRandomAlphanumeric, EvaluateRandomText),
        Pass(root_slot::kRandomChineseNumerals, pass_kind::kRandomChineseNumerals, EvaluateRandomText),
        Pass(root_slot::kRandomChinese, pass_kind::kRandomChinese, EvaluateRandomText),
        // Times.
        Pass(root_slot::kSystemTime, pass_kind::kSystemTime, EvaluateTime),
        Pass(root_slot::kCreationTime, pass_kind::kCreationTime, EvaluateTime),
        Pass(root_slot::kModificationTime, pass_kind::kModificationTime, EvaluateTime),
        Pass(root_slot::kAccessTime, pass_kind::kAccessTime, EvaluateTime),
        // Type and font names.
        Pass(root_slot::kTypeName, pass_kind::kTypeName, EvaluateTypeName),
        Pass(root_slot::kFontName, pass_kind::kFontName, EvaluateFontName),
        // Extraction from the file's text.
        Pass(root_slot::kBetweenMarkers, pass_kind::kBetweenMarkers, EvaluateExtraction),
        Pass(root_slot::kLineNumber, pass_kind::kLineNumber, EvaluateExtraction),
        Pass(root_slot::kRegexMatch, pass_kind::kRegexMatch, EvaluateExtraction),
        Pass(root_slot::kPosition, pass_kind::kPosition, EvaluateExtraction),
        // Pictures, media, cut-and-convert, tags, phrases.
        Pass(root_slot::kPictureWidth, pass_kind::kPictureWidth, EvaluatePictureSize),
        Pass(root_slot::kPictureHeight, pass_kind::kPictureHeight, EvaluatePictureSize),
        Pass(root_slot::kMediaLength, pass_kind::kMediaLength, EvaluateMediaLength),
        Pass(root_slot::kCutConvert, pass_kind::kCutConvert, EvaluateCutConvert),
        Pass(root_slot::kTrackTags, pass_kind::kTrackTags, EvaluateTrackTags),
        Pass(root_slot::kPhrase, pass_kind::kPhrase, EvaluatePhrase),
    }};
    static_assert(
        [] {
            // Every root has exactly one pass.
            std::array<int, kRootCount> seen{};
            for (const ExpansionPass& pass : kPasses)
                ++seen[static_cast<size_t>(pass.slot)];
            for (int count : seen)
                if (count != 1)
                    return false;
            return true;
        }(),
        "each root needs exactly one pass");
    return kPasses;
}
