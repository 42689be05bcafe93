// Shell shortcut files (.lnk): header, item id list, link info, string data and extra blocks.
#include "FuzzKit.h"
#include "platform/ShellLinkReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    (void)platform::ParseShellLink(fuzz::Bytes(data, size));
    return 0;
}
