#include "shell/PathBreadcrumb.h"

#include "core/text/FtpPathText.h"

#include <QString>

namespace {

// The bytes of the text that are not part of a common CJK ideograph (U+4E00 to U+9FA5).
int BytesOutsideIdeographs(const Text& text)
{
    int ideographBytes = 0;
    const QString chars = text.toQString();
    for (const QChar c : chars)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5)
            ideographBytes += static_cast<int>(Text::FromQString(QString(c)).size());
    return static_cast<int>(text.size()) - ideographBytes;
}

// The parts between the separators; the first may be empty (the root of an absolute path),
// empty parts after it are left out.
std::vector<Text> SplitParts(const Text& path, bool ftp)
{
    std::vector<Text> parts;
    const std::string& bytes = path.bytes();
    size_t from = 0;
    if (ftp) {
        // The scheme and the host stay one part: up to the first "/" after "//".
        const size_t hostStart = bytes.find("//");
        const size_t hostEnd =
            hostStart == std::string::npos ? bytes.find('/') : bytes.find('/', hostStart + 2);
        parts.push_back(path.substr(0, hostEnd == std::string::npos ? bytes.size() : hostEnd));
        if (hostEnd == std::string::npos)
            return parts;
        from = hostEnd + 1;
    } else {
        const size_t slash = bytes.find('/');
        parts.push_back(path.substr(0, slash == std::string::npos ? bytes.size() : slash));
        if (slash == std::string::npos)
            return parts;
        from = slash + 1;
    }
    while (from < bytes.size()) {
        size_t slash = bytes.find('/', from);
        if (slash == std::string::npos)
            slash = bytes.size();
        if (slash > from)
            parts.push_back(path.substr(from, slash - from));
        from = slash + 1;
    }
    return parts;
}

}  // namespace

std::vector<BreadcrumbSegment> BreadcrumbSegments(const Text& path)
{
    std::vector<BreadcrumbSegment> segments;
    if (path.empty())
        return segments;
    const std::vector<Text> parts = SplitParts(path, IsFtpPath(path));
    Text joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        BreadcrumbSegment segment;
        segment.caption = parts[i];
        if (i == 0 || i + 1 < parts.size())
            segment.caption += Text("/");
        joined += segment.caption;
        segment.path = joined;
        const double width = static_cast<double>(segment.caption.size()) * 8.5 + (i == 0 ? 6 : 0) +
                             BytesOutsideIdeographs(segment.caption);
        segment.width = static_cast<int>(width);
        segments.push_back(std::move(segment));
    }
    return segments;
}
