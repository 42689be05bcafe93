// Typed values of the current section, and byte values.
#include "core/config/ByteValueFiles.h"
#include "core/config/ConfigStore.h"
#include "core/config/StoredDateTime.h"
#include "core/config/StoredForms.h"

using Lock = std::lock_guard<std::recursive_mutex>;

void ConfigStore::SetSection(const Text& section)
{
    Lock lock(mutex);
    currentSection = section;
}

bool ConfigStore::SetText(const Text& key, const Text& text)
{
    Lock lock(mutex);
    return WriteValue(currentSection, key, config::EncodeLineBreaks(text)) == kDone;
}

Text ConfigStore::GetText(const Text& key, const Text& defaultText)
{
    Lock lock(mutex);
    return config::DecodeLineBreaks(ReadValue(currentSection, key, config::EncodeLineBreaks(defaultText)));
}

bool ConfigStore::SetNumber(const Text& key, double number)
{
    Lock lock(mutex);
    return WriteValue(currentSection, key, config::FormatStoredNumber(number)) == kDone;
}

double ConfigStore::GetNumber(const Text& key, double defaultNumber)
{
    Lock lock(mutex);
    return config::ParseStoredNumber(
        ReadValue(currentSection, key, config::FormatStoredNumber(defaultNumber)));
}

bool ConfigStore::SetBool(const Text& key, bool value)
{
    Lock lock(mutex);
    return WriteValue(currentSection, key, config::FormatStoredBool(value)) == kDone;
}

bool ConfigStore::GetBool(const Text& key, bool defaultValue)
{
    Lock lock(mutex);
    return config::IsStoredTrue(ReadValue(currentSection, key, config::FormatStoredBool(defaultValue)));
}

bool ConfigStore::GetBoolNotFalse(const Text& key, bool defaultValue)
{
    Lock lock(mutex);
    return !config::IsStoredFalse(ReadValue(currentSection, key, config::FormatStoredBool(defaultValue)));
}

bool ConfigStore::SetDateTime(const Text& key, double oleDate)
{
    Lock lock(mutex);
    return WriteValue(currentSection, key, config::FormatStoredDateTime(oleDate)) == kDone;
}

double ConfigStore::GetDateTime(const Text& key, double defaultOleDate)
{
    Lock lock(mutex);
    const Text stored = ReadValue(currentSection, key, config::FormatStoredDateTime(defaultOleDate));
    // A text that is no stored date-time (the empty text included) reads as date-time 0.
    return config::ParseStoredDateTime(stored).value_or(0.0);
}

bool ConfigStore::WriteBytes(const Text& key, const std::string& bytes)
{
    Lock lock(mutex);
    const auto path = config::ByteValueFsPath(fsIniPath, currentSection, key);
    return path && config::WriteByteValue(*path, bytes);
}

std::string ConfigStore::ReadBytes(const Text& key, const std::string& defaultBytes)
{
    Lock lock(mutex);
    const auto path = config::ByteValueFsPath(fsIniPath, currentSection, key);
    if (!path)
        return defaultBytes;
    return config::ReadByteValue(*path).value_or(defaultBytes);
}
