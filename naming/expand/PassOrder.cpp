#include "naming/expand/PassOrder.h"

#include "naming/expand/PlaceholderKinds.h"

#include "naming/store/PlaceholderRoots.h"

const std::array<ExpansionPass, 44>& ExpansionPasses()
{
    // {slot, kind, sub-kind, evaluator}. The name parts come first, so references inside a file
    // name are expanded by later passes; the phrase root comes last, so references inside a
    // drawn phrase stay literal.
    static constexpr std::array<ExpansionPass, 44> kPasses = {{
        {0, 0, 0, EvaluateNamePart},
        {1, 0, 1, EvaluateNamePart},
        {2, 0, 2, EvaluateNamePart},
        {3, 0, 3, EvaluateNamePart},
        {4, 0, 4, EvaluateNamePart},
        {5, 0, 5, EvaluateNamePart},
        {11, 1, 0, EvaluateNameDigest},
        {10, 2, 0, EvaluateNameDigest},
        {9, 3, 0, EvaluateNameDigest},
        {8, 4, 0, EvaluateNameDigest},
        {7, 5, 0, EvaluateNameDigest},
        {16, 1, 0, EvaluateContentDigest},
        {15, 2, 0, EvaluateContentDigest},
        {14, 3, 0, EvaluateContentDigest},
        {13, 4, 0, EvaluateContentDigest},
        {12, 5, 0, EvaluateContentDigest},
        {17, 6, 0, EvaluateNumbering},
        // Counts, size, attributes.
        {18, 7, 0, EvaluateTextCount},
        {19, 8, 0, EvaluateTextCount},
        {20, 9, 0, EvaluateTextCount},
        {21, 10, 0, EvaluateTextCount},
        {22, 11, 0, EvaluateFileSize},
        {23, 12, 0, EvaluateAttributes},
        // Random texts.
        {24, 13, 0, EvaluateRandomText},
        {25, 14, 0, EvaluateRandomText},
        {26, 15, 0, EvaluateRandomText},
        {27, 16, 0, EvaluateRandomText},
        {28, 17, 0, EvaluateRandomText},
        // Times.
        {30, 18, 0, EvaluateTime},
        {31, 19, 0, EvaluateTime},
        {32, 20, 0, EvaluateTime},
        {33, 21, 0, EvaluateTime},
        // Type and font names.
        {34, 22, 0, EvaluateTypeName},
        {35, 23, 0, EvaluateFontName},
        // Extraction from the file's text.
        {36, 24, 0, EvaluateExtraction},
        {37, 25, 0, EvaluateExtraction},
        {39, 26, 0, EvaluateExtraction},
        {38, 27, 0, EvaluateExtraction},
        // Pictures, media, cut-and-convert, tags, phrases.
        {40, 28, 0, EvaluatePictureSize},
        {41, 29, 0, EvaluatePictureSize},
        {42, 30, 0, EvaluateMediaLength},
        {6, 31, 0, EvaluateCutConvert},
        {43, 32, 0, EvaluateTrackTags},
        {29, 33, 0, EvaluatePhrase},
    }};
    return kPasses;
}
