/*
 * Picks the start-up language and lists the selectable ones, both through the same availability
 * test, so a language switched off in the table is neither chosen automatically nor listed.
 */
#include "schema/config/LanguageTable.h"

namespace orvel::schema::config {

bool IsLanguageOffered(const cfg::LocalizationSettingItem& row) {
    return row.isavailable() >= 1;
}

int32_t ChooseStartupLanguage(const cfg::PBLocalizationSettings* table, int32_t storedChoice, int32_t deviceLanguage) {
    if (storedChoice != kNoLanguageChoice) {
        return storedChoice;
    }
    if (table != nullptr) {
        for (const cfg::LocalizationSettingItem& row : table->items()) {
            // Compares the device's language key but returns the row's language index; the two are
            // separate numberings and must not be swapped.
            if (IsLanguageOffered(row) && row.systemkey() == deviceLanguage) {
                return row.idlanguage();
            }
        }
    }
    return kFallbackLanguageIndex;
}

std::vector<const cfg::LocalizationSettingItem*> OfferedLanguages(const cfg::PBLocalizationSettings& table) {
    std::vector<const cfg::LocalizationSettingItem*> rows;
    for (const cfg::LocalizationSettingItem& row : table.items()) {
        if (IsLanguageOffered(row)) {
            rows.push_back(&row);
        }
    }
    return rows;
}

} // namespace orvel::schema::config
