#pragma once
// Arabic digits to and from Chinese numerals.

#include "core/text/Text.h"
#include "naming/convert/TextConversionChoices.h"

struct ChineseNumeralOptions {
    bool singleDigit = false;  // digit by digit instead of each run's reading
    bool traditional = false;  // the financial characters
    bool money = false;        // an amount of money
    bool zeroChar = false;     // single digits: 零 for 0, else 〇
};

// ToChineseNumerals: DigitsToChineseNumerals; NumeralsToDigits: each simple numeral 零 一 二 … 九
// becomes its digit (〇, 十, 百 and the financial forms stay); any other value leaves the text alone.
Text ConvertDigits(const Text& text, DigitConversion conversion, const ChineseNumeralOptions& options);

// Single-digit mode: every digit becomes its numeral where it stands (the financial form with
// traditional; else 零 with zeroChar or 〇 for 0), each followed by 圆整 or 元整 with money. Run
// mode: every run of digits becomes the reading of its value (a money amount with money; the
// financial characters with traditional).
Text DigitsToChineseNumerals(const Text& text, const ChineseNumeralOptions& options);
