/*
 * Runs a prize machine with limited stock: it builds the prize list from the config row of the
 * running edition, draws from it by weight, and charges diamonds or uses the timed free draw. Init
 * takes the activity entry, finds the gate and the config, resets the bought counts for a new
 * edition and builds the list. Draw rebuilds that list from the save, checks each reason to
 * refuse, and only then changes anything. The save holds the bought count per prize, and the list
 * in memory is derived from it, so the two have to be changed together. Listeners learn of changes
 * through UpdateGachaEntry and the red dot.
 */
#include "liveops/gacha/GachaController.h"

#include "analytics/records/EventGates.h"
#include "analytics/records/LiveOpsEvents.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/ItemTables.h"
#include "schema/config/TableRandom.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/reddot/NotificationManager.h"

#include "PBKxPlayer.pb.h"
#include "PBKxTask.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <random>

namespace orvel::liveops::gacha {

namespace log = platform::log;

namespace {

// The gacha's red dot; it lives for the process, as the red-dot registry requires.
ui::RedDotSystem::NotificationModule& RedDot() {
    static ui::RedDotSystem::NotificationModule module(ui::Activity_ID{GachaController::kActivityId});
    return module;
}

// A random source seeded from the system, used when the context brings none. m_random is built
// from m_engine, so the engine must stay declared first.
class OwnRandom final : public schema::config::ITableRandom {
public:
    OwnRandom() : m_engine(std::random_device{}()), m_random(m_engine) {}
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
        return m_random.Range(minInclusive, maxExclusive);
    }
    double RangeReal(double min, double max) override { return m_random.RangeReal(min, max); }

private:
    std::mt19937 m_engine;
    schema::config::Mt19937TableRandom m_random;
};

} // namespace

// A random source given in the context is used as it is, which lets a caller control the draws.
// Otherwise m_ownRandom owns a private one and the context points to it. Touching the red dot here
// makes sure it exists as soon as a controller does.
GachaController::GachaController(player::PlayerData& player, GachaContext context)
    : m_player(player), m_context(std::move(context)) {
    if (m_context.random == nullptr) {
        m_ownRandom = std::make_unique<OwnRandom>();
        m_context.random = m_ownRandom.get();
    }
    (void)RedDot();
}

GachaController::~GachaController() = default;

void GachaController::Install(player::FeatureFactories& factories, GachaContext context) {
    factories.Set(player::FeatureSlot::GachaCtrl,
                  [context](player::PlayerData& player) { return std::make_unique<GachaController>(player, context); });
}

GachaController* GachaController::Of(player::PlayerData& player) {
    return player.Controllers().Get<GachaController>(player::FeatureSlot::GachaCtrl);
}

// ===== the entry =====

void GachaController::Init(const ::pb::ActivityEntry& data) {
    // A repeated call is ignored, so the entry taken first stays in force.
    if (m_init) {
        return;
    }
    m_init = true;
    m_actData = data;
    const auto* gates = m_context.configs.Get<cfg::PBEventOverallConfig>();
    activityOverAllConfig = gates != nullptr ? schema::config::FindGate(*gates, data.aid()) : nullptr;
    const auto* table = m_context.configs.Get<cfg::PBGachaEvent>();
    activityGlobalConfig = table != nullptr ? schema::config::GachaConfigFor(*table, data.version()) : nullptr;
    // This must come after the config lookup, because CheckFree answers false as long as there is
    // no config.
    RedDot().SetOpenReminder(CheckFree());
    cfg::PBKxPlayer* record = m_player.Data();
    // A save stamped before this entry's start belongs to an earlier edition. With 100 in the save
    // and a start of 200, the counts are cleared and 200 is stored; the next load compares 200
    // with 200 and keeps the stock. The time of the last free draw is left alone.
    if (record != nullptr && record->gachastime() < data.stime()) {
        log::Info("[Gacha] ev_gacha_start version {}: the stock starts over", data.version());
        analytics::LiveOpsEvents::PostGacha(analytics::EGachaReason::GachaStart, data.version(), 0);
        record->mutable_gachabuytimes()->clear();
        record->set_gachastime(data.stime());
        m_player.SaveAndUpload();
    }
    // Has to follow the reset above, since it works out the remaining stock from the bought counts
    // in the save.
    InitRewardBuyTimes();
    log::Info("[Gacha] version {} from {} to {}: {} prizes, {} draws left, valid: {}", data.version(), data.stime(),
              data.etime(), gachaItemDatas.size(), GetRewardNum(), IsActivityValid());
    UpdateGachaEntry.Invoke();
}

