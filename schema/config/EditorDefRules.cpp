/*
 * Scans the table from the top, so of several entries with one chip id the earliest wins; the
 * result points into `table`.
 */
#include "schema/config/EditorDefRules.h"

namespace orvel::schema::config {

const Orvel::Match3::Config::PBEditorDef* FindEditorDef(const Orvel::Match3::Config::PBEditorDefs& table,
                                                        std::uint32_t chipId) {
    for (const auto& def : table.chips()) {
        if (def.chip_id() == chipId) {
            return &def;
        }
    }
    return nullptr;
}

} // namespace orvel::schema::config
