#pragma once
// The lightning rush (activity 23): once per game day (from 05:00 UTC) the player may start a one-hour race
// against up to four simulated rivals dressed in real player cards from the server. Won levels raise the
// race score, the rivals' scores roll by themselves, and the winner of a finished race gets the event
// reward. The player state holds it in the slot LightningRushController and ticks it every frame; the
// activity dispatcher hands it entry 23.
//
//   LightningRushController rush({.activity = {...}, .cards = &cards, .random = &rng});
//   rush.Init(entry);                               // each pulled list
//   rush.OnUpdate();                                // every frame: pop-ups and OnStateChanged on a change
//   rush.FireStart([](bool started) { ... });       // the start panel's button, in Unstart
//   rush.AddScore(rush.GetScore(mode, points));     // a won level while the state is Start
//
// All times are the server clock (Unix seconds, UTC). The tick allocates nothing while the state stays.
// Main thread only.

#include "liveops/activity/ActivityContext.h"
#include "platform/core/LifetimeToken.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "schema/config/TableRandom.h"
#include "ui/framework/reddot/NotificationManager.h"

#include "PBActivity.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBLightningRush.pb.h"
#include "PBRanklist.pb.h"
#include "PBUser.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::liveops::lightning_rush {

enum class ELightningRushState : int32_t { Unknown = 0, Unstart = 1, Start = 2, Finish = 3, Reward = 4, Closed = 5 };

// The rival cards and the server's error display.
class ILightningRushServer {
public:
    virtual ~ILightningRushServer() = default;
    // "brindle/user/simpledatabyrange": one card per rival type, in order.
    virtual void GetRobotCards(std::vector<int32_t> types,
                               activity::OnReply<::pb::GetSimpleUserDataByRangeReply> onReply,
                               activity::OnError onError) {}
    virtual void ShowErrCode(int32_t code) {}
};

struct LightningRushContext {
    activity::ActivityContext activity;
    ILightningRushServer* cards = nullptr;
    // Rival draws; null: the game's shared source.
    schema::config::ITableRandom* random = nullptr;
};

// The game day of a time: its UTC date after taking five hours off (days since 1970-01-01).
int64_t GameDay(int64_t unixSeconds);

class LightningRushController final : public player::ITickedController,
                                      public player::IActivitySurplusTime,
                                      public activity::IActivityEntryTaker {
public:
    static constexpr int32_t kActivityId = 23;
    static constexpr int32_t kDoublePointsItem = 80;

    explicit LightningRushController(LightningRushContext context);
    ~LightningRushController() override;
    LightningRushController(const LightningRushController&) = delete;
    LightningRushController& operator=(const LightningRushController&) = delete;

    static LightningRushController* Of(player::PlayerData& player);

    int32_t GetActivityId() const { return kActivityId; }
    void Init(const ::pb::ActivityEntry& activity);
    void TakeActivityEntry(const ::pb::ActivityEntry& entry) override { Init(entry); }

    ELightningRushState GetState();
    void OnUpdate() override;
    // `done` gets whether the race started (offline and refusals have shown their notice already).
    void FireStart(std::function<void(bool started)> done);

    // The player and the rivals, best first (ties keep the player ahead, the rivals in saved order).
    const std::vector<::pb::PackRankData>& GetRankData();
    // The card of the rival with that account id; null when none.
    const ::pb::SimpleUser* GetRobotUser(std::string_view accountId) const;
    // The player dismissed the result.
    void ResetRewardState();
    // The player took the result: the rivals are cleared and, for the first place, the result's reward
    // granted, in one save, then its pop-up. True when it granted; a second take finds nothing.
    bool TakeResult();

    int32_t GetRate(int32_t levelMode);
    int32_t GetScore(int32_t levelMode, int32_t score) { return score * GetRate(levelMode); }
    void AddScore(int32_t score);
    platform::TimeSpan GetSurplusTime() const override;
    void GetReward(std::vector<int32_t>& itemTypes, std::vector<int32_t>& itemNums);

    std::vector<int32_t> GetRobotTypes(int32_t& playerType);
    const ::Orvel::Match3::Config::PBEVlightningRushMatchItem* GetRobotMatchConfig();
    void UpdateRobotScore();

    player::Event<ELightningRushState> OnStateChanged;

private:
    ::Orvel::Match3::Config::PBKxPlayer::LightningRush* Data();
    const ::Orvel::Match3::Config::PBKxPlayer::LightningRush* Data() const;
    ::Orvel::Match3::Config::PBKxPlayer::LightningRush& MakeData();
    int64_t Now() const;
    void LazySetUp();
    // The end record of the race in `data`, ranked by `rows`.
    void PostEnd(const ::Orvel::Match3::Config::PBKxPlayer::LightningRush& data,
                 const std::vector<::pb::PackRankData>& rows);
    void OnCards(const std::vector<int32_t>& types, int32_t playerType,
                 const ::pb::GetSimpleUserDataByRangeReply& reply);

    activity::ActivityContext m_context;
    ILightningRushServer* m_cards;
    schema::config::ITableRandom* m_random;
    std::optional<::pb::ActivityEntry> m_ActivityData;
    const ::Orvel::Match3::Config::PBEventOverallConfigItem* m_ActivityConfig = nullptr;
    const ::Orvel::Match3::Config::PBEVlightningRush* m_LightningRushConfig = nullptr;
    ui::RedDotSystem::NotificationModule& _notificationModule;
    std::vector<::pb::PackRankData> m_RankList;
    ELightningRushState m_LastState = ELightningRushState::Unknown;
    bool m_starting = false;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::liveops::lightning_rush
