#include "naming/expand/PassOrder.h"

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
        {18, 7, 0, nullptr},
        {19, 8, 0, nullptr},
        {20, 9, 0, nullptr},
        {21, 10, 0, nullptr},
        {22, 11, 0, nullptr},
        {23, 12, 0, nullptr},
        // Random texts.
        {24, 13, 0, nullptr},
        {25, 14, 0, nullptr},
        {26, 15, 0, nullptr},
        {27, 16, 0, nullptr},
        {28, 17, 0, nullptr},
        // Times.
        {30, 18, 0, nullptr},
        {31, 19, 0, nullptr},
        {32, 20, 0, nullptr},
        {33, 21, 0, nullptr},
        // Type and font names.
        {34, 22, 0, nullptr},
        {35, 23, 0, nullptr},
        // Extraction from the file's text.
        {36, 24, 0, nullptr},
        {37, 25, 0, nullptr},
        {39, 26, 0, nullptr},
        {38, 27, 0, nullptr},
        // Pictures, media, cut-and-convert, tags, phrases.
        {40, 28, 0, nullptr},
        {41, 29, 0, nullptr},
        {42, 30, 0, nullptr},
        {6, 31, 0, nullptr},
        {43, 32, 0, nullptr},
        {29, 33, 0, nullptr},
    }};
    return kPasses;
}
