#pragma once
// The names a test of "any encoding" goes through: UTF-8 Chinese, the same characters in GBK,
// UTF-8 accented, and bytes valid in neither; and the folders they are put in, UTF-8 and GBK.

inline constexpr const char* kStemsInEveryEncoding[] = {"报告", "\xB1\xA8\xB8\xE6", "café", "\xFF\xFE"};
inline constexpr const char* kFileNamesInEveryEncoding[] = {"报告.txt", "\xB1\xA8\xB8\xE6.txt", "café.txt",
                                                            "\xFF\xFE.txt"};
inline constexpr const char* kFoldersInEveryEncoding[] = {"文件夹", "\xCE\xC4\xBC\xFE\xBC\xD0"};
