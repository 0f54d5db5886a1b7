#pragma once
// The live room's controller (`PlayerData` slot PlayerLiveCtrl): the last room record of the server with the
// robbers' names, the theme of the day, the daily bookkeeping of the save's `liveData`, the unlock tests,
// the theme pop-up once a day, the 5 s robbed check with its report, the report of a rob of another room,
// the buffs, the red-dot signal and the local notifications 109 and 110.
//
//   PlayerLiveCtrl& live = *PlayerLiveCtrl::Of(player);
//   live.PreGetLiveData();                        // the main screen shows the unlocked entry
//   live.StartLive();                             // the entry's press: theme pop-up (once a day), then the room
//   live.OnUpdate();                              // every frame, from the player state's tick
//
// The live room screen and the theme pop-up read and change the public fields directly. Requests return at
// once; their replies arrive later on the main thread. A transport failure is logged with its request's
// prefix and changes nothing; a refused reply changes nothing (the theme flow and the rob report show its
// server error). Every change of the save is one save with the upload mark. Main thread only.

#include "liveops/activity/ActivitySeams.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "schema/protocol/LiveRoomRules.h"

#include "net/Http.h"
#include "platform/core/DateTime.h"
#include "platform/core/Task.h"

#include "PBKxLive.pb.h"
#include "PBLive.pb.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::schema::config {
class ITableRandom;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::social::live_room {

namespace cfg = ::Orvel::Match3::Config;

// Live room buffs; 0 is no buff. Each lasts 14400 s from BuffGetTime.
enum class LiveBuffType : int32_t { BuffSpeed = 1, DoubleRoamCoin = 2, SheledAttack = 3, MoreSteps = 4 };

template <class Reply> using LiveReply = std::function<void(const Reply& reply)>;

// The live room operations of the game API as the request layer sends them: a failure reaches `onError`, a
// reply (accepted or refused) reaches `onReply`. `quiet` sends without the server-error prompt.
class ILiveRoomServer {
public:
    virtual ~ILiveRoomServer() = default;
    // No connection, or the device is offline.
    virtual bool IsOffline() const = 0;
    virtual platform::Task<bool> GetTheme(net::ErrorCallback onError,
                                          LiveReply<pb::GetEveryDaySuitThemeReply> onReply) = 0;
    virtual platform::Task<bool> GetRoomData(bool quiet, net::ErrorCallback onError,
                                             LiveReply<pb::GetLiveStreamingDataReply> onReply) = 0;
    virtual platform::Task<bool> ReportRobbed(net::ErrorCallback onError, LiveReply<pb::BeAttackedReply> onReply) = 0;
    virtual platform::Task<bool> ReportRob(net::ErrorCallback onError, LiveReply<pb::AttackPersonReply> onReply) = 0;
    // An empty target: the server chooses the room.
    virtual platform::Task<bool> VisitRoom(std::string targetId, net::ErrorCallback onError,
                                           LiveReply<pb::GetLiveStreamingRoomReply> onReply) = 0;
    virtual platform::Task<bool> TakeCoins(net::ErrorCallback onError,
                                           LiveReply<pb::TakeLiveStreamScoreReply> onReply) = 0;
    virtual platform::Task<bool> BuyAttempts(net::ErrorCallback onError,
                                             LiveReply<pb::BuyAttackTimesReply> onReply) = 0;
};

// What the controller asks of the program. Empty slots: no server (every request is skipped and the room
// counts as offline), no panels (nothing opens; the theme flow runs its callback at once), no prompts, no
// notifications, no look upload, no task complete.
struct PlayerLiveServices {
    std::function<ILiveRoomServer*()> server = {};
    shell::ConfigManager* configs = nullptr;
    // Pushes a panel by its asset name with an open parameter (none: an empty one).
    std::function<void(std::string_view uiName, std::any param)> push = {};
    // The server error toast of a refused reply; the offline prompt with its network notice, pushed.
    std::function<void(int32_t code)> showErrCode = {};
    std::function<void()> promptOffline = {};
    // Local notifications: id, localized title and text, delivery time (UTC).
    std::function<void(int32_t id, std::string title, std::string content, platform::DateTime at)> schedule = {};
    std::function<void(int32_t id)> cancel = {};
    // The player's make-up look uploaded with the live-room look (Profile's UploadPlayerMakeUpData(true)).
    std::function<void()> uploadLiveLook = {};
    std::function<bool(int32_t taskId)> taskCompleted = {};
    // Seconds of the last frame (the tick's clock); empty: the tick counts nothing.
    std::function<float()> frameSeconds = {};
};

class PlayerLiveCtrl final : public player::ITickedController, public liveops::activity::IThemeOfTheDay {
public:
    static constexpr int32_t kRobNotificationId = 109;
    static constexpr int32_t kFullNotificationId = 110;
    static constexpr float kRobbedCheckSeconds = 5.0f;
    static constexpr int64_t kBuffSeconds = schema::protocol::kLiveBuffSeconds;
    static constexpr std::string_view kThemePanel = "UI_PlayerLiveThemePanel";
    static constexpr std::string_view kLivePanel = "UI_PlayerLivePanel";

