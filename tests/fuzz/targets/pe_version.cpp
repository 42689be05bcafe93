// The version resource of a program in the Portable Executable format: the headers, the section
// table, the resource directories and the version blocks, from bytes and read from a file piece
// by piece.
#include "FuzzKit.h"
#include "platform/PeVersionInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    const std::string_view bytes = fuzz::Bytes(data, size);
    if (const auto info = platform::ParsePeVersionInfo(bytes)) {
        (void)info->Value("ProductName");
        if (info->fileVersion)
            (void)platform::FormatPeVersion(*info->fileVersion);
    }
    (void)platform::ReadPeVersionInfo(fuzz::AsMemoryFile(bytes));
    return 0;
}
