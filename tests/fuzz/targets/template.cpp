// Templates with placeholders: the references the rename engine expands (with the default
// definitions, or with definitions read from an ini text), the date templates and the song tag
// tokens.
//
// Input: the template, then optionally a NUL byte and the ini text that holds the definitions.
#include "FuzzKit.h"
#include "TagFuzzKit.h"
#include "core/config/ConfigStore.h"
#include "naming/expand/DateTemplate.h"
#include "naming/expand/TagPlaceholders.h"
#include "naming/rules/RenameEngine.h"
#include "naming/store/PlaceholderPersistence.h"
#include "naming/store/ReferenceDelimiters.h"
#include "tags/TagEngine.h"

#include <QDateTime>

namespace {

void LoadStore(PlaceholderStore& store, const Text& iniText)
{
    ConfigStore config;
    config.SetWholeText(iniText);
    PersistPlaceholderStore(store, config, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Prepare();
    static PlaceholderStore defaults;
    static const bool loaded = (SetDelimiters({}), LoadStore(defaults, Text()), true);
    const TagEngine tags;  // the song-tag placeholders read the scratch file with it
    (void)loaded;

    const auto [templateBytes, iniBytes] = fuzz::SplitAt(fuzz::Bytes(data, size), std::string_view("\0", 1));
    const Text templateText = Text::FromBytes(std::string(templateBytes));
    // A small file the content placeholders may open.
    const RowPath row(Text::FromFsName(fuzz::AsScratchFile("第一行\r\nline 2 42\r\n", "txt")));

    if (iniBytes.empty()) {
        RenameEngine engine(defaults, tags, std::make_shared<NumberingFolderMemories>());
        (void)engine.ExpandPlaceholders(templateText, row);
    } else {
        PlaceholderStore store;
        LoadStore(store, Text::FromBytes(std::string(iniBytes)));
        RenameEngine engine(store, tags, std::make_shared<NumberingFolderMemories>());
        engine.ResetNumberingCounters();
        (void)engine.ExpandPlaceholders(templateText, row);
    }

    static const QDateTime when(QDate(2009, 12, 31), QTime(23, 5, 0));
    const std::uint8_t flags = size ? data[size - 1] : 0;
    (void)FormatDateTemplate(when, templateText,
                             {.zeroFill = bool(flags & 1),
                              .chinese = bool(flags & 2),
                              .singleDigit = bool(flags & 4),
                              .traditional = bool(flags & 8),
                              .zeroChar = bool(flags & 16)});
    (void)HasSongTagTokens(templateText);
    (void)FillTagTokens(templateText, fuzz::RecordToWrite());
    return 0;
}
