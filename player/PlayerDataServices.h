#pragma once
// What the player state calls in the subsystems above it: analytics and attribution, the SDK facade, the
// game server, the screens, the story, the activities and the other managers. Each is a small interface
// whose methods do nothing by default; the subsystem that lands implements it and the composition root
// installs it. A seam left empty is served by a stand-in that does nothing and logs once.
//
//   RecordingAnalytics analytics;                       // a test's fake
//   PlayerDataServices services;
//   services.analytics = &analytics;                    // the rest stay empty
//   PlayerData player({..., .services = services});
//
// The player state links nothing above itself: these interfaces are the only way up.

#include "match3/engine/core/interface/LevelEventData.h"
#include "match3/engine/core/util/Enums.h"
#include "player/ItemEnums.h"
#include "schema/protocol/AbTestRules.h"

#include "PBActivity.pb.h"
#include "PBCommon.pb.h"
#include "PBUser.pb.h"

#include <google/protobuf/map.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::player {

class PlayerData;

// The other side of a purchase: the buyer makes one for the item bought, the gain fills in the amount and
// the count after, and the diamond cost reports it.
struct ItemChargeData {
    int32_t itemId = 0;
    int32_t num = 0;
    int32_t countAfter = 0;
    bool filled = false;
    void Set(int32_t amount, int32_t after) {
        num = amount;
        countAfter = after;
        filled = true;
    }
};

// Item gain and cost reports and the attribution token table.
class IPlayerAnalytics {
public:
    virtual ~IPlayerAnalytics() = default;
    // Called only for counts of 1 or more.
    virtual void Gain(int32_t itemId, int32_t count, int32_t countAfter, EItemReason reason) {}
    virtual void Cost(int32_t itemId, int32_t count, int32_t countAfter, EItemReason reason,
                      const ItemChargeData* chargeData) {}
    // The attribution tokens of a diamond spend: of the diamonds left and of the amount spent; empty: none.
    virtual std::string GetPayLeftToken(int32_t diamondsLeft) { return {}; }
    virtual std::string GetPayToken(int32_t diamondsSpent) { return {}; }
    // The attribution token of an event by its name ("app_first_launch"); empty: none.
    virtual std::string GetToken(std::string_view eventName) { return {}; }
};

// The SDK facade.
class IPlayerSdk {
public:
    virtual ~IPlayerSdk() = default;
    virtual void SendLogin(std::string_view userId) {}
    // The user properties changed: the tick sends them again.
    virtual void UserInfoDirty() {}
    virtual void SendAdjustEvent(std::string_view token, bool once) {}
};

// The game server's request layer.
class IPlayerNetwork {
public:
    virtual ~IPlayerNetwork() = default;
    // No session token or no network. Without a network layer the game runs offline.
    virtual bool IsOffline() { return true; }
    // A game restart forgets the session token.
    virtual void ClearUserToken() {}
    // Sends the player's badge map (no reply is awaited).
    virtual void UpdateUserPropData(const google::protobuf::Map<std::string, ::pb::BadgeDetail>& badges) {}
    // Asks for a player's card; `onCard` runs with the card of a successful reply (never on failure).
    virtual void GetSimpleUserData(std::string_view userId, std::function<void(const ::pb::SimpleUser&)> onCard) {}
};

// The running battle pass, as the lives cap reads it.
class IBattlePass {
public:
    virtual ~IBattlePass() = default;
    virtual bool IsRunning() const { return false; }
    virtual bool IsBattlePassLv2() const { return false; }
    virtual bool IsBattlePassLv3() const { return false; }
};

// Screens: the reward sync switch, the main screen's counter effects, the common reward pop-up and the red
// dots.
class IPlayerPresentation {
public:
    virtual ~IPlayerPresentation() = default;
    virtual void SetRewardAutoSync(bool autoSync) {}
    // Bit flags of the main screen's counters (1 diamonds, 65535 all).
    virtual void PlayMainCounterText(uint32_t iconFlags) {}
    virtual void OpenCommonReward(const std::vector<std::pair<int32_t, int32_t>>& rewards) {}
    // Re-evaluates the red dots of one type.
    virtual void NotifyRedDots(int32_t redDotType) {}
};

