#include "core/files/FileTypeNames.h"

#include <QMimeDatabase>

#include <mutex>
#include <unordered_map>

namespace {

struct TypeNameCache {
    std::mutex mutex;
    std::unordered_map<Text, Text> byExtension;  // node-based: entries never move
    Text folder = "文件夹"_t;
    Text unknown = "未知文件类型"_t;
};

TypeNameCache& Cache()
{
    static TypeNameCache* cache = new TypeNameCache;  // never freed: rows point into it
    return *cache;
}

Text LookUp(const Text& extension)
{
    const QMimeDatabase database;
    const QList<QMimeType> types =
        database.mimeTypesForFileName(QStringLiteral("x.") + extension.toQString());
    if (types.isEmpty())
        return Text();
    return Text::FromQString(types.first().comment());
}

}  // namespace

const Text* InternedFileTypeName(const Text& extension, bool isFolder)
{
    TypeNameCache& cache = Cache();
    if (isFolder)
        return &cache.folder;
    if (extension.empty())
        return &cache.unknown;
    std::lock_guard lock(cache.mutex);
    auto found = cache.byExtension.find(extension);
    if (found == cache.byExtension.end()) {
        Text name = LookUp(extension);
        found = cache.byExtension.emplace(extension, name.empty() ? cache.unknown : std::move(name)).first;
    }
    return &found->second;
}

Text FileTypeName(const Text& extension, bool isFolder)
{
    return *InternedFileTypeName(extension, isFolder);
}
