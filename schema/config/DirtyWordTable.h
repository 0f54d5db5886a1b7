#pragma once
// The word filter table: a character tree built from a plain word list, and the walk the filter makes.
//
// A word is the path of its UTF-16 code units from the root (a character outside the basic plane is two
// steps); the node of its last unit has `is_word`. ASCII capitals are folded to lower case when building and
// when matching, nothing else is folded.
//
// Every character adds two levels of message nesting (the map entry and the child node), more than the
// protobuf JSON parser and the binary reader's default limit of 100 allow for long words. So the table is
// built from content/Configs/PBDirtyWord.txt by BuildDirtyWordTable (never through JSON), words are at most
// kDirtyWordMaxUnits units long, and the asset is read with ParseDirtyWordTable, whose nesting limit fits.

#include "PBDirtyWord.pb.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr size_t kDirtyWordMaxUnits = 64;
// The binary nesting limit that holds the deepest table BuildDirtyWordTable makes, with room to spare.
inline constexpr int kDirtyWordRecursionLimit = 2 * static_cast<int>(kDirtyWordMaxUnits) + 8;

// The words of a list file: one word per line (UTF-8), blanks around a word and empty lines skipped.
std::vector<std::string> ParseDirtyWordList(std::string_view text);

// The tree of the words. A word that is empty, not UTF-8 or longer than kDirtyWordMaxUnits UTF-16 units is
// left out with one log line each; words already in the tree change nothing.
cfg::PBDirtyWord BuildDirtyWordTable(std::span<const std::string> words);

// Reads the asset's bytes with the raised nesting limit; false (and `out` cleared) on bad bytes.
bool ParseDirtyWordTable(std::string_view bytes, cfg::PBDirtyWord& out);

// The number of units of the shortest word that starts at `pos` of `text`, 0 when none does (a word begun
// but cut off by the end of the text does not count).
size_t DirtyWordMatchAt(const cfg::PBDirtyWord& root, std::u16string_view text, size_t pos);

// Masks every word found from left to right, one '*' per unit; matching resumes right after a masked word,
// and letters keep their case where they are not masked. True when something was masked: `buffer` (emptied
// first, reusable across calls) then holds the result. False when nothing matched: the text stands as it is
// and `buffer` is not filled.
bool MaskDirtyWords(const cfg::PBDirtyWord& root, std::u16string_view text, std::u16string& buffer);

// The same walk on UTF-8 text, unit for unit as on its UTF-16 form, with a UTF-8 result. True when something
// was masked: `buffer` (emptied first, reusable across calls) then holds the result. False when nothing
// matched or the text is not UTF-8: the text stands as it is, `buffer` is not filled and nothing is
// allocated, so filtering clean text costs no memory. A surrogate pair split by a mask leaves U+FFFD for its
// unmasked half.
bool MaskDirtyWords(const cfg::PBDirtyWord& root, std::string_view text, std::string& buffer);

// The same walk on UTF-8 text (the form the game's strings have): the masked text, or `text` itself when
// nothing matched. Text that is not UTF-8 is returned unchanged.
std::string FilterDirtyWords(const cfg::PBDirtyWord& root, std::string_view text);

} // namespace orvel::schema::config
