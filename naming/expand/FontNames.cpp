#include "naming/expand/FontNames.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <memory>
#include <string>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The installed font file whose own name equals the file name of `path`.
std::string InstalledFontFile(const std::string& path)
{
    const std::string name =
        path.substr(path.find_last_of("/\\") == std::string::npos ? 0 : path.find_last_of("/\\") + 1);
    if (name.empty() || !FcInit())
        return {};
    PatternPtr pattern(FcPatternCreate());
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern.get(), objects);
    FcObjectSetDestroy(objects);
    std::string found;
    for (int i = 0; fonts && i < fonts->nfont && found.empty(); ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        const std::string candidate(reinterpret_cast<const char*>(file));
        if (candidate.size() > name.size() &&
            candidate.compare(candidate.size() - name.size(), name.size(), name) == 0 &&
            candidate[candidate.size() - name.size() - 1] == '/')
            found = candidate;
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    return found;
}

// Lower is better: mainland Chinese, other Chinese, English, anything else.
int LanguageRank(const std::string& language)
{
    if (language == "zh-cn" || language == "zh-sg")
        return 0;
    if (language.rfind("zh", 0) == 0)
        return 1;
    if (language.rfind("en", 0) == 0)
        return 2;
    return 3;
}

}  // namespace

Text FontNameFromFile(const std::string& fsPath)
{
    std::string file = fsPath;
    if (!IsRegularFile(file))
        file = InstalledFontFile(file);
    if (file.empty())
        return Text();
    int count = 0;
    PatternPtr face(FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, &count));
    if (!face)
        return Text();
    std::string best;
    int bestRank = 4;
    FcChar8* family = nullptr;
    for (int i = 0; FcPatternGetString(face.get(), FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        FcChar8* language = nullptr;
        const bool hasLanguage = FcPatternGetString(face.get(), FC_FAMILYLANG, i, &language) == FcResultMatch;
        const int rank = hasLanguage ? LanguageRank(reinterpret_cast<const char*>(language)) : 3;
        if (rank < bestRank) {
            bestRank = rank;
            best = reinterpret_cast<const char*>(family);
        }
    }
    return Text::FromUtf8(best);
}
