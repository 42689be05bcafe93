#pragma once
// What a rename run does to its copy of the column's record before the first row: the record's
// own PrepareForRun (declared with the record in naming/rules/NameColumnSettings.h, defined in
// NameSettingsPreparation.cpp) starts the counters, compiles the patterns, opens the list. The
// rules then read it row by row. A record that declares none has nothing to prepare.

template <typename Record>
void PrepareRecordForRun(Record& settings)
{
    if constexpr (requires { settings.PrepareForRun(); })
        settings.PrepareForRun();
}
