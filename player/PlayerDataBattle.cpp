/*
 * Records battle results, PVE opponents, refresh counts, shares and event tokens on the player,
 * mostly as edits to the m_data record followed by Save. Methods that touch m_data check it for
 * null first, so a call without loaded data changes nothing there. Score uploads go through
 * m_services.server, and their replies come back as callbacks that refresh rankings or finish the
 * local update. Token rewards come from feature controllers, which may be absent, and the amounts
 * are handed back so the caller can use them.
 */
#include "player/PlayerData.h"

#include "platform/core/Log.h"
#include "schema/player/NewPveRecord.h"
#include "schema/player/PetShareAttemptRecords.h"

#include "PBActivityBigExchange.pb.h"

namespace orvel::player {

namespace {

namespace log = platform::log;
constexpr int32_t kDoubleTokensItem = 80;
constexpr std::string_view kNetworkFailedText = "UI_network_failed";

// Replaces the whole list: without the Clear, new ids would be appended to the old ones. An empty
// span leaves the list empty. The span must not view the same field, since Clear runs before the
// copy.
void AssignIds(google::protobuf::RepeatedField<int32_t>& field, std::span<const int32_t> ids) {
    field.Clear();
    field.Add(ids.begin(), ids.end());
}

} // namespace

// ===== battle scores =====

void PlayerData::AddPveNum(uint32_t rankId, std::string_view makeUpData, int32_t score) {
    if (m_data == nullptr) {
        return;
    }
    int32_t total = 0;
    std::function<void(std::optional<int32_t>)> onReply;
    std::function<void(std::string_view)> onError;
    switch (rankId) {
    case kRankPve:
        // The score is added before the upload and the error handler only logs, so a failed upload
        // does not take it back. With 40 stored and a score of 3, 43 is both kept and sent.
        m_data->set_pvebattlenum(m_data->pvebattlenum() + score);
        total = m_data->pvebattlenum();
        onError = [](std::string_view error) { log::Error("Pve upload rank error :{}", error); };
        onReply = [this](std::optional<int32_t>) { m_services.hooks->OnReqPveActivityRankData(kRankPve); };
        break;
    case kRankRanksRiseChallenge:
        // Here the stored count stays unchanged until the server confirms. With 7 wins and a score
        // of 1, 8 is uploaded while 7 stays stored; a reply of 0 then raises it to 8.
        total = score + m_data->rankpvpdata().winnums();
        onError = [](std::string_view error) { log::Error("RankPvp upload rank error :{}", error); };
        onReply = [this](std::optional<int32_t> code) {
            // An empty optional does not equal 0, so a reply without a code takes the failure
            // prompt just like a non-zero code.
            if (code == 0) {
                // Checked again because the test at the top of the method says nothing about
                // m_data at the time the reply runs.
                if (m_data != nullptr) {
                    auto* rank = m_data->mutable_rankpvpdata();
                    rank->set_winnums(rank->winnums() + 1);
                }
                return;
            }
            const std::string text = GetLocalize(kNetworkFailedText, kNetworkFailedText);
            m_services.screens->PushCommonPrompt(text, text);
        };
        break;
    case kRankNewPve:
        total = schema::player::AddNewPveScore(*m_data, score);
        onError = [](std::string_view error) { log::Error("new Pve upload rank error :{}", error); };
        onReply = [this](std::optional<int32_t>) { m_services.hooks->GetNewPveRank(); };
        break;
    default:
        Save(false);
        return;
    }
    m_services.server->UploadPveRankInfo(total, rankId, makeUpData, 0, std::move(onReply), std::move(onError));
    Save(false);
}

// Overwrites the count, unlike AddPveNum, which adds to it, and uploads nothing.
void PlayerData::SetPveNum(int32_t num, uint32_t /*rankId*/, std::string_view /*makeUpData*/) {
    if (m_data == nullptr) {
        return;
    }
    m_data->set_pvebattlenum(num);
    Save(false);
}

// Marking the same id twice has no further effect. Nothing is saved here.
void PlayerData::OnGetPveReward(int32_t id) {
    if (m_data != nullptr) {
        (*m_data->mutable_pverewardgeted())[id] = true;
    }
}

// ===== opponents and refreshes =====

void PlayerData::ClearPveOpponentData() {
    if (m_data == nullptr) {
        return;
    }
    m_data->clear_lastopponent();
    m_data->clear_lastopponentmakeupdatas();
    m_data->set_lastopponentname("");
    m_data->set_lastpvelevel(0);
    m_data->set_laspvelevelstep(0);
    Save(false);
}

void PlayerData::SavePveOpponentData(const ::pb::SimpleUser& user, std::span<const int32_t> makeData,
                                     std::string_view name, int32_t level, int32_t step) {
    if (m_data == nullptr) {
        return;
    }
    // Level and step are set before delegating so that the single Save in
    // SavePveOpponentMakeUpData covers them too.
    m_data->set_lastpvelevel(level);
    m_data->set_laspvelevelstep(step);
    SavePveOpponentMakeUpData(user, makeData, name);
}

// Leaves the stored level and step as they were; use SavePveOpponentData when those change as
// well.
void PlayerData::SavePveOpponentMakeUpData(const ::pb::SimpleUser& user, std::span<const int32_t> makeData,
                                           std::string_view name) {
    if (m_data == nullptr) {
        return;
    }
    *m_data->mutable_lastopponent() = user;
    m_data->set_lastopponentname(std::string(name));
    AssignIds(*m_data->mutable_lastopponentmakeupdatas(), makeData);
    Save(false);
}

void PlayerData::UpdateUseRefreshNum(int32_t num) {
    if (m_data == nullptr) {
        return;
    }
    m_data->set_pveuserefreshnum(num);
    Save(false);
}

void PlayerData::UpdateRankPvpUseRefreshNum(int32_t num) {
    if (m_data == nullptr) {
        return;
    }
    m_data->mutable_rankpvpdata()->set_refreshcount(num);
    Save(false);
}

void PlayerData::SavePveRule() {
    if (m_data == nullptr) {
        return;
    }
    m_data->set_pverule(true);
    Save(true);
}

// Changes the record in memory only, without calling Save; ResetGVGControllerData works the same
// way.
void PlayerData::ResetPlayerRankData() {
    if (m_data != nullptr) {
        m_data->set_prankpoint(0);
        m_data->set_player_rank_winning_streak(0);
    }
}

void PlayerData::ResetGVGControllerData() {
    if (m_data != nullptr) {
        m_data->set_gvgcachescore(0);
        m_data->set_gvg_winning_streak(0);
    }
}

// ===== a won level's event tokens =====

int32_t PlayerData::AddBigExchangeNum(match3::ELevelMode levelMode) {
    const auto* exchange = Slot<IBigExchange>(FeatureSlot::BigExchangeCtrl);
    if (exchange == nullptr || !exchange->GivesTokens()) {
        return 0;
    }
    const cfg::PBExchangeEvent* event = exchange->EventConfig();
    const int mode = static_cast<int>(levelMode);
    // The level mode is used directly as an index into tokennum, so it must be range-checked
    // first. With three entries, modes 0 to 2 are accepted and mode 3 yields 0.
    if (event == nullptr || mode < 0 || mode >= event->tokennum_size()) {
        return 0;
    }
    int32_t tokens = event->tokennum(mode);
    if (tokens > 0) {
        // Holding the time-limited item doubles the grant: a configured 5 becomes 10, and 10 is
        // both added and returned.
        if (HaveCurItemLimit(kDoubleTokensItem) != nullptr) {
            tokens *= 2;
        }
        AddProp(event->tokenid(), tokens, EItemReason::BigExchange);
    }
    return tokens;
}

void PlayerData::AddLimitedRoomToken(int32_t& id, int32_t& num) {
    // Outputs are zeroed first so the caller reads 0 and 0 when there is no room controller.
    id = 0;
    num = 0;
    if (auto* room = Slot<ILimitedRoom>(FeatureSlot::LimitedRoomCtrl)) {
        room->GetRewardToken(id, num);
    }
    if (id >= 1 && num > 0) {
        AddProp(id, num, EItemReason::LimitedRoom);
        Save(true);
    }
}

void PlayerData::AddBattlepassBarrierReward(int32_t& id, int32_t& num) {
    id = 0;
    num = 0;
    IBattlePassProgress* pass = BattlePassProgress();
    // The null test on pass must come first, as it short-circuits before m_currentBattlePass is
    // dereferenced.
    if (pass == nullptr || !m_currentBattlePass->IsRunning()) {
        return;
    }
    // The pass fills id and num itself; no AddProp follows here, and the save happens whatever it
    // reports.
    pass->OnLevelWin(static_cast<int32_t>(m_services.screens->CurrentLevelMode()), id, num);
    Save(true);
}

// ===== shares, room and small queries =====

int32_t PlayerData::GetHasShareTimes() const {
    return m_data ? schema::player::GetHasShareTimes(*m_data, UtcNow()) : 0;
}

void PlayerData::AddShareTimes() {
    if (m_data == nullptr) {
        return;
    }
    schema::player::AddShareTimes(*m_data, UtcNow());
    Save(true);
}

void PlayerData::SetRoom(int32_t room) {
    if (m_data == nullptr) {
        return;
    }
    m_data->set_room(room);
    Save(false);
}

std::string PlayerData::GetTrimmedUid() const {
    std::string uid = UserId();
    // The search resumes at the index just erased, so back-to-back pairs are caught: "QTQT12"
    // becomes "QT12", then "12".
    for (size_t at = uid.find("QT"); at != std::string::npos; at = uid.find("QT", at)) {
        uid.erase(at, 2);
    }
    return uid;
}

// Re-sends current values to listeners without altering any balance.
void PlayerData::ForceRefresh() {
    Notify(OnDiamondChanged, m_diamond, 0);
    Notify(OnLifeChanged, m_life);
    Notify(OnLimitLiftValid);
    Notify(OnStarChanged, m_star, 0);
    Notify(OnMakeUpMoneyChanged, MakeUpMoney(), 0);
}

} // namespace orvel::player
