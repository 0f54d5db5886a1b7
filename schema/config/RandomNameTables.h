#pragma once
// Random name tables: the name the rename panel proposes, from the table of the current language.

#include "PBRandomName.pb.h"
#include "schema/config/TableRandom.h"

#include <cstdint>
#include <string>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kRandomNameTableCount = 10;

// The table of a language index: PBRandomName_<index> for 0 to 9, PBRandomName_2 for every other value
// (-1, before a language is set, included).
int32_t RandomNameTableIndex(int32_t languageIndex);

// A proposed name: FirstName of row a and LastName of row b, a and b drawn in [0, n) in that order, then a
// draw in [0, 2): 1 appends Num of a fourth draw's row in decimal. "Player" for an empty table.
std::string ProposeRandomName(const google::protobuf::RepeatedPtrField<cfg::PBRandomNameItem>& rows,
                              ITableRandom& random);

template <class Table> std::string ProposeRandomName(const Table& table, ITableRandom& random) {
    return ProposeRandomName(table.items(), random);
}

} // namespace orvel::schema::config
