#include "liveops/activity/PveActivityCtr.h"

#include "liveops/activity/PVEManager.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"

#include "PBKxPlayer.pb.h"
#include "PBKxPve.pb.h"

namespace orvel::liveops::activity {

PveActivityCtr::PveActivityCtr(ActivityContext context) : m_context(std::move(context)) {}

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

int32_t PveActivityCtr::OpenTaskId() const {
    const auto* configs = m_context.configs.Get<::Orvel::Match3::Config::PveConfigs>();
    return configs != nullptr && configs->configs_size() > 0 ? configs->configs(0).funcopentaskid() : 0;
}

bool PveActivityCtr::IsLevelComplete() const {
    return m_context.Screens().IsTaskComplete(OpenTaskId());
}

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
