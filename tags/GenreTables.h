#pragma once
// The genre names in ID3v1 order: index 0 to 147 is the ID3v1 genre code, index 148 one further
// name without a code. Three languages: 0 both ("蓝调(Blues)"), 1 Chinese, 2 English.

#include "core/text/Text.h"

#include <memory>
#include <vector>

namespace tags {

using GenreList = std::vector<Text>;

constexpr int kGenreNameCount = 149;
constexpr int kId3v1GenreCodeCount = 148;

// The list of a language; a language outside 0 to 2 counts as 0. The lists are built once and
// shared; they never change.
std::shared_ptr<const GenreList> GenreListOf(int language);

// The ID3v1 code of a genre name, looked up in all three lists with the letters A-Z compared
// without case; -1 when no name with a code matches.
int GenreCodeOfName(const Text& name);

}  // namespace tags
