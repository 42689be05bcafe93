#pragma once
// The column 图片: each picture of the run is converted (ImageTransform) and saved beside it,
// under its own name (rewritten in place) or a new one (a new file, an existing one replaced only
// on the duplicate prompt's answer). The drawing of each picture runs on a worker while the UI
// thread keeps the window alive; a picture that cannot be read fails its row and is not touched.
// A preview shows each row's new name. The run reads the ImageColumnSettings record of its
// request.

#include "batch/run/BatchRun.h"

bool RunImageColumn(BatchRun& run);
