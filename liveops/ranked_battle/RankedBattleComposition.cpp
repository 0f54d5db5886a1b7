/*
 * Connects the ranked battle to the program by registering its panels' prefab types and by giving
 * the main screen an entry for it. The entry caches no battle state: its lock, phase and red mark
 * are read through the owner's player callback and that player's RankPVPCtrl at the time of the
 * question, so a player that appears later is picked up without registering again. Until then the
 * entry is shown but reads as locked, not running and not red.
 */
#include "liveops/ranked_battle/RankedBattleComposition.h"

#include "liveops/activity/NewPVPCtrl.h"
#include "liveops/activity/PVEManager.h"
#include "liveops/activity/PveActivityCtr.h"
#include "liveops/activity/RankPVPCtrl.h"
#include "liveops/ranked_battle/RankPvpPages.h"
#include "liveops/ranked_battle/UIRankPvpPanel.h"
#include "liveops/ranked_battle/UIRankPvpRankPanel.h"
#include "liveops/ranked_battle/UIRankPvpResultPanel.h"
#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "meta/main_screen/entries/MainScreenEntryProviders.h"
#include "player/PlayerData.h"

#include <utility>

namespace orvel::liveops::ranked_battle {

void RegisterRankedBattleTypes() {
    UIRankPvpPanel::RegisterType();
    UIRankPvpResultPanel::RegisterType();
    UIRankPvpRankPanel::RegisterType();
    RegisterRankPvpPageTypes();
}

// The main screen's entry: shown while the battle is in the program; unlocked by its gate, running while
// its season is open, red while the save counts refreshes; the refresh queues the battles' opening pop-ups.
class RankedBattleComposition::Entry final : public meta::main_screen::IMainScreenEntryProvider {
public:
    explicit Entry(const RankedBattleComposition& owner)
        : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                              meta::main_screen::main_entries::kRankPvp, *this)) {}

    bool IsShown() const override { return true; }
    bool IsUnlocked() const override {
        const activity::RankPVPCtrl* pvp = Ctrl();
        return pvp != nullptr && pvp->IsUnLockActivity();
    }
    meta::main_screen::EntryPhase Phase() const override {
        const activity::RankPVPCtrl* pvp = Ctrl();
        return pvp != nullptr && pvp->IsActivityOpen() ? meta::main_screen::EntryPhase::Running
                                                       : meta::main_screen::EntryPhase::None;
    }
    bool IsRed() const override {
        const activity::RankPVPCtrl* pvp = Ctrl();
        return pvp != nullptr && pvp->RefreshCount() > 0;
    }
    // The opening pop-ups of the three battles this entry leads to, each once per season.
    void Refreshed() override {
        // The three controllers are looked up separately, so a missing one skips its own pop-up
        // and the others still get their check.
        player::PlayerData* player = Player();
        if (player == nullptr) {
            return;
        }
        if (activity::RankPVPCtrl* pvp = activity::RankPVPCtrl::Of(*player)) {
            pvp->CheckPopActivityOpeningPanel();
        }
        if (activity::PveActivityCtr* pve = activity::PveActivityCtr::Of(*player)) {
            pve->CheckPopActivityOpeningPanel();
        }
        if (activity::NewPVPCtrl* battle = activity::NewPVPCtrl::Of(*player)) {
            battle->TryPopOpeningPanel();
        }
    }
    platform::Subscription SubscribeChanged(std::function<void()> changed) override {
        return activity::PVEManager::OnUpdate.Subscribe(std::move(changed));
    }

private:
    // Null covers two cases: no callback was given (calling an empty std::function would throw),
    // or the callback has no player yet.
    player::PlayerData* Player() const { return m_owner.m_options.player ? m_owner.m_options.player() : nullptr; }
    activity::RankPVPCtrl* Ctrl() const {
        player::PlayerData* player = Player();
        return player != nullptr ? activity::RankPVPCtrl::Of(*player) : nullptr;
    }

    const RankedBattleComposition& m_owner;
    meta::main_screen::MainScreenEntryProviders::Registration m_registration;
};

// Entry reads m_options through its owner, so m_options must be declared before m_entry: it is
// then filled before the entry registers and outlives it on destruction.
RankedBattleComposition::RankedBattleComposition(RankedBattleCompositionOptions options)
    : m_options(std::move(options)), m_entry(std::make_unique<Entry>(*this)) {}

// Defined here because unique_ptr needs the complete Entry type to delete it, and the header only
// declares it.
RankedBattleComposition::~RankedBattleComposition() = default;

} // namespace orvel::liveops::ranked_battle
