#pragma once
// Tool tips on controls: a plain tip with the given text.

#include "core/text/Text.h"

class QWidget;

void AddTooltip(QWidget* control, const Text& text);
