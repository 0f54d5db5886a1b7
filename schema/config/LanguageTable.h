#pragma once
// The language table: the languages offered, and the automatic choice at the first start.

#include "PBKxLocalization.pb.h"

#include <cstdint>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// The stored choice before any language was set.
inline constexpr int32_t kNoLanguageChoice = -1;
// The locale used when no offered row matches the device language (the third of the locale list).
inline constexpr int32_t kFallbackLanguageIndex = 2;

bool IsLanguageOffered(const cfg::LocalizationSettingItem& row);

// The language index to use at start-up: a stored choice other than -1 as it stands (even one the table no
// longer offers); otherwise the `idLanguage` of the first offered row whose `systemKey` is the device
// language; otherwise 2. A missing table (null) gives the fallback too.
int32_t ChooseStartupLanguage(const cfg::PBLocalizationSettings* table, int32_t storedChoice, int32_t deviceLanguage);

// The rows of the language panel: the offered ones, in table order.
std::vector<const cfg::LocalizationSettingItem*> OfferedLanguages(const cfg::PBLocalizationSettings& table);

} // namespace orvel::schema::config
