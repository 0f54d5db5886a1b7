#pragma once
// What the activity framework asks of the game around it: the game server's activity requests, the screens
// (pop-up queue, panels, tips, the reward flow), the story's task gates, and the controllers of the events
// the activity list is routed to. Each is a small interface whose methods do nothing by default (offline, no
// screen, no task complete); the composition installs the real ones.
//
//   struct Recording : IActivityServer { void GetActivityState(...) override { ... } };
//   PVEManager manager({.player = player, .configs = configs, .server = &recording});
//
// Replies and errors arrive on the main thread. Main thread only.

#include "player/FeatureControllers.h"
#include "player/ItemEnums.h"
#include "ui/framework/popups/ViewManager.h"

#include "PBActivity.pb.h"
#include "PBCommon.pb.h"
#include "PBGuild.pb.h"
#include "PBRanklist.pb.h"

#include <any>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::liveops::activity {

template <class Reply> using OnReply = std::function<void(const Reply& reply)>;
using OnError = std::function<void(std::string_view error)>;

// The game server's activity operations. Without a server nothing is sent and nothing comes back.
class IActivityServer {
public:
    virtual ~IActivityServer() = default;
    virtual bool IsOffline() const { return true; }
    // "brindle/activity/state" and "brindle/activity/signup": server codes are not shown to the player.
    virtual void GetActivityState(int32_t activityId, OnReply<::pb::GetActivityStateReply> onReply, OnError onError) {}
    virtual void SignUp(int32_t activityId, OnReply<::pb::ActivitySignUpReply> onReply, OnError onError) {}
    // "/brindle/getranklist" (rank type 0: the current run, 1: the previous one).
    virtual void GetRank(uint32_t rankId, int32_t secondRankId, int32_t rankType,
                         OnReply<::pb::GetUserRankDataReply> onReply, OnError onError) {}
    // "brindle/activity/takerwd".
    virtual void TakeRankReward(int32_t activityId, int32_t rewardType,
                                OnReply<::pb::TakeActivityRankRewardReply> onReply, OnError onError) {}
    // "brindle/guild/member" with the guild-battle flag.
    virtual void GetGuildMembers(int32_t guildId, int32_t gvgFlag, OnReply<::pb::GetGuildMemberListReply> onReply,
                                 OnError onError) {}
};

// The screens and the story. Without them nothing shows, no pop-up is queued and no task is complete.
class IActivityScreens {
public:
    virtual ~IActivityScreens() = default;
    // Queues a pop-up; false when the queue took nothing (no priority row for the source, no queue).
    virtual bool RegisterView(ui::ViewSourceType source, ui::ViewType type, std::function<void()> action) {
        return false;
    }
    virtual void UnregisterFromView(ui::ViewSourceType source, ui::ViewType type) {}
    // Whether a panel class can open now (its asset is in the content); pop-ups wait until it can.
    virtual bool HasPanel(std::string_view panelClass) const { return false; }
    // A panel by its class name; an unknown class is logged once and opens nothing.
    virtual void Push(std::string_view panelClass, std::any param = {}) {}
    virtual void Open(std::string_view panelClass, std::any param = {}) {}
    // A tip of the "Match3" table, its arguments filling "{0}", "{1}".
    virtual void ShowTip(std::string_view key, std::vector<std::string> args = {}) {}
    virtual void PromptOffline() {}
    // The common reward panel of rewards a controller has granted already (ClaimReward below grants and
    // then shows them).
    virtual void ShowReward(std::span<const std::pair<int32_t, int32_t>> rewards, std::string_view titleKey) {}
    // The daily suit-theme panel of the live room, then `then` (at once without one; the program's screens
    // go through the live room's controller, IThemeOfTheDay).
    virtual void TryPopThemePanel(std::function<void()> then) {
        if (then) {
            then();
        }
    }
    // The level screen is loaded: the opening pop-ups go back to the meta screen first.
    virtual bool InMatch3() const { return false; }
    virtual void BackMeta() {}
    virtual bool IsTaskComplete(int32_t taskId) const { return false; }
    // Whether the story task table holds the task.
    virtual bool TaskExists(int32_t taskId) const { return false; }
};

// ===== the controllers of the events the dispatcher routes to (in their player-state slots) =====

// A controller that takes its activity's entry of each pulled list (an empty slot, or a controller without
// this interface, is skipped).
class IActivityEntryTaker {
public:
    virtual ~IActivityEntryTaker() = default;
    virtual void TakeActivityEntry(const ::pb::ActivityEntry& entry) = 0;
};

// The guild battle.
class IGvgActivity : public IActivityEntryTaker {
public:
    // Guild member, level gate passed, no group yet.
    virtual bool IsActivityNeedSignUp() const = 0;
    virtual void UpdateGroupId(int32_t groupId) = 0;
    virtual void SetOpenReminder() = 0;
    virtual void ClearGVGPostEvent() = 0;
    virtual void RefreshGVGState(int32_t id, int32_t state, std::string_view activityData) = 0;
    virtual bool IsValid() const = 0;
    virtual int32_t GuildId() const = 0;
    virtual void SetRankList(const ::pb::GetUserRankDataReply& reply) = 0;
    virtual void SetMembers(const ::pb::GetGuildMemberListReply& reply) = 0;
};

// The player rank ladder.
class IPlayerRankActivity {
public:
    virtual ~IPlayerRankActivity() = default;
    virtual void SetOpenReminder() = 0;
    virtual void SetActData(const ::pb::ActivityEntry& entry) = 0;
    virtual void RefreshActivityState(int32_t id, int32_t state) = 0;
    virtual void SetRankData(const ::pb::PersonRank& rank) = 0;
    virtual void UpdateSelfRankIndex(int32_t rank, int32_t groupId) = 0;
    virtual void UpdatePlayerRankOpen() = 0;
    // Stores the result, resets the ladder with an upload and queues the rank panel.
    virtual void OnPlayRankResult(const ::pb::GetUserRankDataReply& reply, int32_t type, bool popUp) = 0;
};

// The live room's theme of the day (slot PlayerLiveCtrl): asks the server for the day's suit theme and shows
// its pop-up once a day, `then` running when the pop-up's live button is pressed (at once when no pop-up
// shows; a call while a request is out is dropped).
class IThemeOfTheDay {
public:
    virtual ~IThemeOfTheDay() = default;
    virtual void TryPopThemePanel(std::function<void()> then) = 0;
};

} // namespace orvel::liveops::activity
