#include "core/text/TextFileSearch.h"

#include "core/text/TextSearch.h"

namespace {

struct CloseOnReturn {
    std::unique_ptr<LineFile>& file;
    bool close;
    ~CloseOnReturn()
    {
        if (close)
            CloseFileHandle(file);
    }
};

}  // namespace

int64_t FindTextInFile(std::unique_ptr<LineFile>& file, const Text& text, int64_t startOffset,
                       bool ignoreCase, bool closeWhenDone)
{
    CloseOnReturn guard{file, closeWhenDone};
    if (!file)
        return -1;
    file->Seek(startOffset);
    Text line;
    while (!file->AtEnd()) {
        const int64_t lineStart = file->Offset();
        file->ReadLine(line);
        const int64_t at = FindTextFrom(line, text, 1, ignoreCase);
        if (at > 0)
            return lineStart + at - 1;
    }
    return -1;
}

int64_t CountTextInFile(std::unique_ptr<LineFile>& file, const Text& text, bool ignoreCase,
                        bool closeWhenDone)
{
    CloseOnReturn guard{file, closeWhenDone};
    if (!file || text.empty())
        return 0;
    file->Seek(0);
    const bool countLines = text == Text("\r\n");
    int64_t count = 0;
    Text line;
    while (file->ReadLine(line)) {
        if (countLines) {
            ++count;
            continue;
        }
        for (int64_t at = FindTextFrom(line, text, 1, ignoreCase); at > 0;
             at = FindTextFrom(line, text, at + static_cast<int64_t>(text.size()), ignoreCase))
            ++count;
    }
    return count;
}

void CloseFileHandle(std::unique_ptr<LineFile>& file)
{
    file.reset();
}
