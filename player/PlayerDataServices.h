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

#include "player/ItemEnums.h"

#include "PBCommon.pb.h"
#include "PBUser.pb.h"

#include <google/protobuf/map.h>

#include <cstdint>
#include <functional>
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
    // Uploads the player's avatar make-up (with or without the live-room make-up).
    virtual void UploadPlayerMakeUpData(bool withLiveRoom) {}
    virtual void InitGuildController() {}
};

// Each pointer may stay null: the stand-in of that seam is used.
struct PlayerDataServices {
    IPlayerAnalytics* analytics = nullptr;
    IPlayerSdk* sdk = nullptr;
    IPlayerNetwork* network = nullptr;
    IPlayerPresentation* presentation = nullptr;
    IPlayerManagers* managers = nullptr;

    // The same with every empty seam filled by its stand-in, which logs once on first use.
    PlayerDataServices WithDefaults() const;
};

} // namespace orvel::player
