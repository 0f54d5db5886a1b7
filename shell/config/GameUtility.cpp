/*
 * Decides where an item's access leads and in what order item lists appear, from config tables and
 * player state. A jump runs through DirectToAccess: find the access row, settle the kinds that
 * need no feature, then ask the registered feature its questions in the order of its kind;
 * AccessJump turns the outcome into a panel or a tip. Sorting first gathers a key per item, then
 * compares keys alone. The theme sort runs on top of the general one and relies on both being
 * stable.
 */
#include "shell/config/GameUtility.h"

#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/ItemTables.h"
#include "schema/config/MakeUpTables.h"
#include "shell/common/IPanelManager.h"
#include "shell/common/IPlayerState.h"
#include "shell/config/AccessFeatureRegistry.h"
#include "shell/config/ConfigManager.h"

#include "PBKxActivity.pb.h"
#include "PBKxTask.pb.h"
#include "PBKxTaskGroupMap.pb.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>

namespace orvel::shell {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;
namespace sc = schema::config;

constexpr std::string_view kTable = "Match3";
// Shown both when an item's kind has no row, and so no tips of its own, and when a kind leads
// nowhere.
constexpr std::string_view kCantGoKey = "Access_CantGo";
// PBEventOverallConfig entries the jump reads: the shop's gate and the seven-day event's.
constexpr int32_t kShopGateId = 29;
constexpr int32_t kSevenDaysGateId = 28;
constexpr int32_t kNoPaymentSource = 0;

// One jump: the row's tips and the ways it can end.
class AccessJump {
public:
    // Keeps references to the row and services, so it must not outlive the DirectToAccess call
    // that builds it. Its endings return what DirectToAccess itself returns, true after opening a
    // panel and false after a tip, so a branch can simply return the ending it picks.
    AccessJump(IPanelManager& ui, const cfg::PBAccessData& row, bool needClose, const GameUtility::AccessServices& s)
        : m_ui(ui), m_row(row), m_needClose(needClose), m_services(s) {}

    bool OpenRowPanel() {
        // Closing has to come before the push; afterwards the new panel would be the top one and
        // would be closed instead.
        if (m_needClose) {
            m_ui.CloseTop();
        }
        m_ui.Push(m_row.prefab());
        return true;
    }
    bool LevelTip(int32_t level) { return Tip(Text(m_row.leveltips(), level)); }
    // The tip is filled with the episode label, not the task id. A task without a group leaves
    // that argument empty, and the tip is still shown.
    bool TaskTip(int32_t task) {
        return Tip(Text(m_row.metatips(), GameUtility::GetEpisodeByTaskID(m_services.configs, task)));
    }
    bool TaskTipWithoutArgument() { return Tip(Text(m_row.metatips())); }
    bool TimeTip() { return Tip(Text(m_row.timetips())); }
    bool NoWayTip() { return Tip(Text(m_row.notips())); }
    bool CantGoTip() { return Tip(Text(kCantGoKey)); }

    // The common checks of the event kinds: running, level, task, then the current suit.
    bool EventChecks(const IAccessFeature& feature, int32_t itemId) {
        // The first failed test picks the tip, so the order matters: an event that has ended shows
        // the time tip even to a player whose level is also too low.
        if (!feature.IsRunning()) {
            return TimeTip();
        }
        if (!feature.IsLevelUnlocked()) {
            return LevelTip(feature.UnlockLevel());
        }
        if (!feature.IsTaskUnlocked()) {
            return TaskTip(feature.UnlockTask());
        }
        return feature.IsInCurrentSuit(itemId) ? OpenRowPanel() : NoWayTip();
    }

private:
    template <class... Args> std::string Text(std::string_view key, const Args&... args) const {
        return m_services.localization.GetString(kTable, key, args...);
    }
    bool Tip(const std::string& text) {
        m_ui.ShowTip(text);
        return false;
    }