void GachaController::InitRewardBuyTimes() {
    // Empties the list first, so a missing config or a broken row leaves no old prizes behind.
    gachaItemDatas.clear();
    if (activityGlobalConfig == nullptr) {
        return;
    }
    const cfg::PBKxPlayer* record = m_player.Data();
    // Tells the builder how many of each row were already bought. A row without an entry, or a
    // missing save, counts as 0 and so has its full stock.
    const auto prizes = schema::config::BuildGachaPrizes(*activityGlobalConfig, [record](int32_t index) {
        if (record == nullptr) {
            return 0;
        }
        const auto found = record->gachabuytimes().find(index);
        return found != record->gachabuytimes().end() ? found->second : 0;
    });
    if (!prizes) {
        activityGlobalConfig = nullptr; // a broken row is no config: the gacha never runs
        return;
    }
    // `key` is the row's index in the config and the key of the bought count in the save. Draw
    // reports positions in this list instead, so the two must not be mixed up. A negative chance
    // is raised to 0 to keep the weights from going below zero.
    for (const schema::config::GachaPrize& prize : *prizes) {
        gachaItemDatas.push_back({.id = prize.itemId,
                                  .key = prize.index,
                                  .allTimes = prize.stock,
                                  .canbuyTimes = prize.remaining,
                                  .uintNums = prize.count,
                                  .weight = std::max(0, activityGlobalConfig->chance(prize.index)),
                                  .rare = prize.rare});
    }
}

// ===== gates and window =====

bool GachaController::IsLevelUnLock() const {
    // Without a save the level counts as 0.
    const cfg::PBKxPlayer* record = m_player.Data();
    return schema::config::IsEventLevelUnlocked(activityOverAllConfig, record != nullptr ? record->level() : 0);
}

bool GachaController::IsTaskUnLock() const {
    // If no task check was supplied, each task asked about counts as not done.
    return schema::config::IsEventTaskUnlocked(activityOverAllConfig, [this](int32_t taskId) {
        return m_context.taskComplete && m_context.taskComplete(taskId);
    });
}

int32_t GachaController::UnlockLevel() const {
    return activityOverAllConfig != nullptr ? activityOverAllConfig->level() : 0;
}

int32_t GachaController::UnlockTask() const {
    return activityOverAllConfig != nullptr ? activityOverAllConfig->task() : 0;
}

// The activity window is measured with this clock, while the free draw is stamped and checked with
// ServerNow(). Keep each pair on its own clock, or a stamp would be compared with a time from
// another source.
int64_t GachaController::UtcNowUnix() const {
    return m_player.LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp();
}

int64_t GachaController::ServerNow() const {
    return m_player.SeverTimeNow();
}

// The start is inclusive and the end exclusive: with 100 to 200, second 100 is valid and second
// 200 is not. A true result also guarantees that the config and the entry exist, which
// GetSurplusTime and Draw rely on.
bool GachaController::IsActivityValid() const {
    if (activityGlobalConfig == nullptr || !m_actData) {
        return false;
    }
    const int64_t now = UtcNowUnix();
    return m_actData->stime() <= now && now < m_actData->etime();
}

bool GachaController::IsShowActivityEntry() const {
    return IsActivityValid() && IsUnLockActivity() && !IsGachaGetedAllRewards();
}

// Outside the window the answer is false even if nothing is left. Inside it, an empty prize list
// counts as all taken, because none_of holds for an empty range.
bool GachaController::IsGachaGetedAllRewards() const {
    if (!IsActivityValid()) {
        return false;
    }
    return std::none_of(gachaItemDatas.begin(), gachaItemDatas.end(),
                        [](const GachaItemData& item) { return item.canbuyTimes > 0; });
}

bool GachaController::CheckFree() const {
    if (activityGlobalConfig == nullptr) {
        return false;
    }
    const cfg::PBKxPlayer* record = m_player.Data();
    // Stays empty when the player has never used a free draw, which keeps that case apart from a
    // draw at time 0.
    std::optional<int64_t> last;
    if (record != nullptr && record->has_gachafreetime()) {
        last = record->gachafreetime().seconds();
    }
    return schema::config::IsGachaFreeDrawOffered(*activityGlobalConfig, last, ServerNow());
}

// The last free draw plus the config's interval in seconds: 1000 with an interval of 3600 gives
// 4600. It is empty when no free draw has been used, since there is nothing to count from.
std::optional<int64_t> GachaController::NextFreeTimeUnix() const {
    const cfg::PBKxPlayer* record = m_player.Data();
    if (activityGlobalConfig == nullptr || record == nullptr || !record->has_gachafreetime()) {
        return std::nullopt;
    }
    return record->gachafreetime().seconds() + activityGlobalConfig->freetime();
}

