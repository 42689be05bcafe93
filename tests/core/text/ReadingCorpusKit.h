#pragma once
// Reading the texts of the reading corpus (tests/fixtures/text/reading-corpus) and cutting them
// into short texts, for the tests that measure the reading rule on them.

#include <filesystem>
#include <string>
#include <vector>

// The texts of a file: UTF-8, separated by the record separator 0x1E.
std::vector<std::string> CorpusTexts(const std::filesystem::path& file);

// The GB18030 bytes of a UTF-8 text (the program's own conversion).
std::string GbkOf(const std::string& utf8);
// Whether GB18030 bytes hold no four-byte character: GBK can hold them.
bool FitsGbk(const std::string& gb18030);

// The longest head of the text, in whole characters of the encoding, of at most `size` bytes.
std::string TextHead(const std::string& bytes, std::size_t size, bool utf8);

// The text from its start and from the start of each of its lines: more short texts from one.
std::vector<std::string> LineStarts(const std::string& text);

bool IsAsciiText(const std::string& bytes);

double Percent(int part, int whole);

// A name or word whose only letter is one letter of two UTF-8 bytes ("è", "2ο", "в"): it reads as
// one GB2312 character just as well (猫, 2锌), and a folder of GBK names reads it so.
bool IsOneLetterName(const std::string& name);
