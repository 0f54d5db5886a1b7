#pragma once
// The limited room: a time-boxed story room with its own token (won with levels, spent on its tasks and in
// its shop), a reward once every room task is done, and a four-offer shop that refreshes free of charge at
// 05:00 UTC or at once for diamonds. One controller lives in the player state's LimitedRoomCtrl slot.
//
//   LimitedRoom::Install(factories, configs, [&] { return &story; });   // the slot's factory
//   auto* room = LimitedRoom::Of(player);
//   room->Init();                          // after the save and the config preload (the player state does it)
//   if (room->IsActivated()) room->Play(); // enters the room and plays its open tasks
//   room->RefreshRewards(room->RefreshCost());   // a paid refresh, saved and uploaded at once
//
// Times are on the game's UTC clock (TimeManager::LocalTimeUtcNow, seconds since year 1). The controller
// changes the save in memory; the player state's next save writes it, except a paid refresh, which saves
// with upload at once. Main thread only.

#include "meta/rooms/limited/LimitedRoomTimer.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/Subscription.h"
#include "platform/core/Task.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "schema/config/TableRandom.h"

#include "PBKxTask.pb.h"
#include "PBLimitedRoom.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
class FeatureFactories;
} // namespace orvel::player

namespace orvel::meta::rooms::limited {

namespace cfg = ::Orvel::Match3::Config;

// What the controller reaches of the story's task manager and of the room manager.
class ILimitedRoomStory {
public:
    virtual ~ILimitedRoomStory() = default;
    // False while the task runs; otherwise the save's record (so 0 is never complete).
    virtual bool IsTaskComplete(int32_t taskId) const = 0;
    virtual const cfg::PBKxTask* GetTaskData(int32_t taskId) const = 0;
    // Raised once per finished story task; null while there is no task manager.
    virtual player::Event<const cfg::PBKxTask&>* OnEndTask() = 0;
    // The task flow of the room's open tasks, paid in the token.
    virtual void PlayLimitRoom(std::vector<int32_t> taskIds, int32_t tokenId) = 0;
    // Enters the limited room behind the loading screen: characters hidden, its title shown, the save's room
    // kept. False when the room could not be loaded.
    virtual platform::Task<bool> EnterLimitedRoom(int32_t roomId) = 0;
    // Marks the loaded room as the limited one (the room manager clears it on entering another room).
    virtual void SetIsLimitedRoom() = 0;
    // The room's task flow plays.
    virtual bool IsLimitRoomPlaying() const = 0;
};

struct LimitedRoomContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    // Null: no task counts as complete and Play does nothing (logged once).
    std::function<ILimitedRoomStory*()> story;
    // Null: the process's generator.
    schema::config::ITableRandom* random = nullptr;
    // The game's UTC clock in seconds since year 1; empty: the player state's TimeManager.
    std::function<int64_t()> utcNow{};
    // The completion reward's claim (granted and shown); empty: the shared claim-reward flow.
    std::function<void(std::vector<std::pair<int32_t, int32_t>>)> claimReward{};
};

