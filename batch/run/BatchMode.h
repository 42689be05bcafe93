#pragma once
// How a batch run treats the rows: a preview writes the new names into the 预览 column only, an
// execution changes the items (and records its undo), and an automatic preview is a preview that
// the panel starts by itself: it shows no status or progress and gives way to the user's runs.

enum class BatchMode { AutoPreview = 0, Preview = 1, Execute = 2 };