std::optional<int64_t> GachaController::EndTimeUnix() const {
    if (!m_actData) {
        return std::nullopt;
    }
    return m_actData->etime();
}

// The validity test comes first, so m_actData is set and the difference is at least one second
// when it is computed.
platform::TimeSpan GachaController::GetSurplusTime() const {
    if (!IsActivityValid()) {
        return platform::TimeSpan::Zero();
    }
    return platform::TimeSpan::FromSeconds(static_cast<double>(m_actData->etime() - UtcNowUnix()));
}

// A suit is matched by its pieces and not by its own id, and one listed piece is enough: a suit of
// 11 and 12 matches a list holding only 12. Other items are matched by their own id. A suit that
// the suit table does not know gives false.
bool GachaController::IsInCurrentSuit(const cfg::PBItem& item) const {
    if (activityGlobalConfig == nullptr) {
        return false;
    }
    const auto& list = activityGlobalConfig->gachalist();
    const auto listed = [&list](int32_t id) { return std::find(list.begin(), list.end(), id) != list.end(); };
    if (schema::config::IsSuit(item)) {
        const auto* suits = m_context.configs.Get<cfg::PBKxMakeUpSuits>();
        const cfg::PBKxMakeUpSuit* suit = suits != nullptr ? schema::config::FindSuit(*suits, item.id()) : nullptr;
        return suit != nullptr && std::any_of(suit->items().begin(), suit->items().end(), listed);
    }
    return listed(item.id());
}

bool GachaController::IsInCurrentSuit(int32_t itemId) const {
    const cfg::PBItem* item = m_context.configs.GetItem(itemId);
    return item != nullptr && IsInCurrentSuit(*item);
}

// ===== the machine =====

int GachaController::GetRewardNum() const {
    int total = 0;
    for (const GachaItemData& item : gachaItemDatas) {
        total += item.canbuyTimes;
    }
    return total;
}

// The 0 without a config cannot turn into a free draw, because Draw refuses an invalid activity
// before it asks for the price.
int64_t GachaController::Price(bool tenDraw) const {
    return activityGlobalConfig != nullptr ? schema::config::GachaCost(*activityGlobalConfig, tenDraw) : 0;
}

// Picks one prize by cumulative weight and takes it out of the stock. Shares of 5, 0 and 15 make a
// total of 20: r from 0 to 4 picks position 0, r from 5 to 19 picks position 2, and position 1 has
// an empty interval and cannot be hit. The result is a position in gachaItemDatas.
int GachaController::GetRewardByWeight() {
    int64_t total = 0;
    for (const GachaItemData& item : gachaItemDatas) {
        total += item.gachaWeight();
    }
    if (total <= 0) {
        return 0;
    }
    // The sum is kept in 64 bits, but Range takes a 32-bit bound, so it is capped instead of
    // wrapping. The bound is exclusive, which keeps r below the total.
    const int32_t bound = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
    const int64_t r = m_context.random->Range(0, bound);
    int64_t running = 0;
    for (size_t k = 0; k < gachaItemDatas.size(); ++k) {
        GachaItemData& item = gachaItemDatas[k];
        const int64_t share = item.gachaWeight();
        if (running <= r && r < running + share) {
            // The stock in memory and the count in the save move together. The next pick of the
            // same ten-draw then sees the reduced stock, and a rebuild from the save gives the
            // same numbers. Nothing is saved here; Draw does that once at the end.
            item.canbuyTimes = std::max(0, item.canbuyTimes - 1);
            if (cfg::PBKxPlayer* record = m_player.Data()) {
                (*record->mutable_gachabuytimes())[item.key] += 1;
            }
            return static_cast<int>(k);
        }
        running += share;
    }
    return 0;
}

