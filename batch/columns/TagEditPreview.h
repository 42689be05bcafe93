#pragma once
// What the preview column shows for a file of the column 曲目x: the fields the run sets, each as
// "<歌手：value>" with its value after the change.

#include "batch/columns/TagEditChanges.h"

Text TagEditPreviewText(const TagEditSettings& settings, const TagFileRecords& tags,
                        const TagPreviewNotes& notes);
