/*
 * Keeps one time-limited room in step with the config tables, the save and the clock. Init
 * restores the saved room or lets UpdateActivityStatue pick a running one through SetRoom; both
 * paths load goods, tasks and rewards and listen for finished tasks. A room can be running, which
 * depends on its window alone, without being activated, which also needs level and an opening
 * task. OnUpdate drives the free shop refresh, which shares RefreshRewards with the paid one. Play
 * enters the room in a coroutine and then hands the tasks to the story. The story object is
 * fetched anew at each use and may be null.
 */
#include "meta/rooms/limited/LimitedRoom.h"

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "schema/config/RoomTables.h"
#include "schema/player/ActivityRecords.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameUtility.h"
#include "shell/time/TimeManager.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>

namespace orvel::meta::rooms::limited {

namespace {

namespace log = platform::log;
namespace rules = schema::config;
namespace save = schema::player;
using platform::DateTime;

// The room's clock counts from year 1 while the table rules take Unix seconds. The gap is
// 62135596800 s, so a clock value of 62135596860 becomes 60.
int64_t ToUnix(int64_t secondsSinceYearOne) {
    return secondsSinceYearOne - DateTime::UnixEpochSeconds;
}

DateTime UtcDateTime(int64_t secondsSinceYearOne) {
    return DateTime(secondsSinceYearOne * platform::TimeSpan::TicksPerSecond, platform::DateTimeKind::Utc);
}

} // namespace

LimitedRoom::LimitedRoom(LimitedRoomContext context) : m_context(std::move(context)) {
    // The countdown widgets read both timers on the room's own clock.
    RoomTimer.Now = [this] { return Now(); };
    FreeRefreshTimer.Now = [this] { return Now(); };
}

LimitedRoom::~LimitedRoom() {
    // Expires the token first, so a RunPlay that resumes later sees that the controller is gone
    // and does not touch it.
    m_lifetime.Reset();
    m_endTaskListener.Reset();

}

void LimitedRoom::Install(player::FeatureFactories& factories, shell::ConfigManager& configs,
                          std::function<ILimitedRoomStory*()> story) {
    // The config manager is captured by reference and must outlive the factory and the controllers
    // it makes. The story getter is captured by value and called later, so the story need not
    // exist yet.
    factories.Set(player::FeatureSlot::LimitedRoomCtrl, [&configs, story](player::PlayerData& player) {
        // Two interfaces share the controller base: hand it over through one of them.
        std::unique_ptr<player::ILimitedRoom> room =
            std::make_unique<LimitedRoom>(LimitedRoomContext{.player = player, .configs = configs, .story = story});
        return std::unique_ptr<player::IFeatureController>(std::move(room));
    });
}

// The returned timer is a member of this controller, so callers must not keep the pointer beyond
// its life. An unknown type gives null.
const player::IActivitySurplusTime* LimitedRoom::Countdown(int32_t countdownType) const {
    switch (countdownType) {
    case kRoomCountdownType:
        return &RoomTimer;
    case kFreeRefreshCountdownType:
        return &FreeRefreshTimer;
    default:
        return nullptr;
    }
}

LimitedRoom* LimitedRoom::Of(player::PlayerData& player) {
    return player.Controllers().Get<LimitedRoom>(player::FeatureSlot::LimitedRoomCtrl);
}

// ===== lifecycle =====

void LimitedRoom::Init() {
    m_roomConfiguration = m_context.configs.Get<cfg::PBLimitedRoomData>();
    // Returning here also protects UpdateActivityStatue, which dereferences the configuration
    // without a check of its own.
    if (m_roomConfiguration == nullptr || m_roomConfiguration->limitedroom().empty()) {
        return;
    }
    const cfg::PBKxPlayer* data = m_context.player.Data();
    // A save with no limited room record has nothing to restore, so the choice goes straight to
    // the first running row.
    if (data == nullptr || !data->has_limitedroom_data()) {
        UpdateActivityStatue();
        return;
    }
    const int32_t saved = data->limitedroom_data().room_id();
    for (const cfg::PBLimitedRoom& row : m_roomConfiguration->limitedroom()) {
        if (row.id() == saved) {
            // The row is copied, so m_roomData does not point into the table.
            m_roomData = row;
            break;
        }
    }
    if (IsRunning(m_roomData ? &*m_roomData : nullptr, Now())) {
        // The goods first: a refresh the task list starts keeps the orders of their special offers.
        LoadShopGoods();
        InitRoomTask();
        InitActivityReward();
        SubscribeTaskEnd();
        RoomTimer.EndTime = shell::TimeManager::ParseTimeSecond(m_roomData->endtime());
    } else {
        // A saved room whose window is over is dropped here, which lets UpdateActivityStatue below
        // replace it with a running one.
        m_roomData.reset();
    }
    SyncFreeRefreshTimer();
    UpdateActivityStatue();
    if (m_roomData) {
        log::Info("[LimitedRoom] room {} runs until {} ({})", m_roomData->id(), m_roomData->endtime(),
                  IsActivated() ? "open to the player" : "not open to the player yet");
    }
}

void LimitedRoom::OnUpdate() {
    UpdateFreeRefresh();
}

void LimitedRoom::UpdateFreeRefresh() {
    const cfg::PBKxPlayer* data = m_context.player.Data();
    // A refresh that fails leaves the saved time as it was, so this stays due and is tried again
    // on the next tick. That is why RefreshRewards logs missing shop settings only once.
    if (data != nullptr && save::IsLimitedRoomRefreshDue(*data, UtcDateTime(Now()))) {
        RefreshRewards(0);
    }
}

void LimitedRoom::UpdateActivityStatue() {
    OnActivityUpdate.Invoke(IsActivated());
    // Only the window counts here, not the player's level. A room that is running but still closed
    // to the player is kept and stays prepared.
    if (IsRunning(m_roomData ? &*m_roomData : nullptr, Now())) {
        return;
    }
    if (const cfg::PBLimitedRoom* row = rules::FirstRunningLimitedRoom(*m_roomConfiguration, ToUnix(Now()))) {
        SetRoom(*row);
    }
}

void LimitedRoom::SetRoom(const cfg::PBLimitedRoom& row) {
    // Set before the loaders below, which dereference m_roomData without checking it.
    m_roomData = row;
    RoomTimer.EndTime = shell::TimeManager::ParseTimeSecond(row.endtime());
    LoadShopGoods();
    InitRoomTask();
    InitActivityReward();
    SubscribeTaskEnd();
    // InitRoomTask may have taken over a saved offer that belongs to the previous room, so a newly
    // chosen room draws its own.
    RefreshRewards(0);
}

void LimitedRoom::InitRoomTask() {
    const std::optional<rules::LimitedRoomLists> lists = rules::ParseLimitedRoomLists(*m_roomData);
    // Lists that do not parse leave the room without tasks; Play then does nothing and
    // OnTaskComplete matches no task.
    m_roomTask = lists ? lists->tasks : std::vector<int32_t>{};
    const auto* shops = m_context.configs.Get<cfg::PBLimitedRoomShopData>();
    // Points into the config table and is not owned. It must be set before the RefreshRewards call
    // below, which refuses to work without it.
    m_giftShop = shops != nullptr ? rules::FindLimitedRoomShop(*shops, m_roomData->id()) : nullptr;
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (data == nullptr) {
        return;
    }
    // The mutable accessor creates the record when it is absent, so the next Init finds a room id
    // to restore.
    cfg::PBKxPlayer::LimitedRoomData& saved = *data->mutable_limitedroom_data();
    saved.set_room_id(m_roomData->id());
    // A saved offer is reused as it is, so restarting the game does not reroll the shop. Only an
    // empty one is drawn anew.
    if (!saved.shop_item().empty()) {
        m_currentShopItems.assign(saved.shop_item().begin(), saved.shop_item().end());
    } else {
        RefreshRewards(0);
    }
}

void LimitedRoom::InitActivityReward() {
    const std::optional<rules::LimitedRoomLists> lists = rules::ParseLimitedRoomLists(*m_roomData);
    m_tokenNum = lists ? lists->tokenNum : std::vector<int32_t>{};
    // Cleared first because this can run again for another room, and leftover entries would be
    // granted along with the new ones.
    m_rewards.clear();
    if (lists) {
        for (const rules::ItemCount& bonus : lists->bonus) {
            m_rewards.emplace_back(bonus.itemId, bonus.count);
        }
    }
}

void LimitedRoom::LoadShopGoods() {
    m_shopGoods.clear();
    if (const auto* goods = m_context.configs.Get<cfg::PBLimitedRoomShopItemData>()) {
        for (const cfg::PBShopItem& row : goods->shopitemdata()) {
            // Goods are tied to a room by its id in the shop column. RefreshRewards uses this list
            // only to find the special offers; the draw itself reads the whole table.
            if (row.shop() == m_roomData->id()) {
                m_shopGoods.push_back(row);
            }
        }
    }
}

void LimitedRoom::SubscribeTaskEnd() {
    ILimitedRoomStory* story = m_context.story ? m_context.story() : nullptr;
    player::Event<const cfg::PBKxTask&>* event = story != nullptr ? story->OnEndTask() : nullptr;
    // One subscription however often a room is set: a second one would grant the reward twice.
    if (event == nullptr || event == m_endTask) {
        // With no event there is nothing to listen to yet, and the next attempt comes only when a
        // room is set or restored again.
        return;
    }
    m_endTaskListener.Reset();
    m_endTask = event;
    m_endTaskListener = event->Subscribe([this](const cfg::PBKxTask& task) { OnTaskComplete(task); });
}

void LimitedRoom::OnTaskComplete(const cfg::PBKxTask& task) {
    // Membership is tested first, so unrelated story tasks do not pay out, and neither does a room
    // without tasks. With tasks 11, 12 and 13, finishing 12 while 13 is open returns here;
    // finishing the last open one goes on to the reward.
    if (std::find(m_roomTask.begin(), m_roomTask.end(), task.id()) == m_roomTask.end() || !IsAllTaskComplete()) {
        return;
    }
    // A claim supplied through the context replaces the shared flow entirely, so the reward is not
    // granted by both.
    if (m_context.claimReward) {
        m_context.claimReward(m_rewards);
        return;
    }
    if (!ui::GameLogic::HasFlow(typeid(ui::ClaimReward))) {
        log::Error("[LimitedRoom] no claim-reward flow: the room's reward is not granted");
        return;
    }
    (void)ui::GameLogic::GetFlow<ui::ClaimReward>().Execute(m_rewards, player::EItemReason::LimitedRoom, "", false,
                                                            false);
}

// ===== state =====

bool LimitedRoom::IsRunning(const cfg::PBLimitedRoom* row, int64_t nowSeconds) {
    return row != nullptr && rules::LimitedRoomRunning(*row, ToUnix(nowSeconds));
}

bool LimitedRoom::IsActivated() const {
    // The room is tested first, so the row is not read when there is none.
    return m_roomData && rules::LimitedRoomActivated(*m_roomData, ToUnix(Now()), m_context.player.Level(),
                                                     [this](int32_t id) { return TaskComplete(id); });
}

int32_t LimitedRoom::Id() const {
    return IsActivated() ? m_roomData->id() : 0;
}

bool LimitedRoom::IsAllTaskComplete() const {
    // True for an empty list, so callers must rule out a room without tasks themselves, as
    // OnTaskComplete does.
    return std::all_of(m_roomTask.begin(), m_roomTask.end(), [this](int32_t id) { return TaskComplete(id); });
}

int32_t LimitedRoom::GetLastTask() const {
    const rules::LimitedRoomLists lists{.tasks = m_roomTask};
    return rules::CurrentLimitedRoomTask(lists, [this](int32_t id) { return TaskComplete(id); });
}

bool LimitedRoom::TaskComplete(int32_t taskId) const {
    const ILimitedRoomStory* story = m_context.story ? m_context.story() : nullptr;
    // Without a story no task counts as complete, which keeps both the opening condition and the
    // final reward shut.
    return story != nullptr && story->IsTaskComplete(taskId);
}

// ===== token =====

void LimitedRoom::GetRewardToken(int32_t& id, int32_t& num) {
    // Both outputs are cleared up front, so a caller never reads stale values when the room is
    // closed.
    id = 0;
    num = 0;
    if (!IsActivated()) {
        return;
    }
    id = m_roomData->token();
    if (!m_tokenNum.empty()) {
        // The draw picks an index, relying on an exclusive upper bound: three amounts pass 0 and 3
        // and need 0, 1 or 2 back. An empty list still reports the token, with an amount of 0.
        num = m_tokenNum[static_cast<size_t>(Random().Range(0, static_cast<int32_t>(m_tokenNum.size())))];
    }
}

// ===== shop =====

int32_t LimitedRoom::RefreshCost() const {
    return m_giftShop != nullptr ? m_giftShop->refreshitemnum() : 0;
}

// The cost acts only as a switch between free and paid; the amount charged comes from the shop
// settings. If those ask 50 diamonds, a cost of 1 still takes 50.
bool LimitedRoom::RefreshRewards(int32_t cost) {
    if (!m_roomData) {
        return false;
    }
    player::PlayerData& player = m_context.player;
    cfg::PBKxPlayer* data = player.Data();
    const auto* goods = m_context.configs.Get<cfg::PBLimitedRoomShopItemData>();
    if (m_giftShop == nullptr || goods == nullptr || data == nullptr) {
        if (!m_refreshFailureLogged) {
            m_refreshFailureLogged = true;
            log::Error("[LimitedRoom] room {} has no shop settings or goods: its offer is not refreshed",
                       m_roomData->id());
        }
        return false;
    }
    // Checked before anything is modified: at a price of 50, a player with 49 diamonds is turned
    // away and one with 50 goes on.
    if (cost > 0 && player.Diamond() < m_giftShop->refreshitemnum()) {
        return false;
    }
    // Bought special offers stay recorded; the refresh leaves only those.
    std::vector<int32_t> specials;
    for (const cfg::PBShopItem& row : m_shopGoods) {
        if (row.special() == 1) {
            specials.push_back(row.id());
        }
    }
    save::KeepSpecialOrders(*data, specials);
    // The callback answers true for goods the save no longer has on sale. It reads the order
    // history after the pruning above, so earlier purchases of ordinary goods no longer count
    // against them.
    const auto offer = rules::RefreshLimitedRoomOffer(
        *goods, *m_giftShop, m_roomData->id(), [data](int32_t id) { return !save::IsLimitedRoomGoodOnSale(*data, id); },
        Random());
    if (!offer) {
        return false;
    }
    // Payment waits until an offer has been drawn, so a draw that yields nothing costs no
    // diamonds.
    if (cost > 0) {
        player::Grants(player).MinusDiamond(m_giftShop->refreshitemnum(), player::EItemReason::LimitedRoom);
    }
    m_currentShopItems = *offer;
    // Stores the offer with the current time in the save. The timer is synced right after, because
    // it mirrors the refresh time kept there.
    save::SetLimitedRoomOffer(*data, m_currentShopItems, UtcDateTime(Now()));
    SyncFreeRefreshTimer();
    if (cost > 0) {
        // Diamonds were paid: the new offer must not wait for a later save.
        player.Save(true);
    }
    return true;
}

std::string LimitedRoom::GetRefreshCountdown() const {
    const cfg::PBKxPlayer* data = m_context.player.Data();
    // Reading an absent protobuf record gives a default one with no refresh time, so one test
    // covers both a missing record and an unset time.
    if (data == nullptr || !data->limitedroom_data().has_refresh_time()) {
        return {};
    }
    const platform::TimeSpan left = save::FromTimestamp(data->limitedroom_data().refresh_time()) - UtcDateTime(Now());
    return left.ToString("hh\\:mm\\:ss");
}

void LimitedRoom::SyncFreeRefreshTimer() {
    const cfg::PBKxPlayer* data = m_context.player.Data();
    FreeRefreshTimer.EndTime =
        data != nullptr && data->limitedroom_data().has_refresh_time()
            ? save::FromTimestamp(data->limitedroom_data().refresh_time()).Ticks() / platform::TimeSpan::TicksPerSecond
            : 0;
}

// ===== play =====

void LimitedRoom::Play() {
    if (!m_roomData || m_roomTask.empty()) {
        log::Info("[LimitedRoom] no room or no room tasks: nothing to play");
        return;
    }
    // The tasks are copied and the token is passed by value, so a change of room while this one
    // loads does not alter what will play. The flow is kept for IsPlaying.
    m_playFlow = RunPlay(this, m_lifetime.Watch(), m_roomTask, m_roomData->token());
}

bool LimitedRoom::IsPlaying() const {
    // Playing has two stages: RunPlay covers entering the room and ends once the tasks are handed
    // over, after which only the story can tell.
    if (m_playFlow.IsValid() && !m_playFlow.IsCompleted()) {
        return true;
    }
    const ILimitedRoomStory* story = m_context.story ? m_context.story() : nullptr;
    return story != nullptr && story->IsLimitRoomPlaying();
}

platform::Task<void> LimitedRoom::RunPlay(LimitedRoom* self, std::weak_ptr<const void> alive,
                                          std::vector<int32_t> tasks, int32_t tokenId) {
    ILimitedRoomStory* story = self->m_context.story ? self->m_context.story() : nullptr;
    // The first task decides which room is entered. The list must not be empty here, which Play
    // has already ensured.
    const cfg::PBKxTask* first = story != nullptr ? story->GetTaskData(tasks.front()) : nullptr;
    if (first == nullptr) {
        log::Error("[LimitedRoom] room task {} is not a story task (or there is no story): nothing plays",
                   tasks.front());
        co_return;
    }
    bool entered = false;
    try {
        entered = co_await story->EnterLimitedRoom(first->room());
    } catch (const std::exception& e) {
        log::Error("[LimitedRoom] the room {} could not be entered: {}", first->room(), e.what());
        co_return;
    }
    // The controller may have been destroyed during the wait. From here on self may be used only
    // if the token is still alive.
    if (alive.expired()) {
        co_return;
    }
    // The task flow enters a task's room as the player's own room when it is not loaded: a room that failed
    // would become the saved one.
    if (!entered) {
        log::Error("[LimitedRoom] the room {} did not load: its tasks do not play", first->room());
        co_return;
    }
    // Fetched again because the story object may have changed or gone while the room loaded.
    story = self->m_context.story ? self->m_context.story() : nullptr;
    if (story == nullptr) {
        co_return;
    }
    // The room is marked as the limited one before its task flow starts, so the flow begins with
    // the mark in place.
    story->SetIsLimitedRoom();
    story->PlayLimitRoom(std::move(tasks), tokenId);
}

int64_t LimitedRoom::Now() const {
    // An injected clock takes precedence. Windows, timers and refreshes here go through this
    // method, so replacing it shifts them together.
    return m_context.utcNow ? m_context.utcNow() : m_context.player.LocalTimeNow().LocalTimeUtcNow();
}

schema::config::ITableRandom& LimitedRoom::Random() const {
    return m_context.random != nullptr ? *m_context.random : shell::GameUtility::Rng();
}

// The offer's own price field names the currency, while the amount to pay is the separate
// argument. With a field of 7 and an argument of 30, the purchase takes 30 of item 7.
bool LimitedRoom::BuyShopOffer(player::PlayerData& player, const cfg::PBShopItem& offer, int32_t price) {
    // The payment, the goods and the order record reach the file in one save, marked for upload.
    const player::Grants grants(player);
    bool bought = false;
    grants.InOneSave([&] {
        bought =
            grants.PurchaseItem(offer.price(), price, offer.item(), offer.itemnum(), player::EItemReason::LimitedRoom);
        // A refused payment leaves before the order is recorded, and the flag carries the result
        // out of the callback.
        if (!bought) {
            return;
        }
        // This record is what RefreshRewards later prunes, keeping it only for special offers.
        auto* order = player.Data()->mutable_limitedroom_data()->add_order_history();
        order->set_id(offer.id());
        *order->mutable_timestamp() = schema::player::ToTimestamp(player.UtcNow());
        player.SaveAndUpload();
    });
    if (!bought) {
        return false;
    }
    platform::log::Info("[LimitedRoomShop] bought offer {} ({} x{}) for {} of {}", offer.id(), offer.item(),
                        offer.itemnum(), price, offer.price());
    return true;
}

} // namespace orvel::meta::rooms::limited
