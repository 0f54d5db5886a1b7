/*
 * Connects the total pass to the main screen and the level screens. Feature, LevelEvents and
 * LiveOps hold no progress of their own: they ask Ctrl for the current controller on each call and
 * answer 0 or false when there is none. Changes travel the other way, from the controller's static
 * OnUpdate through one listener to both screens. LevelEvents takes its numbers from Feature, so
 * the two screens agree.
 */
#include "shop/totalpass/TotalPassComposition.h"

#include "meta/main_screen/entries/MainScreenEntryIds.h"
#include "player/PlayerData.h"
#include "shop/totalpass/TotalPassControler.h"
#include "shop/totalpass/TotalPassPanel.h"
#include "ui/framework/PanelNameTable.h"

namespace orvel::shop::totalpass {

void RegisterTotalPassTypes() {
    // A function-local static runs its initialiser once, so repeated calls register the types a
    // single time.
    static const bool registered = [] {
        TotalPassPanel::RegisterTypes();
        return true;
    }();
    (void)registered;
}

// The members are built before this body runs, so the seams receive finished objects. The listener
// is on the static event, not on a controller, and therefore keeps working when the player state
// makes a new controller.
TotalPassComposition::TotalPassComposition(TotalPassCompositionOptions options) : m_options(std::move(options)) {
    ui::level::LevelEventServices::SetControllers(&m_levelEvents);
    ui::level::LevelServices::SetLiveOps(&m_liveOps);
    m_updateListener = TotalPassControler::OnUpdate.Subscribe([this] {
        m_feature.OnUpdate.Invoke();
        ui::level::LevelEventServices::OnTotalPassUpdate().Invoke();
    });
}

// Clears the seams while the objects they point to still exist, as members are destroyed after
// this body. m_updateListener is declared last and goes first, before the m_feature its callback
// uses.
TotalPassComposition::~TotalPassComposition() {
    ui::level::LevelServices::SetLiveOps(nullptr);
    ui::level::LevelEventServices::SetControllers(nullptr);
}

// The factory keeps a reference to `configs` and the prefs pointer, so both must outlive the
// factories.
void TotalPassComposition::AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    TotalPassControler::Install(factories, configs, m_options.prefs);
}

// Looked up anew on each call; keeping the result would risk a pointer to the controller of an
// earlier player state.
TotalPassControler* TotalPassComposition::Ctrl() const {
    player::PlayerData* player = m_options.player ? m_options.player() : nullptr;
    return player != nullptr ? TotalPassControler::Of(*player) : nullptr;
}

// ===== the main screen's entry =====

TotalPassComposition::Feature::Feature(TotalPassComposition& owner)
    : m_owner(owner), m_registration(meta::main_screen::MainScreenEntryProviders::Register(
                          meta::main_screen::main_entries::kTotalPass, *this)) {}

bool TotalPassComposition::Feature::IsShown() const {
    TotalPassControler* ctrl = m_owner.Ctrl();
    return ctrl != nullptr && ctrl->IsOpen();
}

meta::main_screen::EntryProgress TotalPassComposition::Feature::Progress() {
    const int32_t level = PassLevel();
    const int32_t next = NextRewardLevel();
    // Needed besides GetRewardNum below: without an issue only UpdateReward sets the red dot back
    // to 0.
    if (TotalPassControler* ctrl = m_owner.Ctrl()) {
        ctrl->UpdateReward();
    }
    int32_t untaken = 0;
    bool allReached = false;
    GetRewardNum(untaken, allReached);
    // At level 12 with the next reward at 20 the bar shows 12 of 20. `done` looks at reached
    // levels only, so it can be true while rewards still wait to be claimed.
    return {.reached = level, .goal = next, .done = allReached || IsActivityEnd()};
}

platform::Subscription TotalPassComposition::Feature::SubscribeChanged(std::function<void()> changed) {
    return OnUpdate.Subscribe(std::move(changed));
}

int32_t TotalPassComposition::Feature::PassLevel() const {
    TotalPassControler* ctrl = m_owner.Ctrl();
    return ctrl != nullptr && ctrl->validConfig() != nullptr ? ctrl->validConfig()->TotalPassLevel : 0;
}

int32_t TotalPassComposition::Feature::NextRewardLevel() const {
    TotalPassControler* ctrl = m_owner.Ctrl();
    const TotalPassActivityData* issue = ctrl != nullptr ? ctrl->validConfig() : nullptr;
    const cfg::PBKxRewardItem* next = issue != nullptr ? issue->GetNextReward() : nullptr;
    return next != nullptr ? next->levelnum() : 0;
}

// Without an issue the result is 0 and false, so a missing pass does not read as completed. With
// one, the call also updates the red dot, although the method is const.
void TotalPassComposition::Feature::GetRewardNum(int32_t& untaken, bool& allReached) const {
    TotalPassControler* ctrl = m_owner.Ctrl();
    TotalPassActivityData* issue = ctrl != nullptr ? ctrl->validConfig() : nullptr;
    const TotalPassActivityData::RewardNum num =
        issue != nullptr ? issue->GetRewardNum() : TotalPassActivityData::RewardNum{};
    untaken = num.count;
    allReached = num.allReached;
}

bool TotalPassComposition::Feature::IsActivityEnd() const {
    TotalPassControler* ctrl = m_owner.Ctrl();
    return ctrl != nullptr && ctrl->validConfig() != nullptr && ctrl->validConfig()->IsActivityEnd();
}

// ===== the level screens =====

bool TotalPassComposition::LevelEvents::IsOpenInMatch() const {
    TotalPassControler* ctrl = m_owner.Ctrl();
    return ctrl != nullptr && ctrl->IsOpenInMatch();
}

bool TotalPassComposition::LevelEvents::TotalPassIsValid() const {
    TotalPassControler* ctrl = m_owner.Ctrl();
    return ctrl != nullptr && ctrl->IsValid();
}

int32_t TotalPassComposition::LevelEvents::TotalPassLevel() const {
    return m_owner.m_feature.PassLevel();
}

int32_t TotalPassComposition::LevelEvents::TotalPassNextRewardLevelNum() const {
    return m_owner.m_feature.NextRewardLevel();
}

int32_t TotalPassComposition::LevelEvents::RewardCount() const {
    int32_t untaken = 0;
    bool allReached = false;
    m_owner.m_feature.GetRewardNum(untaken, allReached);
    return untaken;
}

bool TotalPassComposition::LevelEvents::TotalPassAllReached() const {
    int32_t untaken = 0;
    bool allReached = false;
    m_owner.m_feature.GetRewardNum(untaken, allReached);
    return allReached;
}

// True only in the claim window: false while the issue runs, after the window and without an
// issue.
bool TotalPassComposition::LevelEvents::IsFinished() const {
    return m_owner.m_feature.IsActivityEnd();
}

void TotalPassComposition::LiveOps::AddTotalPassLevelNum() {
    if (TotalPassControler* ctrl = m_owner.Ctrl()) {
        ctrl->AddTotalPassLevelNum();
    }
}

} // namespace orvel::shop::totalpass
