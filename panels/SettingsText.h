#pragma once
// The settings text of a column panel: its stored controls' values in the panel's fixed field
// order, joined by "|*|". There is no escaping: a text field that holds "|*|" itself moves every
// later field one place on when the text is applied again.
//
// Stored forms: check and radio boxes "真" or "假" (only "真" checks); combo selections and
// pages their 0-based index in decimal ("-1" for none); edit boxes their text as it stands,
// CR LF included, unless the field's form turns line breaks into "|nr|" or drops them.

#include "core/text/Text.h"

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

// Multi-line edit boxes of some panels keep their line breaks as "|nr|" inside the text.
Text LinesToField(const Text& text);
Text LinesFromField(const Text& field);
// The form of the panels that drop line breaks instead.
Text WithoutLineBreaks(const Text& text);