    IPanelManager& m_ui;
    const cfg::PBAccessData& m_row;
    bool m_needClose;
    const GameUtility::AccessServices& m_services;
};

// Lets the default branch of the jump treat the six gift pack kinds alike; a new pack kind must be
// added here or it ends in the can't-go tip.
bool IsNewGiftPackKind(cfg::EAccessType kind) {
    switch (kind) {
    case cfg::EAccessType_NewGiftPack1:
    case cfg::EAccessType_NewGiftPack2:
    case cfg::EAccessType_NewGiftPack3:
    case cfg::EAccessType_NewGiftPack4:
    case cfg::EAccessType_NewGiftPack5:
    case cfg::EAccessType_NewGiftPack6:
        return true;
    default:
        return false;
    }
}

// The sort keys of one item, each from its own kind.
struct ItemSortKey {
    bool owned = false;
    // Empty means no rarity was found, which is different from a rarity of 0: SortsBefore puts
    // even 0 ahead of empty.
    std::optional<int32_t> rarity;
    bool buyable = false;
    int32_t order = 0;
    int32_t id = 0;
};

// Either table may be null; the item then simply has no rarity, and its other keys are still
// filled.
ItemSortKey SortKeyOf(const cfg::PBItem& item, const cfg::PBKxMakeUpSuits* suits, const cfg::PBKxMakeUpEvents* looks,
                      const IPlayerState& player) {
    ItemSortKey key;
    key.id = item.id();
    key.order = item.order();
    // Only the first get way counts: an item that lists the preferred way second is not buyable
    // here. The empty test guards the access to index 0.
    key.buyable = !item.get_way().empty() && item.get_way(0) == sc::kPreferredGetWay;
    if (sc::IsSuit(item)) {
        key.owned = player.IsSuitHave(item.id());
        if (const cfg::PBKxMakeUpSuit* suit = suits ? sc::FindSuit(*suits, item.id()) : nullptr) {
            key.rarity = suit->rare();
        }
    } else {
        // Ownership of anything but a suit is a held count above zero, while suits have their own
        // ownership query.
        key.owned = player.GetProp(item.id()) > 0;
        if (looks != nullptr) {
            key.rarity = sc::ItemRarity(*looks, item.id());
        }
    }
    return key;
}

// Strict weak order: owned, rarity (none last), buyable, order, id.
bool SortsBefore(const ItemSortKey& x, const ItemSortKey& y) {
    if (x.owned != y.owned) {
        return x.owned;
    }
    if (x.rarity != y.rarity) {
        // The two differ, so at most one is empty here, and the one with a value goes first. Past
        // this test both hold values and can be dereferenced. Rarities 3, none and 5 sort as 5, 3,
        // none.
        if (!x.rarity || !y.rarity) {
            return x.rarity.has_value();
        }
        return *x.rarity > *y.rarity;
    }
    if (x.buyable != y.buyable) {
        return x.buyable;
    }
    if (x.order != y.order) {
        return x.order < y.order;
    }
    // The last tie-break. Strict comparisons throughout make two entries with the same id and keys
    // equivalent, as std::stable_sort requires.
    return x.id < y.id;
}

} // namespace

