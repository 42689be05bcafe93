#include "core/text/FtpPathText.h"

#include "core/text/TextSearch.h"

bool IsFtpPath(const Text& path)
{
    return path.size() >= 4 && EqualsIgnoringCase(path.view().substr(0, 4), "ftp:");
}