// The managers the player state starts or asks: the rating rule, the rewarded-ad manager, the chapters'
// cheat, the activity versions, the avatar upload and the guild controller.
class IPlayerManagers {
public:
    virtual ~IPlayerManagers() = default;
    virtual void InitRateRule(PlayerData& player) {}
    virtual void InitAdRewardManager(PlayerData& player) {}
    // Completes the story up to the task.
    virtual void CheatCompleteTask(int32_t taskId) {}
    // The running version of a server activity (0 when unknown).
    virtual int32_t GetActivityVersion(int32_t activityId) { return 0; }
    // Takes back the badge item a server activity's older run left (the activity dispatcher's part).
    virtual void RemoveActivityBadge(int32_t activityId) {}
    // Uploads the player's avatar make-up (with or without the live-room make-up).
    virtual void UploadPlayerMakeUpData(bool withLiveRoom) {}
    virtual void InitGuildController() {}
};

// ===== the game tick, levels, purchases and the server views =====

// The player rating rule over the rate tables. Without one no level event is rated.
class IRateRule {
public:
    virtual ~IRateRule() = default;
    // Rated levels up to this one only fill the observation record.
    virtual int32_t ObserveCount() const { return 0; }
    virtual bool IsLevelValid(match3::ELevelEventType type, const match3::LevelRateData& data) const { return false; }
    virtual float CalculateStartScore(int32_t totalRemainingSteps) const { return 0.0f; }
    virtual float CalculateScore(match3::ELevelEventType type, int32_t levelId, float score) const { return score; }
};

// The game server requests of the tick, the pulls and the uploads. Replies and errors come back on the main
// thread; a request that cannot be sent answers with its error action. Without a server nothing is sent.
class IPlayerServer {
public:
    virtual ~IPlayerServer() = default;
    // Starts the cloud-save upload road (not awaited).
    virtual void UploadPlayerData() {}
    virtual void GetAllActivitys(std::function<void(const ::pb::GetAllActivitysReply&)> onReply,
                                 std::function<void(std::string_view error)> onError) {}
    virtual void GetUserCaculateResult(std::function<void(const ::pb::GetUserCaculateResultReply&)> onReply,
                                       std::function<void(std::string_view error)> onError) {}
    // The profile upload; the request adds the display language. `onReply` gets the reply code.
    virtual void UpdateUserData(const schema::protocol::UserDataArgs& args, std::function<void(int32_t code)> onReply) {
    }
    virtual void UploadPraiseData(std::string_view targetId, int32_t count, std::function<void(int32_t code)> onReply) {
    }
    // A ranking row: the user id, the name, `score` and `otherData`. `onReply` gets the reply code, or nothing
    // for a reply without one.
    virtual void UploadPveRankInfo(int32_t score, uint32_t rankId, std::string_view otherData, uint32_t secondRankId,
                                   std::function<void(std::optional<int32_t> code)> onReply,
                                   std::function<void(std::string_view error)> onError) {}
};

// The screens the player state looks at or opens. Without screens nothing shows and no level screen is open.
class IPlayerScreens {
public:
    virtual ~IPlayerScreens() = default;
    // The level screen is loaded or loading.
    virtual bool InMatch3() const { return false; }
    // The one-button prompt.
    virtual void PushCommonPrompt(std::string_view title, std::string_view content) {}
    virtual void CloseAll() {}
    // Unlocks the level-screen backgrounds earned up to the level.
    virtual void UnlockMatch3Backgrounds(int32_t level) {}
    // The mode of the level being played (`ELevelMode`).
    virtual match3::ELevelMode CurrentLevelMode() const { return match3::ELevelMode::Normal; }
};

// The managers and features above the player state that the tick, the pulls and the purchases drive.
class IPlayerGameHooks {
public:
    virtual ~IPlayerGameHooks() = default;
    // The rewarded-ad manager's frame.
    virtual void TickAdRewards() {}
    // The SDK's user properties: true (and cleared) when they changed; SendUserInfo sends them.
    virtual bool TakeUserInfoDirty() { return false; }
    virtual void SendUserInfo() {}
    // The battle manager: the whole activity list, and the rank data of a ranking.
    virtual void RefreshAllActData(const ::pb::GetAllActivitysReply& reply) {}
    virtual void OnReqPveActivityRankData(uint32_t rankId) {}
    // The new battle's ranking.
    virtual void GetNewPveRank() {}
    // The activity manager: one result of a finished ranked activity, with the occasion flags.
    virtual void TryHandleCaculateResult(const ::pb::CaculateResult& result, int32_t calculateType) {}
    // Creates the battle pass of the current season (it installs itself with SetCurrentBattlePass).
    virtual void CreateBattlePass(PlayerData& player) {}
    // The share-friends activity's change action.
    virtual void OnShareFriendActivityChanged() {}
    // The story: a limited make-up task leaves the running tasks.
    virtual void RemoveTaskToRunningTaskList(int32_t taskId) {}
    // The free-lives panel (lunch and dinner).
    virtual void PushPowerGiftUI() {}
    // The endless gift run's analytics; times as device-local sortable text ("" when unset).
    virtual void SendEndlessGiftEnd(int32_t activityId, std::string_view startTime, int32_t node) {}
    virtual void SendEndlessGiftStart(int32_t activityId, std::string_view startTime) {}
    // The string table "Match3" of the localization system: loads it (false when it cannot be had) and reads it.
    virtual bool LoadStringTable(std::string_view table) { return false; }
    virtual std::optional<std::string> GetLocalizedString(std::string_view table, std::string_view key) {
        return std::nullopt;
    }
};