    PlayerLiveCtrl(player::PlayerData& player, PlayerLiveServices services);
    ~PlayerLiveCtrl() override;
    PlayerLiveCtrl(const PlayerLiveCtrl&) = delete;
    PlayerLiveCtrl& operator=(const PlayerLiveCtrl&) = delete;

    // The controller of the player state's slot, or null.
    static PlayerLiveCtrl* Of(player::PlayerData& player);

    // ---- state read and written by the live room screens ----

    // The default live-room outfit: 110001, 150078, 160081.
    std::vector<int32_t> defaultCloths;
    // Row 0 of FarmingReward and of FullReward; null without them.
    const cfg::FarmingRewardItem* liveRewardConfig = nullptr;
    const cfg::FullRewardItem* rewardConfig = nullptr;
    // The SuitTheme rows in stored order (the pop-up's order); empty without the table.
    std::vector<const cfg::SuitThemeItem*> suitThemeItems;
    // The theme row of an id, or null.
    const cfg::SuitThemeItem* FindTheme(int32_t id) const;
    // The theme of the day from the server; 0 until known.
    int32_t themeId = 0;
    // The rob trigger waiting to be reported: -1 none, else 0 to 4.
    int32_t robType = -1;
    bool loginOutOver = false;
    float timer = 0;
    float playGameTimer = 0;
    // The longest single stay in the own room (written by the screen).
    float LivingRoomTimer = 0;
    // The emoji effect of a robbery shown in the own room, and how long it still shows (counted down by the
    // screen).
    std::string showedEmoji;
    float showedEmojiTime = 0;
    // (status, resFull, buffValue): the main screen's red dot shows while status is true.
    player::Event<bool, bool, int32_t> LiveRedTipsAction;

    // The last room record of the server (null until the first), and the robbers' names by account id.
    const pb::LiveStream* playerLiveRoomData() const { return m_room.Room(); }
    const std::map<std::string, std::string>& robNames() const { return m_room.Names(); }
    // Expires when the controller goes (the player state makes a new one at each load of the save).
    std::weak_ptr<PlayerLiveCtrl*> Alive() const { return m_alive; }
    // The room record with the replies' rules (the screen applies its own replies here).
    schema::protocol::LiveRoomState& Room() { return m_room; }
    // Applies a bought-attack-times reply and takes its diamonds; nothing is taken when it does not apply.
    schema::protocol::LiveReplyResult BuyAttackTimes(const pb::BuyAttackTimesReply& reply);

    // The active buff: the room's BuffType while server time minus BuffGetTime is at most 14400 s; 0 after.
    int32_t buffType() const;
    // Server time (Unix seconds), the device's UTC clock while it is unknown.
    int64_t NowUnix() const;
    platform::DateTime NowUtc() const;

    // ---- daily bookkeeping and unlocks ----

    // Runs once per process: a new save's live record, the default outfit, the daily reset (another UTC
    // date), the 6-hour absence, notification 109.
    void HandleVersionData();
    // Notification 109 three hours after `now`, cancelled first.
    void TryNotification(platform::DateTime now);
    // Notification 110 twelve hours after now (each collection sets it), cancelled first.
    void TryFullNotification();
    bool IsUnlock() const;
    bool IsUnLockRoam() const;
    // The settings row's `Levelid` and `Taskid`; false without the row.
    bool UnlockConfig(int32_t& levelId, int32_t& taskId) const;

    // ---- entering, theme of the day ----

