/*
 * Maps a language index to a name table and joins randomly drawn name parts from the rows it is
 * given.
 */
#include "schema/config/RandomNameTables.h"

namespace orvel::schema::config {

int32_t RandomNameTableIndex(int32_t languageIndex) {
    return languageIndex >= 0 && languageIndex < kRandomNameTableCount ? languageIndex : 2;
}

std::string ProposeRandomName(const google::protobuf::RepeatedPtrField<cfg::PBRandomNameItem>& rows,
                              ITableRandom& random) {
    const int32_t n = rows.size();
    if (n == 0) {
        return "Player";
    }
    const int32_t a = random.Range(0, n);
    const int32_t b = random.Range(0, n);
    const int32_t c = random.Range(0, 2);
    std::string name = rows.Get(a).firstname() + rows.Get(b).lastname();
    if (c == 1) {
        // The number comes from its own row, and this extra draw happens only when c is 1.
        name += std::to_string(rows.Get(random.Range(0, n)).num());
    }
    return name;
}

} // namespace orvel::schema::config
