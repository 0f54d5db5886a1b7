/*
 * Reads single settings for unlock checks and shuffles the loading tips with the caller's random
 * source.
 */
#include "schema/config/SettingsTables.h"

#include <string>
#include <utility>

namespace orvel::schema::config {

bool BonusLevelOpen(const cfg::PBConstant& constants, int32_t levelBeforeWin) {
    return levelBeforeWin >= constants.bonus_level();
}

bool FreeLivesGiftUnlocked(const cfg::PBGlobalConfigs* table, int32_t playerLevel) {
    if (table == nullptr) {
        return false;
    }
    const auto it = table->configs().find(std::string(kFreeLivesGiftSetting));
    // The comparison is strict: with unlocklevel 10 the gift is locked at level 10 and open at 11.
    return it != table->configs().end() && it->second.unlocklevel() < playerLevel;
}

// The pointers refer to rows of `table`, which must outlive the list; its own order is untouched.
std::vector<const cfg::GameTip*> ShuffledTips(const cfg::GameTips& table, ITableRandom& random) {
    std::vector<const cfg::GameTip*> tips;
    tips.reserve(static_cast<size_t>(table.tips_size()));
    for (const cfg::GameTip& tip : table.tips()) {
        tips.push_back(&tip);
    }
    const auto count = static_cast<int32_t>(tips.size());
    for (int32_t i = 0; i + 1 < count; ++i) {
        std::swap(tips[static_cast<size_t>(i)], tips[static_cast<size_t>(random.Range(i, count))]);
    }
    return tips;
}

} // namespace orvel::schema::config