bool GameUtility::DirectToAccess(IPanelManager& uiManager, const cfg::PBItem& item, bool needClose,
                                 const AccessServices& services) {
    const int32_t access = static_cast<int32_t>(item.access());
    if (access <= 0) {
        return false;
    }
    const cfg::PBAccess* table = services.configs.Get<cfg::PBAccess>();
    const cfg::PBAccessData* row = table != nullptr ? sc::GetAccessData(*table, item) : nullptr;
    if (row == nullptr) {
        log::Warning("[DirectToAccess] no PBAccess row for access kind {} of item {}", access, item.id());
        uiManager.ShowTip(services.localization.GetString(kTable, kCantGoKey));
        return false;
    }
    AccessJump jump(uiManager, *row, needClose, services);
    // Tested before the kind is looked at, so a row needs a panel name even for kinds that open
    // the feature's own panel or the mall and never use it.
    if (row->prefab().empty()) {
        return jump.NoWayTip();
    }

    // The mapped kind drives both switches and the registry lookup; the log lines keep the raw
    // number from the item.
    const cfg::EAccessType kind = sc::EffectiveAccessKind(access);
    switch (kind) {
    case cfg::EAccessType_Shop: {
        const auto* gates = services.configs.Get<cfg::PBEventOverallConfig>();
        const cfg::PBEventOverallConfigItem* gate = gates ? sc::FindGate(*gates, kShopGateId) : nullptr;
        // A missing table or gate entry leaves the shop open. With a gate level of 20, a stored
        // level of 19 is refused and 20 gets in.
        if (gate != nullptr && services.player.StoredLevel() < gate->level()) {
            return jump.TaskTip(gate->task());
        }
        return jump.OpenRowPanel();
    }
    case cfg::EAccessType_MetaTask:
        // Does not use OpenRowPanel because that closes just the top panel, and here the whole
        // stack has to go first.
        if (needClose) {
            uiManager.CloseAll();
        }
        uiManager.Push(row->prefab());
        return true;
    case cfg::EAccessType_NoAccess:
        return jump.CantGoTip();
    default:
        break;
    }

    // Only kinds that depend on a live feature get this far. One without a registered feature ends
    // here with a log line, so the branches below can use the pointer unchecked.
    const IAccessFeature* feature = services.features.Find(kind);
    if (feature == nullptr) {
        log::Info("[DirectToAccess] access kind {} has no feature yet; item {} goes nowhere", access, item.id());
        return false;
    }
    switch (kind) {
    case cfg::EAccessType_Battlepass:
        if (!feature->Exists()) {
            return jump.NoWayTip();
        }
        if (!feature->IsRunning()) {
            return jump.TimeTip();
        }
        if (!feature->IsLevelUnlocked()) {
            return jump.LevelTip(feature->UnlockLevel());
        }
        if (!feature->IsInCurrentSuit(item.id())) {
            return jump.NoWayTip();
        }
        uiManager.Push(feature->OwnPanel());
        return true;
    case cfg::EAccessType_Gacha:
    case cfg::EAccessType_BigExchange:
    case cfg::EAccessType_LimitMakeUp:
    case cfg::EAccessType_FlipCard:
    case cfg::EAccessType_DrawLottery:
        return jump.EventChecks(*feature, item.id());
    // Same tests in the same order as EventChecks, written out because that helper ends in the
    // row's panel, while this kind opens the feature's own and through Open rather than Push.
    case cfg::EAccessType_DoubleMakeUp:
        if (!feature->IsRunning()) {
            return jump.TimeTip();
        }
        if (!feature->IsLevelUnlocked()) {
            return jump.LevelTip(feature->UnlockLevel());
        }
        if (!feature->IsTaskUnlocked()) {
            return jump.TaskTip(feature->UnlockTask());
        }
        if (!feature->IsInCurrentSuit(item.id())) {
            return jump.NoWayTip();
        }
        uiManager.Open(feature->OwnPanel());
        return true;
    case cfg::EAccessType_BankGiftPack:
        if (!feature->IsInCurrentSuit(item.id())) {
            return jump.NoWayTip();
        }
        uiManager.PushMall(kNoPaymentSource);
        return true;
    case cfg::EAccessType_SignUp: {
        if (feature->IsRunning()) {
            return jump.OpenRowPanel();
        }
        // The gate is read only to word the refusal. Without it the tip text is shown with no
        // argument; unlike the shop, a missing gate does not let the player in.
        const auto* gates = services.configs.Get<cfg::PBEventOverallConfig>();
        const cfg::PBEventOverallConfigItem* gate = gates ? sc::FindGate(*gates, kSevenDaysGateId) : nullptr;
        return gate != nullptr ? jump.TaskTip(gate->task()) : jump.TaskTipWithoutArgument();
    }
    case cfg::EAccessType_AccumulateCharge:
        if (!feature->IsRunning()) {
            return jump.TimeTip();
        }
        if (!feature->IsLevelUnlocked()) {
            return jump.LevelTip(feature->UnlockLevel());
        }
        return feature->IsInCurrentSuit(item.id()) ? jump.OpenRowPanel() : jump.NoWayTip();
    default:
        if (IsNewGiftPackKind(kind)) {
            // Task before level, the reverse of the event kinds: a player who lacks both sees the
            // task tip.
            if (!feature->IsTaskUnlocked()) {
                return jump.TaskTip(feature->UnlockTask());
            }
            if (!feature->IsLevelUnlocked()) {
                return jump.LevelTip(feature->UnlockLevel());
            }
            return feature->IsInCurrentSuit(item.id()) ? jump.OpenRowPanel() : jump.NoWayTip();
        }
        // Reached by a kind that has a registered feature but no branch of its own here.
        return jump.CantGoTip();
    }
}

