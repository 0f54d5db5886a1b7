/*
 * Exchanges player data with the server: it pulls activities and contest results, uploads the
 * profile, applies a server setting and holds the share activity's state. Replies come through
 * callbacks that capture this object, which must still exist when they run. The reply handlers
 * test the status themselves, while request errors go through PullError. The table of
 * activity-board actions at the end must be filled by RegisteActEnterCallBack before
 * RunActEnterCallBack can find a name.
 */
#include "player/PlayerData.h"

#include "platform/core/Log.h"
#include "player/TakeJournal.h"
#include "schema/config/ShareFriendTables.h"
#include "schema/protocol/ReplyStatus.h"
#include "schema/protocol/UserRules.h"
#include "shell/config/ConfigManager.h"

#include "PBKxActivity.pb.h"
#include "PBKxPlayer.pb.h"

#include <algorithm>
#include <charconv>
#include <exception>

namespace orvel::player {

namespace {

namespace log = platform::log;
using schema::protocol::ReplySucceeded;
constexpr std::string_view kPowerLimitKey = "PowerLimit";

// Accepts a text only if all of it is a number that fits: "30" gives 30, while "30a", " 30",
// "+30", an empty text and an out-of-range number give nullopt.
std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// The error action of a pull: logged, then the caller told.
std::function<void(std::string_view)> PullError(std::function<void(bool ok)> done) {
    return [done = std::move(done)](std::string_view error) {
        log::Error("网络报错：{}", error);
        // Callers may pass no callback, as PullActivityData does, and calling an empty
        // std::function would throw.
        if (done) {
            done(false);
        }
    };
}

} // namespace

// ===== activity and result pulls =====

void PlayerData::RequestAllActivityData(std::function<void(bool ok)> done) {
    // Set before sending: a failed request also waits for the next period.
    m_activityLastSyncTime = m_context.realtime();
    m_services.server->GetAllActivitys(
        [this, done](const ::pb::GetAllActivitysReply& reply) {
            OnReceiveActivityData(reply);
            if (done) {
                // Tells that a reply arrived, not that its status was good; OnReceiveActivityData
                // ignores a reply that did not succeed.
                done(true);
            }
        },
        PullError(done));
}

void PlayerData::OnReceiveActivityData(const ::pb::GetAllActivitysReply& reply) {
    if (ReplySucceeded(reply)) {
        m_services.hooks->RefreshAllActData(reply);
    }
}

void PlayerData::PullActivityData() {
    if (m_services.network->IsOffline()) {
        return;
    }
    // Forced pulls restart this period too, since the time is set in RequestAllActivityData.
    // Offline calls leave it untouched, so the first call back online can pull at once if the
    // period is over.
    if (m_context.realtime() - m_activityLastSyncTime > kActivityPullSeconds) {
        RequestAllActivityData();
    }
}

// Applies neither the offline test nor the period test. done runs after a failure as well and
// carries no result, so it is no proof of fresh data.
void PlayerData::ForcePullActivityData(std::function<void()> done) {
    RequestAllActivityData([this, done](bool ok) {
        if (!ok) {
            log::Error("网络报错 {0}", "the activity list could not be pulled");
        } else {
            // The pass is created after the reply's activities were handed on. Catching the
            // exception here lets done still run.
            try {
                m_services.hooks->CreateBattlePass(*this);
            } catch (const std::exception& e) {
                log::Error("网络报错 {0}", e.what());
            }
        }
        if (done) {
            done();
        }
    });
}

void PlayerData::RequestUserCaculateResult(CalculateType type, std::function<void(bool ok)> done) {
    m_services.server->GetUserCaculateResult(
        [this, type, done](const ::pb::GetUserCaculateResultReply& reply) {
            OnHandleUserCaculateResult(reply, type);
            if (done) {
                done(true);
            }
        },
        PullError(done));
}

void PlayerData::OnHandleUserCaculateResult(const ::pb::GetUserCaculateResultReply& reply, CalculateType type) {
    // Must precede the journal step: a failed reply with an empty list would make each journalled
    // claim look Spent.
    if (!ReplySucceeded(reply)) {
        return;
    }
    // The list holds every result still to claim: a journalled contest claim whose result is gone was taken
    // while the game was away (granted once from the journal); one still listed is offered again.
    TakeJournal(*this, TakeRoad::Contest, EItemReason::SuitGames).Resolve([&reply](int64_t key) {
        const bool listed = std::any_of(reply.results().begin(), reply.results().end(), [key](const auto& result) {
            return TakeKey(result.rankid(), result.secondrankid()) == key;
        });
        return listed ? TakeState::Open : TakeState::Spent;
    });
    for (const ::pb::CaculateResult& result : reply.results()) {
        m_services.hooks->TryHandleCaculateResult(result, type);
    }
}

// ===== profile uploads =====

void PlayerData::UploadUserCardData() {
    if (m_services.network->IsOffline()) {
        return;
    }
    log::Warning("上传User Card数据！");
    if (!m_userDB.has_base()) {
        return;
    }
    auto& makeUps = *m_userDB.mutable_base()->mutable_playermakeups();
    // Rebuilt from nothing, so entries of an earlier upload do not linger. Without a catalog the
    // map is uploaded empty.
    makeUps.clear();
    const schema::config::ItemCatalog* catalog = Catalog();
    const auto* suits = m_context.configs.Get<cfg::PBKxMakeUpSuits>();
    if (catalog != nullptr) {
        const cfg::PBKxMakeUpSuits noSuits;
        schema::protocol::RebuildPlayerMakeUps(
            *catalog, suits ? *suits : noSuits, [this](int32_t id) { return int64_t{GetProp(id)}; }, makeUps);
    }
    UploadUserData();
}

void PlayerData::UploadUserData() {
    if (m_data == nullptr || !m_userDB.has_base()) {
        return;
    }
    schema::protocol::UserDataArgs args;
    args.level = m_data->level();
    args.infinityLevel = m_data->infinity_level();
    args.lastTaskId = m_data->last_task_id();
    args.mainLevelCount = LevelCount(match3::ELevelType::Main);
    // A pointer into m_userDB, not a copy, so that record must stay in place until the call has
    // read it.
    args.makeUps = &m_userDB.base().playermakeups();
    args.customizeSuits = CreateCustomizeSuits();
    m_services.server->UpdateUserData(args, [](int32_t code) {
        if (code != 0) {
            log::Info("UpdateUserDataRequest:{}", code);
        }
    });
}

void PlayerData::UploadPraiseData(std::string_view targetId, int32_t count) {
    log::Warning("UploadPraiseData:{}", count);
    m_services.server->UploadPraiseData(targetId, count, [](int32_t code) {
        if (code != 0) {
            log::Warning("UploadPraiseData:{}", code);
        }
    });
    // Does not depend on the server's answer; an error code is only logged.
    Save(true);
}

void PlayerData::UpdateConfigFromServer(const google::protobuf::Map<std::string, ::pb::ServerConfigDetail>* config) {
    if (config == nullptr) {
        return;
    }
    const auto it = config->find(std::string(kPowerLimitKey));
    if (it == config->end()) {
        return;
    }
    // A missing key or a text that is not wholly a number leaves the current cap in force.
    if (const std::optional<int32_t> cap = ParseInt(it->second.value())) {
        SetBaseMaxRecoveryLife(*cap);
    } else {
        log::Warning("[PlayerData] \"PowerLimit\" is not an integer ({}); the life cap stays", it->second.value());
    }
}

// ===== the share-friends activity =====

void PlayerData::UpdateShareActivityData(const ::pb::ActivitySharedToken& data) {
    // Stored first, because UppateRewardsData reads activetimes from it to work out the red dot.
    m_shareActivityData = data;
    UppateRewardsData(data.rewards());
    UpdateShareActivityActiveIds(data.activeids());
}

void PlayerData::UppateRewardsData(uint32_t data) {
    m_rewardsData = data;
    const auto* stages = m_context.configs.Get<cfg::PBShareFriendConfigStages>();
    // Without a stages table there is no red dot. A call with new rewards alone uses the active
    // times stored last.
    m_shareActShowRed =
        stages != nullptr && schema::config::ShareFriendRedDot(*stages, m_shareActivityData.activetimes(), data);
    m_services.hooks->OnShareFriendActivityChanged();
}

void PlayerData::UpdateShareActivityActiveIds(const google::protobuf::Map<std::string, int32_t>& activeIds) {
    // The new map replaces the old one completely, so ids absent from it are forgotten.
    m_shareActivityActiveIds.clear();
    for (const auto& [key, value] : activeIds) {
        m_shareActivityActiveIds[key] = value;
    }
}

// ===== activity-board actions =====

void PlayerData::RegisteActEnterCallBack() {
    m_callbackDic.clear();
    m_callbackDic["ui_GetPhysical_Strength"] = [this] { m_services.hooks->PushPowerGiftUI(); };
    // The slot is looked up when the action runs, not at registration, so a feature installed
    // later is found and an absent one does nothing.
    m_callbackDic["UI_PuzzlePanel"] = [this] {
        if (auto* puzzle = Slot<IPuzzleActivity>(FeatureSlot::PuzzleActivityCtrl)) {
            puzzle->OnOpenPuzzleActivity();
        }
    };
    m_callbackDic["UI_KxLimitedRoom"] = [this] {
        auto* room = Slot<ILimitedRoom>(FeatureSlot::LimitedRoomCtrl);
        if (room != nullptr && room->IsActivated()) {
            m_services.screens->CloseAll();
            room->Play();
        }
    };
}

// The result true means that the name is registered, not that something opened: the limited room's
// action does nothing while the room is not activated. An action must not call
// RegisteActEnterCallBack, since clearing the table would destroy the function being run.
bool PlayerData::RunActEnterCallBack(std::string_view name) {
    const auto it = m_callbackDic.find(name);
    if (it == m_callbackDic.end()) {
        return false;
    }
    it->second();
    return true;
}

} // namespace orvel::player
