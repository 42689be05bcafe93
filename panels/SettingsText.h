#pragma once
// The settings text of a column panel: its stored controls' values in the panel's fixed field
// order, joined by "|*|".
//
// A text field that holds "|*|" itself is written with one star more ("|**|"), and any run of
// stars between bars (or between a bar and the field's end) likewise, so the text splits back
// into the fields it was made of; applying takes one star off such runs of two or more. Texts
// written before this escape read as they always did unless a field held such a run of two stars
// or more. The "|nr|" line breaks of multi-line fields escape a typed "|nr|" the same way
// ("|nrr|"). Every search here steps over whole characters, so the trail byte 0x7C ("|") of a
// double-byte character never counts as a bar.
//
// Stored forms: check and radio boxes "真" or "假" (only "真" checks); combo selections and
// pages their 0-based index in decimal ("-1" for none); edit boxes their text as it stands,
// CR LF included, unless the field's form turns line breaks into "|nr|" or drops them.

#include "core/text/Text.h"

#include <QDateTime>

#include <optional>
#include <vector>

// Joins the fields; every field after the first is preceded by "|*|", empty ones too.
Text JoinSettingsFields(const std::vector<Text>& fields);
// Splits at every "|*|" (empty fields between separators kept) and pads with empty fields up to
// minimumFields.
std::vector<Text> SplitSettingsText(const Text& text, int minimumFields);

Text BoolField(bool checked);
Text IndexField(int index);
// The index form most panels apply: the number's low byte, so "-1" gives 255, which selects
// nothing in a shorter list; a text without a number gives 0.
int IndexFromFieldLowByte(const Text& field);
// The index form of the panels that select the number itself (a number outside the list
// selects nothing).
int IndexFromFieldWhole(const Text& field);

// A text field as it stands in the settings text, and back.
Text EscapeFieldText(const Text& text);
Text UnescapeFieldText(const Text& field);

// Multi-line edit boxes of some panels keep their line breaks as "|nr|" inside the text (a
// typed "|nr|" stays text).
Text LinesToField(const Text& text);
Text LinesFromField(const Text& field);
// The form of the panels that drop line breaks instead.
Text WithoutLineBreaks(const Text& text);

// Date-time pickers: "2021年1月3日" followed by "8时5分3秒", "8时5分" when the seconds are 0,
// "8时" when the minutes are 0 too, and nothing at midnight; no leading zeros. A field that does
// not read as a date gives nothing (the picker keeps its value).
Text DateTimeField(const QDateTime& when);
std::optional<QDateTime> DateTimeFromField(const Text& field);
