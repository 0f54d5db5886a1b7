/*
 * Keeps the ranked battle's season: its entry, copies of its config rows and its record in the
 * player's save. An entry has to come first, because it loads the gate and the basic info and
 * creates the record; state replies before it are ignored. After that, replies update the stars
 * and the open state, a new run resets the record, and each settled battle pays its money through
 * the grants. The pop-up check brings the gate, the open window and the record's mark together.
 */
#include "liveops/activity/RankPVPCtrl.h"

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "schema/config/RankPvpTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/PBUtility.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>
#include <vector>

namespace orvel::liveops::activity {

namespace cfg = ::Orvel::Match3::Config;

std::optional<cfg::PBEventOverallConfigItem> FindActivityGate(shell::ConfigManager& configs, int32_t activityId) {
    const auto* gates = configs.Get<cfg::PBEventOverallConfig>();
    if (gates == nullptr) {
        return std::nullopt;
    }
    // The row is returned as a copy, so the caller's gate does not point into the config table.
    const auto it = gates->configs().find(activityId);
    return it != gates->configs().end() ? std::optional(it->second) : std::nullopt;
}

bool IsGateOpen(const cfg::PBEventOverallConfigItem* gate, int32_t playerLevel, const IActivityScreens& screens) {
    if (gate == nullptr) {
        return false;
    }
    // With a gate level of 10, a player at 10 is still locked and one at 11 passes on to the task
    // test. A level of 0 skips this test, and a negative one locks every player.
    if (gate->level() != 0 && (gate->level() < 1 || playerLevel <= gate->level())) {
        return false;
    }
    if (gate->task() == 0) {
        return true;
    }
    return gate->task() > 0 && screens.IsTaskComplete(gate->task());
}

int32_t RankPvpBattleMoney(const cfg::RankPVPBasicInfo* info, bool won) {
    if (info == nullptr) {
        return 0;
    }
    // A negative configured amount is cut to 0, so a battle can never take money away.
    return std::max(0, won ? info->winrewardnum() : info->loserewardnum());
}

RankPVPCtrl::RankPVPCtrl(ActivityContext context) : m_context(std::move(context)) {}

RankPVPCtrl* RankPVPCtrl::Of(player::PlayerData& player) {
    return player.Controllers().Get<RankPVPCtrl>(player::FeatureSlot::RankPvpCtrl);
}

bool RankPVPCtrl::IsUnLockActivity() const {
    return IsGateOpen(activityOverAllConfig ? &*activityOverAllConfig : nullptr, m_context.player.Level(),
                      m_context.Screens());
}

// A save without the record reads as 0 here, because an unset protobuf message returns its default
// values; the starting value of 1 appears once PreHandleActivityConfig has created the record.
int32_t RankPVPCtrl::WinNums() const {
    const auto* data = m_context.player.Data();
    return data != nullptr ? data->rankpvpdata().winnums() : 0;
}

int32_t RankPVPCtrl::RefreshCount() const {
    const auto* data = m_context.player.Data();
    return data != nullptr ? data->rankpvpdata().refreshcount() : 0;
}

// A passed end gives zero, never a negative span, so IsActivityOpen needs only its comparison with
// zero.
platform::TimeSpan RankPVPCtrl::GetSurplusTime() const {
    const int64_t seconds = actData ? SecondsToEnd(m_context, &*actData) : 0;
    return platform::TimeSpan(seconds > 0 ? seconds * platform::TimeSpan::TicksPerSecond : 0);
}

bool RankPVPCtrl::IsActivityOpen() const {
    return actData && _state == ::pb::GetActivityStateReply::ActivityOpen && GetSurplusTime() > platform::TimeSpan{};
}

int32_t RankPVPCtrl::FreeTimes() const {
    return activityRankPVPConfig ? activityRankPVPConfig->freetimes() : kDefaultFreeTimes;
}

// The pointer leads either into this object's own copy or into the config table. The next InitData
// may overwrite the copy, so fetch the pointer again instead of keeping it.
const cfg::RankPVPBasicInfo* RankPVPCtrl::BasicInfo() const {
    if (activityRankPVPConfig) {
        return &*activityRankPVPConfig;
    }
    const auto* table = m_context.configs.Get<cfg::PBRankPVPBasicInfo>();
    return table != nullptr ? schema::config::RankPvpBasicInfo(*table) : nullptr;
}

int32_t RankPVPCtrl::SettleBattle(bool won, const std::function<void()>& record) {
    constexpr int32_t kMakeUpMoneyItem = 56;
    const int32_t money = RankPvpBattleMoney(BasicInfo(), won);
    std::vector<std::pair<int32_t, int32_t>> rewards;
    if (money > 0) {
        rewards.emplace_back(kMakeUpMoneyItem, money);
    }
    // The claim is made even when the list is empty, so that `record` is still handed over for a
    // battle that pays nothing.
    player::Grants(m_context.player).Claim(rewards, player::EItemReason::RankPvp, record);
    return money;
}

void RankPVPCtrl::InitData(const ::pb::ActivityEntry& data) {
    actData = data;
    PreHandleActivityConfig();
}

void RankPVPCtrl::PreHandleActivityConfig() {
    if (!actData) {
        return;
    }
    // A failed lookup leaves the gate from an earlier entry in place; the basic info below is
    // treated the same way.
    if (auto gate = FindActivityGate(m_context.configs, actData->aid())) {
        activityOverAllConfig = std::move(gate);
    }
    if (const auto* basic = m_context.configs.Get<cfg::PBRankPVPBasicInfo>()) {
        if (const auto it = basic->configs().find(1); it != basic->configs().end()) {
            activityRankPVPConfig = it->second;
        }
    }
    auto* data = m_context.player.Data();
    if (data == nullptr) {
        return;
    }
    // Only a save without the record gets starting values, so a later entry does not wipe stars or
    // attempts. This follows the config step because FreeTimes reads the row copied there, and
    // falls back to 5 without one.
    if (!data->has_rankpvpdata()) {
        auto* record = data->mutable_rankpvpdata();
        record->set_version(0);
        record->set_winnums(1);
        record->set_refreshcount(FreeTimes());
        record->set_isopeningpanel(false);
    }
    m_context.player.SaveAndUpload();
}

void RankPVPCtrl::RefreshRankPvpState(int32_t id, ::pb::GetActivityStateReply::ActivityState state,
                                      std::string_view data) {
    if (!actData || id != actData->aid()) {
        return;
    }
    // Empty data means no news about the stars. Neither empty nor unreadable data holds back the
    // state, which is taken over below in both cases.
    if (!data.empty()) {
        std::string error;
        if (const auto stage = shell::PBUtility::DeserializeJson<::pb::PveStage>(data, &error)) {
            if (auto* save = m_context.player.Data()) {
                save->mutable_rankpvpdata()->set_winnums(stage->scores());
            }
        } else {
            platform::log::Warning("[Activity] the ranked battle's state data does not read ({}); stars kept", error);
        }
    }
    _state = state;
}

// Starts a new run in the save: the version moves on, the pop-up mark is cleared so that the
// opening panel can be queued again, and the attempts go back to FreeTimes. If the reply's data
// cannot be read, the earlier stars stay.
void RankPVPCtrl::ResetActivityData(int32_t version, const ::pb::GetActivityStateReply& reply) {
    auto* data = m_context.player.Data();
    if (data == nullptr) {
        return;
    }
    const auto stage = shell::PBUtility::DeserializeJson<::pb::PveStage>(reply.activitydata());
    auto* record = data->mutable_rankpvpdata();
    record->set_version(version);
    if (stage) {
        record->set_winnums(stage->scores());
    }
    record->set_isopeningpanel(false);
    m_context.player.UpdateRankPvpUseRefreshNum(FreeTimes());
}

void RankPVPCtrl::CheckPopActivityOpeningPanel() {
    auto* data = m_context.player.Data();
    if (data == nullptr || !IsUnLockActivity() || !IsActivityOpen() || data->rankpvpdata().isopeningpanel()) {
        return;
    }
    IActivityScreens& screens = m_context.Screens();
    if (!screens.HasPanel("UIRankPVPOpeningPanel")) {
        return; // comes once the panel is there
    }
    // Marked only once the queue took it: a refused pop-up comes at the next chance of the season.
    if (!screens.RegisterView(ui::ViewSourceType::RankPvp, ui::ViewType::ActivityOpen,
                              [&screens] { screens.Push("UIRankPVPOpeningPanel"); })) {
        return;
    }
    data->mutable_rankpvpdata()->set_isopeningpanel(true);
    // Saved after the mark is set, so that the mark is part of what is written.
    m_context.player.Save(false);
}

} // namespace orvel::liveops::activity
