#pragma once
// The fields of the config schemas whose values are localization keys, as data: the content tests walk
// them through every table of content/Configs and look each key up in its string table.

#include <span>
#include <string_view>

namespace orvel::test {

struct LocalizationKeyField {
    // Root message of a config table, without the package ("PBItems").
    std::string_view messageType;
    // Field names of the schema from the root down to a string field, joined by '.'. Repeated fields are
    // walked element by element; a map<> or ordered-map field continues through its entries' "value".
    std::string_view fieldPath;
    // The string table the game looks the key up in.
    std::string_view table;
};

// Every key field, grouped by schema file.
std::span<const LocalizationKeyField> LocalizationKeyFields();

} // namespace orvel::test
