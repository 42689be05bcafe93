// Internet shortcut files (.url): the address of section [InternetShortcut], and a page's title,
// as the file list reads them.
#include "FuzzKit.h"
#include "browser/list/LinkTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    const std::string_view bytes = fuzz::Bytes(data, size);
    (void)UrlShortcutAddress(bytes);
    (void)HtmlFileTitle(fuzz::AsMemoryFile(bytes));
    return 0;
}
