/*
 * Keeps one activity entry with the two config rows found under its id, and answers from them
 * whether the battle is unlocked and running. InitData has to come first: until the entry and both
 * rows are held, the running test is false, so neither the opening pop-up nor the ranking request
 * goes out. What must outlast the process sits in the save's section: the start of the last period
 * taken in, the score and the mark that the opening panel was queued.
 */
#include "liveops/activity/NewPVPCtrl.h"

#include "liveops/activity/RankPVPCtrl.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"

#include "PBKxPlayer.pb.h"

namespace orvel::liveops::activity {

namespace cfg = ::Orvel::Match3::Config;

NewPVPCtrl::NewPVPCtrl(ActivityContext context) : m_context(std::move(context)) {
    // The handler captures `this`, so the subscription has to end before the object does; the
    // destructor resets it.
    m_levelListener = m_context.player.OnLevelChanged.Subscribe([this] { PlayerDataOnLevelChanged(); });
}

NewPVPCtrl::~NewPVPCtrl() {
    m_levelListener.Reset();
}

NewPVPCtrl* NewPVPCtrl::Of(player::PlayerData& player) {
    return player.Controllers().Get<NewPVPCtrl>(player::FeatureSlot::NewPVPCtrl);
}

bool NewPVPCtrl::IsUnLockActivity() const {
    return IsGateOpen(activityOverAllConfig ? &*activityOverAllConfig : nullptr, m_context.player.Level(),
                      m_context.Screens());
}

bool NewPVPCtrl::IsActivityProcessing() const {
    if (!actData || !activityOverAllConfig || !activityConfig) {
        return false;
    }
    const int64_t now = m_context.ServerNowUnix();
    // Half-open window: with a start of 100 and an end of 200, second 100 counts as running and
    // second 200 does not.
    return actData->stime() <= now && now < actData->etime();
}

platform::TimeSpan NewPVPCtrl::GetSurplusTime() const {
    return platform::TimeSpan(actData ? SecondsToEnd(m_context, &*actData) * platform::TimeSpan::TicksPerSecond : 0);
}

void NewPVPCtrl::InitData(const ::pb::ActivityEntry& data) {
    actData = data;
    PreHandleActivityConfig();
    CheckVersionDataUpdate();
}

void NewPVPCtrl::PreHandleActivityConfig() {
    if (!actData) {
        return;
    }
    // A look-up that finds nothing leaves the row already held in place; the same goes for the
    // rank row below.
    if (auto gate = FindActivityGate(m_context.configs, actData->aid())) {
        activityOverAllConfig = std::move(gate);
    }
    if (const auto* ranks = m_context.configs.Get<cfg::MakeupRankConfigs>()) {
        if (const auto it = ranks->configs().find(actData->aid()); it != ranks->configs().end()) {
            activityConfig = it->second;
        }
    }
}

void NewPVPCtrl::CheckVersionDataUpdate() {
    auto* data = m_context.player.Data();
    if (!actData || data == nullptr) {
        return;
    }
    auto* section = data->mutable_newpvedata();
    // Only a later start opens a new period. A recorded start of 500 and an entry starting at 500
    // return here, so taking the same entry again keeps the score and the opening mark.
    if (actData->stime() <= section->activitystime()) {
        return;
    }
    section->set_opening(false);
    section->set_newpvescore(0);
    section->set_pvelastrefrshtime(0);
    section->set_activitystime(actData->stime());
    m_context.player.SaveAndUpload();
}

void NewPVPCtrl::TryPopOpeningPanel() {
    const auto* data = m_context.player.Data();
    if (data != nullptr && data->has_newpvedata() && !data->newpvedata().opening() && IsActivityProcessing() &&
        IsUnLockActivity()) {
        CheckPopActivityEntryPanel();
    }
}

void NewPVPCtrl::CheckPopActivityEntryPanel() {
    IActivityScreens& screens = m_context.Screens();
    if (!screens.HasPanel("UINewPVEOpeningPanel")) {
        return; // comes once the panel is there
    }
    // Marked only once the queue took it.
    if (!screens.RegisterView(ui::ViewSourceType::NewPvp, ui::ViewType::ActivityOpen,
                              [&screens] { screens.Push("UINewPVEOpeningPanel", int32_t{2}); })) {
        return;
    }
    // Data() is used untested: TryPopOpeningPanel has checked it before calling. The mark stops
    // that method from queueing the panel again until a new period clears it.
    m_context.player.Data()->mutable_newpvedata()->set_opening(true);
    m_context.player.Save(false);
}

bool NewPVPCtrl::OpenActivity() {
    IActivityScreens& screens = m_context.Screens();
    if (!IsUnLockActivity()) {
        screens.Open("UINewPVEOpeningPanel", int32_t{1});
        return false;
    }
    if (IsActivityProcessing()) {
        screens.Push("UINewPVEPanel");
        return true;
    }
    screens.ShowTip("Access_CantGo_New");
    return false;
}

void NewPVPCtrl::GetRank() {
    if (!IsActivityProcessing() || !IsUnLockActivity()) {
        return;
    }
    // The row is present here, because IsActivityProcessing is false without it.
    const auto rankId = static_cast<uint32_t>(activityConfig->id());
    m_context.Server().GetRank(
        rankId, 0, 0,
        [this](const ::pb::GetUserRankDataReply& reply) {
            if (reply.commonreply().code() == 0 && reply.rankdata_size() > 0) {
                rankData = reply;
            }
        },
        [rankId](std::string_view error) { platform::log::Info("rank {} get all rank info error :{}", rankId, error); });
}

} // namespace orvel::liveops::activity