class LimitedRoom final : public player::ILimitedRoom,
                          public player::ITickedController,
                          public player::IActivityCountdowns {
public:
    // The countdown widget's types of the room's two timers (`activityCountdownType`).
    static constexpr int32_t kRoomCountdownType = 10;
    static constexpr int32_t kFreeRefreshCountdownType = 11;

    explicit LimitedRoom(LimitedRoomContext context);
    ~LimitedRoom() override;
    LimitedRoom(const LimitedRoom&) = delete;
    LimitedRoom& operator=(const LimitedRoom&) = delete;

    // The factory of the player state's LimitedRoomCtrl slot.
    static void Install(player::FeatureFactories& factories, shell::ConfigManager& configs,
                        std::function<ILimitedRoomStory*()> story);
    // The controller of the player state's slot; null when the slot is empty.
    static LimitedRoom* Of(player::PlayerData& player);

    // Raised with IsActivated whenever the room's state is looked at again (Init).
    inline static player::Event<bool> OnActivityUpdate;

    // ===== lifecycle =====
    // Reads the room table and the save: the saved room while its window runs, else the first running row.
    // Missing tables stop it silently.
    void Init() override;
    // Every tick: the daily free refresh once its time has passed.
    void OnUpdate() override;
    void UpdateFreeRefresh();

    // ===== state =====
    // The row's window holds now (both ends included); false for no row.
    static bool IsRunning(const cfg::PBLimitedRoom* row, int64_t nowSeconds);
    // Running, main level above openLevel and openTask complete (0 never is).
    bool IsActivated() const override;
    // The room's id while activated, else 0.
    int32_t Id() const;
    const std::optional<cfg::PBLimitedRoom>& RoomData() const { return m_roomData; }
    // The room token's item; 0 without a room.
    int32_t TokenId() const { return m_roomData ? m_roomData->token() : 0; }
    const std::vector<int32_t>& RoomTasks() const { return m_roomTask; }
    bool IsAllTaskComplete() const;
    // The first room task not complete (a running one is not), or the last when all are; 0 without tasks.
    int32_t GetLastTask() const;
    LimitedRoomTimer RoomTimer;
    // Follows the save's refresh_time.
    LimitedRoomTimer FreeRefreshTimer;
    // RoomTimer and FreeRefreshTimer by their countdown types.
    const player::IActivitySurplusTime* Countdown(int32_t countdownType) const override;

    // ===== token =====
    // While activated: the token and one of its amounts drawn uniformly; else 0 and 0.
    void GetRewardToken(int32_t& id, int32_t& num) override;

    // ===== shop =====
    // Diamonds per paid refresh; 0 without shop settings.
    int32_t RefreshCost() const;
    const std::vector<cfg::PBShopItem>& CurrentShopItems() const { return m_currentShopItems; }
    // Buys a shop offer at `price` of its currency and records it in the order history (saved with upload);
    // false, with nothing changed, when the price cannot be paid.
    static bool BuyShopOffer(player::PlayerData& player, const cfg::PBShopItem& offer, int32_t price);
    // A new offer; a cost above 0 pays the shop's refresh price in diamonds. False when nothing changed
    // (no room, too few diamonds, no shop settings).
    bool RefreshRewards(int32_t cost);
    // "hh:mm:ss" to the next free refresh; empty without one.
    std::string GetRefreshCountdown() const;

    // ===== play =====
    // Enters the room and starts its task flow; nobody waits for it.
    void Play() override;
    const platform::Task<void>& PlayFlow() const { return m_playFlow; }
    // The room is being entered or its task flow plays.
    bool IsPlaying() const;

private:
    void UpdateActivityStatue();
    void SetRoom(const cfg::PBLimitedRoom& row);
    void InitRoomTask();
    void InitActivityReward();
    void LoadShopGoods();
    void SubscribeTaskEnd();
    void OnTaskComplete(const cfg::PBKxTask& task);
    void SyncFreeRefreshTimer();
    bool TaskComplete(int32_t taskId) const;
    int64_t Now() const;
    schema::config::ITableRandom& Random() const;
    static platform::Task<void> RunPlay(LimitedRoom* self, std::weak_ptr<const void> alive, std::vector<int32_t> tasks,
                                        int32_t tokenId);

    LimitedRoomContext m_context;
    std::optional<cfg::PBLimitedRoom> m_roomData;
    const cfg::PBLimitedRoomData* m_roomConfiguration = nullptr;
    std::vector<int32_t> m_roomTask;
    std::vector<int32_t> m_tokenNum;
    std::vector<std::pair<int32_t, int32_t>> m_rewards;
    const cfg::PBLimitedRoomShop* m_giftShop = nullptr;
    std::vector<cfg::PBShopItem> m_shopGoods;
    std::vector<cfg::PBShopItem> m_currentShopItems;
    // The task manager whose end event is subscribed, and the subscription.
    player::Event<const cfg::PBKxTask&>* m_endTask = nullptr;
    platform::Subscription m_endTaskListener;
    bool m_refreshFailureLogged = false;
    platform::Task<void> m_playFlow;
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::meta::rooms::limited
