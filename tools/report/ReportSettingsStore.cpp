#include "tools/report/ReportSettingsStore.h"

#include "core/ProgramPaths.h"
#include "core/config/AtomicFile.h"
#include "core/config/StoredForms.h"

#include <sys/stat.h>
#include <cstdio>
#include <map>

namespace {

const std::string kFormatLine = "[zelkbrenvik report settings 1]";

// Field names and their order in the file.
struct Field {
    const char* name;
    Text ReportStoredSettings::*text = nullptr;
    int ReportStoredSettings::*number = nullptr;
    bool ReportStoredSettings::*flag = nullptr;
};

const Field kFields[] = {
    {"标题", &ReportStoredSettings::title},
    {"备注", &ReportStoredSettings::remark},
    {"页号位置", nullptr, &ReportStoredSettings::pageNumberPosition},
    {"纸张", nullptr, &ReportStoredSettings::paper},
    {"字体大小", &ReportStoredSettings::fontSize},
    {"每页行数", &ReportStoredSettings::rowsPerPage},
    {"增加序号", nullptr, nullptr, &ReportStoredSettings::serial},
    {"纸张方向", nullptr, &ReportStoredSettings::orientation},
    {"默认色", nullptr, nullptr, &ReportStoredSettings::defaultColours},
    {"自配色", nullptr, nullptr, &ReportStoredSettings::builtInColours},
    {"自定义行", nullptr, nullptr, &ReportStoredSettings::customRows},
    {"自定义列", nullptr, nullptr, &ReportStoredSettings::customColumns},
    {"行标", nullptr, &ReportStoredSettings::rowHeader},
    {"奇行", nullptr, &ReportStoredSettings::oddRow},
    {"偶行", nullptr, &ReportStoredSettings::evenRow},
    {"列标", nullptr, &ReportStoredSettings::columnHeader},
    {"奇列", nullptr, &ReportStoredSettings::oddColumn},
    {"偶列", nullptr, &ReportStoredSettings::evenColumn},
};

bool IsStore(const std::string& bytes)
{
    return bytes.compare(0, kFormatLine.size(), kFormatLine) == 0;
}

}  // namespace

ReportSettingsStore::ReportSettingsStore(std::string folder)
    : path_((folder.empty() ? WritableDataFolder() : folder) + "/qv.dat")
{
}

bool ReportSettingsStore::Exists() const
{
    struct stat info {};
    return ::stat(path_.c_str(), &info) == 0;
}

std::optional<ReportStoredSettings> ReportSettingsStore::Read() const
{
    const std::optional<std::string> bytes = config::ReadWholeFile(path_);
    if (!bytes || !IsStore(*bytes))
        return std::nullopt;
    std::map<std::string, Text> values;
    size_t start = kFormatLine.size();
    while (start < bytes->size()) {
        size_t end = bytes->find("\r\n", start);
        if (end == std::string::npos)
            end = bytes->size();
        const std::string line = bytes->substr(start, end - start);
        const size_t equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] =
                config::DecodeLineBreaks(Text::FromBytes(line.substr(equals + 1)));
        start = end + 2;
    }
    ReportStoredSettings settings;
    for (const Field& field : kFields) {
        const auto found = values.find(Text::FromUtf8(field.name).bytes());
        if (found == values.end())
            continue;
        if (field.text)
            settings.*field.text = found->second;
        else if (field.number)
            settings.*field.number = static_cast<int>(config::ParseStoredNumber(found->second));
        else
            settings.*field.flag = config::IsStoredTrue(found->second);
    }
    return settings;
}

bool ReportSettingsStore::Write(const ReportStoredSettings& settings) const
{
    std::string bytes = kFormatLine;
    for (const Field& field : kFields) {
        Text value;
        if (field.text)
            value = config::EncodeLineBreaks(settings.*field.text);
        else if (field.number)
            value = Text::FromBytes(std::to_string(settings.*field.number));
        else
            value = config::FormatStoredBool(settings.*field.flag);
        bytes += "\r\n" + Text::FromUtf8(field.name).bytes() + "=" + value.bytes();
    }
    bytes += "\r\n";
    return config::WriteFileAtomically(path_, bytes, false) == 0;
}

void ReportSettingsStore::Delete() const
{
    const std::optional<std::string> bytes = config::ReadWholeFile(path_);
    if (bytes && IsStore(*bytes))
        std::remove(path_.c_str());
}
