#pragma once
// The trial column 大写 (built only into the trial-column tests, tests/trialcolumn/): a name column
// added by following docs/architecture.md, "Adding a column", so that a change which breaks that
// recipe fails a test. Its rule puts the main name, and with its check box the extension, in upper
// case. A real name column keeps its record in naming/rules/NameColumnSettings.h.

struct UppercaseRenameSettings {
    bool withExtension = false;  // 选择框含扩展名
};
