#pragma once
// The tip lines of a program's version information: 产品名称, 产品版本, 文件版本, 文件描述,
// 语    言, 源文件名, 公司名称, 内部名称, 合法版权, 合法商标, 备    注, each "label：value", joined by
// CR LF. A value that occurs inside a value shown before it is left out (a product version 1.2
// after a file version 1.2.3.4), except the language, which is always shown and hides nothing.
// A version text the string table lacks comes from the fixed version numbers.

#include "core/text/Text.h"

#include <string>
#include <string_view>

namespace platform {
struct PeVersionInfo;
}

Text VersionInfoText(const platform::PeVersionInfo& info);

// The lines of a program file on disk; empty when it has no version information.
Text FileVersionInfoText(const std::string& fsPath);

// The lines of a program file's bytes (the whole reading, for tests and fuzzing).
Text FileVersionInfoTextOfBytes(std::string_view bytes);

// The name of a Windows language id as the tip shows it ("中文(简体，中国)"); "0x0c1a" style for
// ids without a name here.
Text LanguageNameOf(unsigned languageId);
