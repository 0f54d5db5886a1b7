#pragma once
// Helpers many features share: the jump to where an item can be obtained, the sort orders of item and suit
// lists, a story task's episode label, date-time text, the Arabic locale test and a list shuffle.
//
// The helpers read the config cache and the player state they are handed; they keep no state of their own
// apart from the shuffle's generator. Main thread only.

#include "platform/core/DateTime.h"
#include "schema/config/TableRandom.h"

#include "PBItem.pb.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform::l10n {
class Localization;
}

namespace orvel::shell {

class AccessFeatureRegistry;
class ConfigManager;
class IPanelManager;
class IPlayerState;

class GameUtility {
public:
    // The name of the one right-to-left locale.
    static constexpr std::string_view kArabicLocaleName = "Arabic (ar)";

    // What the access jump reads.
    struct AccessServices {
        ConfigManager& configs;
        const platform::l10n::Localization& localization;
        const IPlayerState& player;
        const AccessFeatureRegistry& features;
    };

    // --- access jump ---
    // Takes the player to where the item can be obtained, or shows a tip that says why not; true when a panel
    // was opened. An item without an access kind does nothing. By the kind's row of PBAccess: an empty panel
    // name shows its no-way tip; otherwise the kind decides, with the tests of the feature registered for
    // it (IAccessFeature.h). `needClose` first closes the top panel (all panels for story tasks) before the
    // row's panel opens; the feature panels the battle pass, theme pack and mall kinds open close nothing.
    static bool DirectToAccess(IPanelManager& uiManager, const ::Orvel::Match3::Config::PBItem& item, bool needClose,
                               const AccessServices& services);

    // --- story ---
    // The `number` of the task group whose chain holds the task (first matching task, first matching group);
    // empty when either is missing.
    static std::string GetEpisodeByTaskID(ConfigManager& configs, int32_t taskID);

    // --- sorting ---
    // Owned first; then higher rarity (suits: their suit row's `rare`; other items: their look's `rare`; an
    // item without one after every item with one); then items bought in the glam room (first get way
    // 4001001); then lower `order`; then lower id. Ownership and rarity follow each item's own kind, so the
    // order is total and the same whatever order the list arrives in; the sort is stable.
    static void SortItem(std::vector<const ::Orvel::Match3::Config::PBItem*>& items, ConfigManager& configs,
                         const IPlayerState& player);
    // SortItem, then suits of the theme first, then higher suit rarity (items without a suit row last); items
    // equal in this second order keep the first one's order.
    static void SortThemeSuit(std::vector<const ::Orvel::Match3::Config::PBItem*>& items, int32_t themeID,
                              ConfigManager& configs, const IPlayerState& player);

    // --- text ---
    // "MM/dd/yyyy hh:mm:ss" on a 12-hour clock without an AM/PM mark ("03/05/2024 02:07:09"). Both cultures
    // the game formats dates in (en-US, and ar-AE in Arabic) write "/" and ":" and Latin digits, so the text is
    // the same in every locale.
    static std::string GetDateTimeString(platform::DateTime date);
    static bool IsSelectedLocaleArabic(const platform::l10n::Localization& localization);

    // --- shuffle ---
    // The process's generator, seeded from the clock on first use.
    static schema::config::ITableRandom& Rng();
    // From the end: with n the length, while n > 1 draw k in [0, n), decrease n, swap k and n.
    template <class T> static void Shuffle(std::vector<T>& list, schema::config::ITableRandom& random);
    template <class T> static void Shuffle(std::vector<T>& list) { Shuffle(list, Rng()); }
};

template <class T> void GameUtility::Shuffle(std::vector<T>& list, schema::config::ITableRandom& random) {
    size_t n = list.size();
    while (n > 1) {
        const auto k = static_cast<size_t>(random.Range(0, static_cast<int32_t>(n)));
        --n;
        std::swap(list[k], list[n]);
    }
}

} // namespace orvel::shell