// Game hooks placed in front of others: every call goes on to `inner` (null: the do-nothing defaults); a
// subclass overrides the calls it adds to and calls Inner() for the rest.
class ForwardingGameHooks : public IPlayerGameHooks {
public:
    void TickAdRewards() override { Inner().TickAdRewards(); }
    bool TakeUserInfoDirty() override { return Inner().TakeUserInfoDirty(); }
    void SendUserInfo() override { Inner().SendUserInfo(); }
    void RefreshAllActData(const ::pb::GetAllActivitysReply& reply) override { Inner().RefreshAllActData(reply); }
    void OnReqPveActivityRankData(uint32_t rankId) override { Inner().OnReqPveActivityRankData(rankId); }
    void GetNewPveRank() override { Inner().GetNewPveRank(); }
    void TryHandleCaculateResult(const ::pb::CaculateResult& result, int32_t calculateType) override {
        Inner().TryHandleCaculateResult(result, calculateType);
    }
    void CreateBattlePass(PlayerData& player) override { Inner().CreateBattlePass(player); }
    void OnShareFriendActivityChanged() override { Inner().OnShareFriendActivityChanged(); }
    void RemoveTaskToRunningTaskList(int32_t taskId) override { Inner().RemoveTaskToRunningTaskList(taskId); }
    void PushPowerGiftUI() override { Inner().PushPowerGiftUI(); }
    void SendEndlessGiftEnd(int32_t activityId, std::string_view startTime, int32_t node) override {
        Inner().SendEndlessGiftEnd(activityId, startTime, node);
    }
    void SendEndlessGiftStart(int32_t activityId, std::string_view startTime) override {
        Inner().SendEndlessGiftStart(activityId, startTime);
    }
    bool LoadStringTable(std::string_view table) override { return Inner().LoadStringTable(table); }
    std::optional<std::string> GetLocalizedString(std::string_view table, std::string_view key) override {
        return Inner().GetLocalizedString(table, key);
    }

    IPlayerGameHooks* inner = nullptr;

protected:
    IPlayerGameHooks& Inner() { return inner != nullptr ? *inner : m_none; }

private:
    IPlayerGameHooks m_none;
};

// Managers placed in front of others, in the way of ForwardingGameHooks.
class ForwardingManagers : public IPlayerManagers {
public:
    void InitRateRule(PlayerData& player) override { Inner().InitRateRule(player); }
    void InitAdRewardManager(PlayerData& player) override { Inner().InitAdRewardManager(player); }
    void CheatCompleteTask(int32_t taskId) override { Inner().CheatCompleteTask(taskId); }
    int32_t GetActivityVersion(int32_t activityId) override { return Inner().GetActivityVersion(activityId); }
    void RemoveActivityBadge(int32_t activityId) override { Inner().RemoveActivityBadge(activityId); }
    void UploadPlayerMakeUpData(bool withLiveRoom) override { Inner().UploadPlayerMakeUpData(withLiveRoom); }
    void InitGuildController() override { Inner().InitGuildController(); }

    IPlayerManagers* inner = nullptr;

protected:
    IPlayerManagers& Inner() { return inner != nullptr ? *inner : m_none; }

private:
    IPlayerManagers m_none;
};

// Each pointer may stay null: the stand-in of that seam is used.
struct PlayerDataServices {
    IPlayerAnalytics* analytics = nullptr;
    IPlayerSdk* sdk = nullptr;
    IPlayerNetwork* network = nullptr;
    IPlayerPresentation* presentation = nullptr;
    IPlayerManagers* managers = nullptr;
    IRateRule* rateRule = nullptr;
    IPlayerServer* server = nullptr;
    IPlayerScreens* screens = nullptr;
    IPlayerGameHooks* hooks = nullptr;

    // The same with every empty seam filled by its stand-in, which logs once on first use.
    PlayerDataServices WithDefaults() const;
};

} // namespace orvel::player
