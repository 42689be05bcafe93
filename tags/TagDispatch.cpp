#include "tags/TagDispatch.h"

#include "platform/rewrite/SafeRewrite.h"
#include "tags/TagEngine.h"
#include "tags/undo/FileSplice.h"

namespace {

// One format with a single tag: its reader and writer.
struct SingleTagFormat {
    const char* extension;
    bool (TagEngine::*read)(const std::string&, TagRecord&) const;
    bool (TagEngine::*write)(const std::string&, const TagRecord&) const;
};

constexpr SingleTagFormat kFormats[] = {
    {"wma", &TagEngine::ReadWma, &TagEngine::WriteWma},
    {"ape", &TagEngine::ReadApe, &TagEngine::WriteApe},
    {"ogg", &TagEngine::ReadOgg, &TagEngine::WriteOgg},
    {"flac", &TagEngine::ReadFlac, &TagEngine::WriteFlac},
};

const SingleTagFormat* FormatOf(const Text& extension)
{
    for (const SingleTagFormat& format : kFormats)
        if (extension.view() == format.extension)
            return &format;
    return nullptr;
}

}  // namespace

bool HasTagFormat(const Text& extension)
{
    return extension == Text("mp3") || FormatOf(extension) != nullptr;
}

void ReadTagsByExtension(const TagEngine& engine, const std::string& fsPath,
                         const TagVersionFlags& versionFlags, const Text& extension, TagRecord& record1,
                         TagRecord& record2, TagRecord& record3)
{
    if (extension == Text("mp3")) {
        if (versionFlags[kId3v1])
            engine.ReadId3v1(fsPath, record1);
        if (versionFlags[kId3v2])
            engine.ReadId3v2(fsPath, record2);
        if (versionFlags[kApeV2])
            engine.ReadApe(fsPath, record3);
        return;
    }
    if (const SingleTagFormat* format = FormatOf(extension))
        (engine.*(format->read))(fsPath, record1);
}

bool WriteTagsByExtension(const TagEngine& engine, const std::string& fsPath,
                          const TagVersionFlags& versionFlags, const Text& extension,
                          const TagRecord& record1, const TagRecord& record2, const TagRecord& record3)
{
    if (extension == Text("mp3")) {
        bool ok = true;
        {
            // ID3v1 and ID3v2 are one rewrite: a kill between them leaves the old file.
            RewriteTogether together;
            if (versionFlags[kId3v1]) {
                TagRecord id3v1 = record1;
                ok = engine.WriteId3v1(fsPath, id3v1) && ok;
            }
            if (versionFlags[kId3v2])
                ok = engine.WriteId3v2(fsPath, record2) && ok;
            ok = together.Finish() && ok;
        }
        if (versionFlags[kApeV2])
            ok = engine.WriteApe(fsPath, record3) && ok;
        return ok;
    }
    if (const SingleTagFormat* format = FormatOf(extension))
        return (engine.*(format->write))(fsPath, record1);
    return false;
}

bool WriteTagsKeepingSplices(const TagEngine& engine, const std::string& fsPath,
                             const TagVersionFlags& versionFlags, const Text& extension,
                             const TagRecord& record1, const TagRecord& record2, const TagRecord& record3,
                             std::vector<FileSplice>& splices, TagWriteFailure* failure)
{
    // Every rewrite a writer commits is kept, also that of a writer which failed after it.
    SpliceWatch watch;
    const bool ok = WriteTagsByExtension(engine, fsPath, versionFlags, extension, record1, record2, record3);
    for (FileSplice& splice : watch.Take())
        splices.push_back(std::move(splice));
    if (!ok && failure)
        *failure = {watch.failedError(), watch.failedProblem()};
    return ok;
}
