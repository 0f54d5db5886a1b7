/*
 * Works out whether the weekly battle is open and unlocked and how long it still runs, and pays
 * its phase rewards. The queries combine the entry and state handed over from outside with the
 * time left and a configured task, so nothing counts as open before an entry has come. Phase
 * claims look only at the player's save and the config row, not at the entry or the state.
 */
#include "liveops/activity/PveActivityCtr.h"

#include "liveops/activity/PVEManager.h"
#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/ClaimReward.h"

#include "PBKxPlayer.pb.h"
#include "PBKxPve.pb.h"

#include <span>

namespace orvel::liveops::activity {

PveActivityCtr::PveActivityCtr(ActivityContext context) : m_context(std::move(context)) {}

std::vector<std::pair<int32_t, int32_t>>
PveActivityCtr::PhaseRewards(const ::Orvel::Match3::Config::PvePhaseReward& row) {
    // The spans only view the row's own lists, so the row has to stay alive during the call.
    return ui::ClaimReward::CountedRewards(std::span<const int32_t>(row.reward().data(), row.reward().size()),
                                           std::span<const int32_t>(row.nums().data(), row.nums().size()),
                                           "a weekly battle phase reward");
}

// Reaching the count is enough: with a winnum of 3, a save at 3 passes and one at 2 does not. A
// row missing from the taken map counts as not taken, the same as one stored as false.
bool PveActivityCtr::CanClaimPhaseReward(const ::Orvel::Match3::Config::PvePhaseReward& row) const {
    const auto* data = m_context.player.Data();
    if (data == nullptr || data->pvebattlenum() < row.winnum()) {
        return false;
    }
    const auto it = data->pverewardgeted().find(row.id());
    return it == data->pverewardgeted().end() || !it->second;
}

std::vector<std::pair<int32_t, int32_t>>
PveActivityCtr::ClaimPhaseReward(const ::Orvel::Match3::Config::PvePhaseReward& row) {
    if (!CanClaimPhaseReward(row)) {
        return {};
    }
    const std::vector<std::pair<int32_t, int32_t>> rewards = PhaseRewards(row);
    player::PlayerData& player = m_context.player;
    // The taken mark is set inside the claim so that it shares one save with the items; saved
    // apart, a paid row could be left claimable again.
    player::Grants(player).Claim(rewards, player::EItemReason::PveGet,
                                 [&player, &row] { player.OnGetPveReward(row.id()); });
    return rewards;
}

PveActivityCtr* PveActivityCtr::Of(player::PlayerData& player) {
    return player.Controllers().Get<PveActivityCtr>(player::FeatureSlot::PveActController);
}

void PveActivityCtr::RefreshPveState(int32_t activityId, ::pb::GetActivityStateReply::ActivityState newState) {
    if (actData && actData->aid() == activityId && state != newState) {
        state = newState;
    }
}

platform::TimeSpan PveActivityCtr::GetSurplusTime() const {
    const int64_t seconds = actData ? SecondsToEnd(m_context, &*actData) : 0;
    return platform::TimeSpan(seconds > 0 ? seconds * platform::TimeSpan::TicksPerSecond : 0);
}

// Only the first config row counts. Without the table or a row the id is 0, which IsLevelComplete
// passes on as it is.
int32_t PveActivityCtr::OpenTaskId() const {
    const auto* configs = m_context.configs.Get<::Orvel::Match3::Config::PveConfigs>();
    return configs != nullptr && configs->configs_size() > 0 ? configs->configs(0).funcopentaskid() : 0;
}

bool PveActivityCtr::IsLevelComplete() const {
    return m_context.Screens().IsTaskComplete(OpenTaskId());
}

// The last reported state can lag behind, so the time left is tested too: past the end this is
// false even while `state` still says open.
bool PveActivityCtr::IsActivityOpen() const {
    return actData && state == ::pb::GetActivityStateReply::ActivityOpen && GetSurplusTime() > platform::TimeSpan{};
}

bool PveActivityCtr::IsValid() const {
    return IsActivityOpen() && IsLevelComplete();
}

void PveActivityCtr::CheckPopActivityOpeningPanel() {
    auto* data = m_context.player.Data();
    if (!IsValid() || data == nullptr || data->pveopening()) {
        return;
    }
    // Sent before the panel is looked up, so the group id can arrive while the panel is still
    // absent; IsShowActivity stays false until that id is above 0.
    PVEManager::RequestSignUp(m_context.Server(), PVEManager::kPveActivityId,
                              [this](int32_t, const ::pb::ActivitySignUpReply& reply) {
                                  if (reply.has_pvedata()) {
                                      UpdateGroupId(reply.pvedata().groupid());
                                  }
                              });
    IActivityScreens& screens = m_context.Screens();
    if (!screens.HasPanel("UIPVPOpeningPanel")) {
        return; // comes once the panel is there
    }
    // The mark follows the queue: a pop-up the queue refused comes at the next chance.
    if (screens.RegisterView(ui::ViewSourceType::PVE, ui::ViewType::ActivityOpen,
                             [&screens] { screens.Push("UIPVPOpeningPanel"); })) {
        data->set_pveopening(true);
    }
}

} // namespace orvel::liveops::activity