// All refusals come before the first change, so a refused draw leaves stock, diamonds and the
// free-draw time as they were. Their order decides which reason the player gets: a ten-draw with 4
// left reports LackReward even if the activity is over, while a single draw reports Over before
// SoldOut.
GachaDrawResult GachaController::Draw(GachaDrawKind kind) {
    GachaDrawResult result;
    RefreshStock(); // the save is the stock's truth
    const bool ten = kind == GachaDrawKind::Ten;
    result.openType = ten ? 10 : 1;
    const int left = GetRewardNum();
    if (ten && left < 10) {
        result.refusal = GachaRefusal::LackReward;
        return result;
    }
    if (!IsActivityValid()) {
        result.refusal = GachaRefusal::Over;
        return result;
    }
    if (left < 1) {
        result.refusal = GachaRefusal::SoldOut;
        return result;
    }
    cfg::PBKxPlayer* record = m_player.Data();
    if (record == nullptr) {
        result.refusal = GachaRefusal::Over;
        return result;
    }
    if (kind == GachaDrawKind::Free && !CheckFree()) {
        result.refusal = GachaRefusal::NotFree;
        return result;
    }
    // A free draw costs 0 and passes the diamond check below, so CheckFree above is what limits
    // it.
    const int64_t cost = kind == GachaDrawKind::Free ? 0 : Price(ten);
    if (m_player.Diamond() < cost) {
        log::Info("[Gacha] ev_gacha_buydiamond version {}: {} diamonds short", Version(), cost - m_player.Diamond());
        result.refusal = GachaRefusal::LackDiamond;
        return result;
    }
    // Starts the wait for the next free draw. It is set before the prizes are given so that the
    // one save below holds both.
    if (kind == GachaDrawKind::Free) {
        record->mutable_gachafreetime()->set_seconds(ServerNow());
        record->mutable_gachafreetime()->set_nanos(0);
    }
    std::vector<int32_t> changed;
    // Prizes are picked one after another and not as a batch, so a prize with one piece left
    // cannot come up twice through its weight in the same ten-draw.
    for (int i = 0; i < (ten ? 10 : 1); ++i) {
        const int index = GetRewardByWeight();
        if (index < 0 || static_cast<size_t>(index) >= gachaItemDatas.size()) {
            break;
        }
        // The reference stays valid during this pass because picking changes counts but does not
        // resize the list.
        const GachaItemData& prize = gachaItemDatas[index];
        result.indexes.push_back(index);
        result.anyRare = result.anyRare || prize.rare > 1;
        if (player::Grants(m_player).AddItemNoSave(prize.id, prize.uintNums, player::EItemReason::Gacha)) {
            // Ids are gathered here and announced later. The same prize won twice is listed twice
            // and announced twice.
            changed.push_back(prize.id);
        }
    }
    // One save holds the price, the stock taken, the free-draw time and every prize.
    if (cost > 0) {
        player::Grants(m_player).MinusDiamond(static_cast<int32_t>(cost), player::EItemReason::Gacha);
    } else {
        // With no diamonds to take there is no MinusDiamond call to carry the save, so a draw that
        // costs 0 saves explicitly.
        m_player.SaveAndUpload();
    }
    // Listeners are told only after the save, when price, stock and prizes are all in place, so
    // none of them sees a half-finished draw.
    for (const int32_t id : changed) {
        m_player.FireItemChangeEvent(id);
    }
    log::Info("[Gacha] ev_gacha_open version {} opentype {}: {} prizes for {} diamonds, {} draws left", Version(),
              result.openType, result.indexes.size(), cost, GetRewardNum());
    // A free draw just used changes the answer of CheckFree, so the red dot is set again here.
    RedDot().SetOpenReminder(CheckFree());
    UpdateGachaEntry.Invoke();
    return result;
}

// The gate comes last because asking it uses it up: a call made while draws remain, or before an
// entry has arrived, must not spend the one notice. User 42 with version 7 gets the key
// "EventPost_GachaClear_42_7", so another user or a later edition has its own.
bool GachaController::TakeClearNotice() {
    if (GetRewardNum() != 0 || !m_actData) {
        return false;
    }
    // Once per edition, across loads of the save and restarts: the mark is kept in the preferences.
    const std::string key = fmt::format("EventPost_GachaClear_{}_{}", m_player.UserId(), m_actData->version());
    if (!analytics::TakeTextGate(m_player.Prefs(), key, "GachaClear")) {
        return false;
    }
    log::Info("[Gacha] ev_gacha_clear version {}", m_actData->version());
    analytics::LiveOpsEvents::PostGacha(analytics::EGachaReason::GachaClear, m_actData->version(), 0);
    return true;
}

// Only the config decides between the panel and the tip; the activity window and the unlock gates
// are not asked here. Without screens the call does nothing.
void GachaController::AccessGacha() {
    if (m_context.screens == nullptr) {
        return;
    }
    if (activityGlobalConfig != nullptr) {
        m_context.screens->Push(kPanelClass);
    } else {
        m_context.screens->ShowTip("Access_CantGoNow");
    }
}

} // namespace orvel::liveops::gacha