    // The main screen's entry: the offline prompt, or the theme pop-up once a day and then the room.
    void StartLive();
    // Fetches the theme of the day; pushes the theme pop-up on the first call of a UTC day (the pop-up runs
    // `callback` from its live button), otherwise runs `callback` at once. Dropped while a request is out.
    // The make-up battles reach it through the activity screens.
    void TryPopThemePanel(std::function<void()> callback) override;
    // Fetches the theme of the day only (entering the game).
    void RequestThemeData();
    // Pushes "UI_PlayerLivePanel" without an open parameter.
    void EnterLiveRoom();
    bool ThemeRequestInFlight() const { return m_requestPve; }

    // ---- outfit rating ----

    // (suit id, buff level) of the first suit row all of whose items are worn; buff level = rare, plus 4 when
    // the suit carries today's theme. (0, 0) without a complete suit.
    std::pair<int32_t, int32_t> GetPlayerMakeUpSuit(const std::vector<int32_t>& items) const;
    // The speed bonus in percent of a suit: ThemeBuff when it carries today's theme, plus SuitBuff[rare - 1].
    int32_t SuitSpeedBonus(int32_t suitId) const;
    // The worn live outfit (the default one while the save has none).
    std::vector<int32_t> LiveOutfit() const;

    // ---- the tick and robberies ----

    void OnUpdate() override;
    // A robbery report still pending (`robType` set: refused or failed before) is sent again; otherwise the
    // triggers are checked and a fired one reported. Nothing is sent while a report is out.
    void CheckPlayerRobed();
    void DoRobSelf();
    // A finished rob of another room (won or lost): its loot (`robCoins` live coins) is journalled in the
    // save, then the rob reported; the reply grants the loot, clears the entry and (accepted) counts the rob,
    // in one save, whether or not the rob result panel is up. A refusal (its code shown) still pays the loot;
    // an entry a failure or a stop left behind is paid by the next room record, once.
    void DoRobSuccess(int32_t robCoins = 0);

    // ---- collecting ----

    // What a collection granted, for the screen's animation.
    struct Collected {
        bool applied = false;
        int32_t coins = 0;
        // The save's uncollected coins before (the counter's start) and the buff before the reply.
        int32_t coinsBefore = 0;
        int32_t buffBefore = 0;
        std::optional<std::pair<int32_t, int32_t>> extraGift{};
    };
    // An accepted collection reply: the room record, the save's cleared live coins, the coins and the drawn
    // extra gift, with the collect's journal entry cleared, in one save, whether or not the room screen is
    // still up. A refused or stale reply grants nothing (applied false).
    Collected Collect(const pb::TakeLiveStreamScoreReply& reply, schema::config::ITableRandom& random);
    // The collect button's take: the room record's coins journalled (one save), then the request; its reply
    // goes through Collect. A stop before the reply is settled by the next room record (ApplyRoomData): a
    // room the server emptied meanwhile grants the journalled coins once, one it did not drops the entry.
    // `done` runs once with the reply (null: failed, or nothing sent) and what it granted; `random` outlives
    // the exchange.
    using CollectDone = std::function<void(const pb::TakeLiveStreamScoreReply* reply, const Collected& collected)>;
    void TakeCoins(schema::config::ITableRandom& random, CollectDone done);
    // A room record of the server (the main screen's quiet fetch): applied, the red dot refreshed, and a
    // collect or a rob's loot a stop left journalled settled by it.
    void ApplyRoomData(const pb::GetLiveStreamingDataReply& reply);

    // ---- room record and red dot ----

    void PreGetLiveData();
    void UpdateLivingRoomTips();

private:
    bool SaveHasLiveData() const;
    ILiveRoomServer* Server() const;
    void ShowErrCode(int32_t code) const;
    void SaveAndUpload();
    std::function<bool(int32_t)> TaskCompletedTest() const;
    void OnThemeKnown(std::function<void()> callback);
    void OnRobbed(const pb::BeAttackedReply& reply);

    player::PlayerData& m_player;
    PlayerLiveServices m_services;
    schema::protocol::LiveRoomState m_room;
    bool m_requestPve = false;
    bool m_robbedReportOut = false;
    bool m_versionDataDirty = true;
    const cfg::SuitTheme* m_themes = nullptr;
    // Replies that arrive after the controller went find it gone.
    std::shared_ptr<PlayerLiveCtrl*> m_alive;
};

} // namespace orvel::social::live_room