// Joins two tables through the chain id: a task whose chainid is 7 takes the number of the first
// group whose chain_id is 7. Both searches are linear, and a missing table also gives an empty
// text.
std::string GameUtility::GetEpisodeByTaskID(ConfigManager& configs, int32_t taskID) {
    const auto* tasks = configs.Get<cfg::PBKxTasks>();
    const auto* groups = configs.Get<cfg::PBKxTaskGroups>();
    if (tasks == nullptr || groups == nullptr) {
        return {};
    }
    const auto task = std::find_if(tasks->tasks().begin(), tasks->tasks().end(),
                                   [taskID](const cfg::PBKxTask& t) { return t.id() == taskID; });
    if (task == tasks->tasks().end()) {
        return {};
    }
    const auto group = std::find_if(groups->taskgroups().begin(), groups->taskgroups().end(),
                                    [&](const cfg::PBKxTaskGroup& g) { return g.chain_id() == task->chainid(); });
    return group == groups->taskgroups().end() ? std::string() : group->number();
}

// Keys are built once per item, so the table and player lookups are not repeated for each
// comparison. The pointers in the list must not be null; only their order changes.
void GameUtility::SortItem(std::vector<const cfg::PBItem*>& items, ConfigManager& configs, const IPlayerState& player) {
    const auto* suits = configs.Get<cfg::PBKxMakeUpSuits>();
    const auto* looks = configs.Get<cfg::PBKxMakeUpEvents>();
    std::vector<std::pair<ItemSortKey, const cfg::PBItem*>> keyed;
    keyed.reserve(items.size());
    for (const cfg::PBItem* item : items) {
        keyed.emplace_back(SortKeyOf(*item, suits, looks, player), item);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return SortsBefore(a.first, b.first); });
    for (size_t i = 0; i < keyed.size(); ++i) {
        items[i] = keyed[i].second;
    }
}

void GameUtility::SortThemeSuit(std::vector<const cfg::PBItem*>& items, int32_t themeID, ConfigManager& configs,
                                const IPlayerState& player) {
    // Has to run first: the pass below settles only theme and rarity and leaves ties as it finds
    // them. Ownership therefore decides only within one theme group and rarity, so an unowned
    // theme suit of rarity 5 still precedes an owned one of rarity 4.
    SortItem(items, configs, player);
    const auto* suits = configs.Get<cfg::PBKxMakeUpSuits>();
    struct ThemeKey {
        bool inTheme = false;
        std::optional<int32_t> rare;
    };
    std::vector<std::pair<ThemeKey, const cfg::PBItem*>> keyed;
    keyed.reserve(items.size());
    for (const cfg::PBItem* item : items) {
        ThemeKey key;
        // An item without a suit row keeps the default key, outside the theme and without rarity,
        // and so ends up behind all suits.
        if (const cfg::PBKxMakeUpSuit* suit = suits ? sc::FindSuit(*suits, item->id()) : nullptr) {
            key.inTheme = sc::SuitFitsTheme(*suit, themeID);
            key.rare = suit->rare();
        }
        keyed.emplace_back(key, item);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first.inTheme != b.first.inTheme) {
            return a.first.inTheme;
        }
        if (a.first.rare != b.first.rare) {
            // The values differ, so if b has none then a has one and goes first; if a has none the
            // result is false. Both are dereferenced only when both are set.
            return !b.first.rare || (a.first.rare && *a.first.rare > *b.first.rare);
        }
        return false;
    });
    for (size_t i = 0; i < keyed.size(); ++i) {
        items[i] = keyed[i].second;
    }
}

std::string GameUtility::GetDateTimeString(platform::DateTime date) {
    return date.ToString("MM/dd/yyyy hh:mm:ss");
}

bool GameUtility::IsSelectedLocaleArabic(const platform::l10n::Localization& localization) {
    const platform::l10n::Locale* locale = localization.SelectedLocale();
    // Compares the locale's full name, not a language code. With no locale selected the answer is
    // false.
    return locale != nullptr && locale->name == kArabicLocaleName;
}

schema::config::ITableRandom& GameUtility::Rng() {
    // The engine is declared before the wrapper built on it, so it is ready when the wrapper is
    // constructed. Both live until the process ends, which keeps the returned reference valid, and
    // all callers draw from one sequence; for a repeatable shuffle, pass Shuffle a generator of
    // your own.
    static std::mt19937 engine(
        static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
    static schema::config::Mt19937TableRandom random(engine);
    return random;
}

} // namespace orvel::shell
