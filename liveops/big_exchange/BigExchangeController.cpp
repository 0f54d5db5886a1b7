/*
 * Runs one big-exchange event for a player. Init keeps the activity entry, looks up its config
 * rows, starts a new run where needed and then announces the entry; the other methods build on
 * what it stored. Time windows come from the entry's start and end, while ownership, prices and
 * token counts are read again at each question, so a purchase shows at once. Both buy methods
 * check first, grant the items without saving, then let ChargeAndSave take the tokens, save and
 * notify. Panels and analytics records go through callbacks in the context when these are set.
 */
#include "liveops/big_exchange/BigExchangeController.h"

#include "analytics/records/EventGates.h"
#include "analytics/records/LiveOpsEvents.h"
#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/BigExchangeTables.h"
#include "schema/config/ItemTables.h"
#include "schema/config/MakeUpTables.h"
#include "schema/player/ActivityRecords.h"
#include "schema/player/PurchaseRecords.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/reddot/NotificationManager.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvel::liveops::big_exchange {

namespace log = platform::log;
namespace table = schema::config;

namespace {

// The exchange's red dot; it lives for the process, as the red-dot registry requires.
ui::RedDotSystem::NotificationModule& RedDot() {
    // Built on the first call, which Init makes; later controllers share the same module.
    static ui::RedDotSystem::NotificationModule module(ui::Activity_ID{BigExchangeController::kActivityId});
    return module;
}

// Used both inside the stored key and as the text given to the gate, so changing it would let a
// run that has already posted its end post it again.
constexpr std::string_view kEndMark = "BigExchangeEnd";

} // namespace

BigExchangeController::BigExchangeController(BigExchangeContext context) : m_context(std::move(context)) {}

BigExchangeController::~BigExchangeController() {
    // The level callback captures this, so it is dropped before any member is destroyed.
    m_levelListener.Reset();
}

// The slot holds one controller per player state; going through here gives the current one, not
// one from an earlier load.
BigExchangeController* BigExchangeController::Of(player::PlayerData& player) {
    return player.Controllers().Get<BigExchangeController>(player::FeatureSlot::BigExchangeCtrl);
}

// ===== the entry =====

void BigExchangeController::Init(const ::pb::ActivityEntry& data) {
    // Only the first entry counts: a later call with other times or another version changes
    // nothing on this controller.
    if (_init) {
        return;
    }
    _init = true;
    m_actData = data;
    player::PlayerData& player = m_context.activity.player;
    shell::ConfigManager& configs = m_context.activity.configs;
    // Only an absent record is created; an existing one keeps its choice and progress.
    if (cfg::PBKxPlayer* record = player.Data(); record != nullptr && !record->has_bigexchange()) {
        record->mutable_bigexchange();
    }
    if (const auto* gates = configs.Get<cfg::PBEventOverallConfig>()) {
        // The gate row is found by activity id, the event and suit rows below by the entry's
        // version. Each stays null when its table is absent, and the methods that read the event
        // and suit rows test for that.
        activityOverAllConfig = table::FindGate(*gates, data.aid());
    }
    if (const auto* events = configs.Get<cfg::PBExchangeEventOverall>()) {
        activityBigExchangeConfig = table::ExchangeEventFor(*events, data.version());
    }
    if (const auto* suits = configs.Get<cfg::PBExchangeEventExchange>()) {
        activityExchangeSuitEvent = table::ExchangeSuitsFor(*suits, data.version());
    }
    if (activityBigExchangeConfig == nullptr || activityExchangeSuitEvent == nullptr) {
        log::Warning("[BigExchange] version {} has no event or suit config; the entry stays hidden", data.version());
    }
    // Has to come before the phase, the entry and the end record are worked out: the last run's
    // tokens would otherwise count towards what can still be bought.
    CheckVersionDataUpdate();
    // Preview is tested first because it overlaps the start of the running window; in the other
    // order the overlap would be logged as running.
    const char* phase = IsActivityPreShow()               ? "preview"
                        : IsActivityValid()               ? "running"
                        : IsInActivityRewardProtectTime() ? "reward tail"
                                                          : "over";
    log::Info("[BigExchange] version {} from {} to {}: {}, entry {}", data.version(), data.stime(), data.etime(), phase,
              IsShowActivityEntry() ? "shown" : "hidden");
    UpdateBigExchange();
    TrySendBigExchangeEndEvent();
    // Level changes can open the gates, so the entry and the pop-up are checked again on each one.
    // The call above covers the state at load.
    m_levelListener = player.OnLevelChanged.Subscribe([this] { UpdateBigExchange(); });
    (void)RedDot();
}

// Needs m_actData, which Init sets before calling. The run is identified by its start time, and a
// false answer from the refresh leaves record, tokens and save untouched.
void BigExchangeController::CheckVersionDataUpdate() {
    player::PlayerData& player = m_context.activity.player;
    cfg::PBKxPlayer* record = player.Data();
    if (record == nullptr || !schema::player::RefreshBigExchangeRun(*record, m_actData->stime())) {
        return;
    }
    log::Info("[BigExchange] version {}: a new run from {}", Version(), m_actData->stime());
    Post(analytics::kBigExchangeStartEvent, {Version()});
    // The last run's tokens go with this run's reason; their removal is the reset's one save.
    const int32_t left = activityBigExchangeConfig != nullptr ? Tokens() : 0;
    if (left > 0) {
        player::Grants(player).MinusProp(TokenId(), left, player::EItemReason::BigExchange);
    } else {
        // With no tokens to take there is no save from MinusProp, but the refreshed record still
        // has to be written.
        player.SaveAndUpload();
    }
}

void BigExchangeController::TrySendBigExchangeEndEvent() {
    if (!m_actData || m_context.prefs == nullptr) {
        return;
    }
    // A run is over in two cases: both suits are owned while it is running, or the reward tail has
    // begun and no missing piece is affordable. With 50 tokens and a cheapest missing piece at 80,
    // the tail ends the run; with 80 tokens it does not yet.
    const bool over = (IsActivityValid() && IsGetAllRewards()) || (!HaveRewardGet() && IsInActivityRewardProtectTime());
    if (!over) {
        return;
    }
    // Once per run: the key carries the version.
    const std::string key = fmt::format("EventPost_{}_{}_{}", kEndMark, m_context.activity.player.UserId(), Version());
    // The gate is taken only after the test above, because taking it uses up the run's single
    // post.
    if (analytics::TakeTextGate(*m_context.prefs, key, kEndMark)) {
        Post(analytics::kBigExchangeEndEvent, {Version(), Tokens()});
    }
}

// Tells listeners on every call, but queues the opening pop-up at most once while hasPopPanel
// stays set.
void BigExchangeController::UpdateBigExchange() {
    if (UpdateBigExchangeEntry.Count() > 0) {
        UpdateBigExchangeEntry.Invoke();
    }
    if (hasPopPanel || !IsShowActivityEntry() || !IsUnLockActivity()) {
        return;
    }
    // Set before the save and the queueing, so a call that comes back in here meanwhile stops at
    // the test above.
    hasPopPanel = true;
    m_context.activity.player.SaveAndUpload();
    // The queue outlives this controller (the game makes a new one at each load): the pop-up opens the
    // one of the moment.
    player::PlayerData* player = &m_context.activity.player;
    m_context.activity.Screens().RegisterView(ui::ViewSourceType::BigExchange, ui::ViewType::ActivityOpen, [player] {
        if (BigExchangeController* exchange = Of(*player)) {
            exchange->OpenInfoPanel();
        }
    });
}

// ===== gates and windows =====

bool BigExchangeController::IsLevelUnLock() const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    // Without a player record the level counts as 0.
    return table::IsEventLevelUnlocked(activityOverAllConfig, record != nullptr ? record->level() : 0);
}

bool BigExchangeController::IsTaskUnLock() const {
    activity::IActivityScreens& screens = m_context.activity.Screens();
    return table::IsEventTaskUnlocked(activityOverAllConfig,
                                      [&screens](int32_t task) { return screens.IsTaskComplete(task); });
}

bool BigExchangeController::IsActivityPreShow() const {
    if (!m_actData || activityBigExchangeConfig == nullptr) {
        return false;
    }
    const int64_t now = Now();
    // Both ends are exclusive. With a start of 1000, the moment 1000 is already running but not
    // yet preview; preview ends before 1000 + kPreviewSeconds.
    return m_actData->stime() < now && now < m_actData->stime() + kPreviewSeconds;
}

bool BigExchangeController::IsActivityValid() const {
    if (!m_actData) {
        return false;
    }
    const int64_t now = Now();
    // The start is included and the end is not, so this window meets the reward tail without gap
    // or overlap. If the protect time were 500, a run from 1000 to 9000 would be valid from 1000
    // to 8499, in the tail from 8500 to 8999 and over at 9000.
    return m_actData->stime() <= now && now < m_actData->etime() - kRewardProtectSeconds;
}

bool BigExchangeController::IsInActivityRewardProtectTime() const {
    if (!m_actData) {
        return false;
    }
    const int64_t now = Now();
    return m_actData->etime() - kRewardProtectSeconds <= now && now < m_actData->etime();
}

bool BigExchangeController::IsShowActivityEntry() const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    // previewunlocklevel is a threshold of its own, apart from IsUnLockActivity, so the entry can
    // be visible while the event is still locked; PushEntryPanel then leads to the info panel.
    if (!m_actData || activityBigExchangeConfig == nullptr || record == nullptr ||
        record->level() < activityBigExchangeConfig->previewunlocklevel()) {
        return false;
    }
    // Preview shows the entry even to a player who owns both suits; the running window below does
    // not.
    if (IsActivityPreShow()) {
        return true;
    }
    if (IsActivityValid() && !IsGetAllRewards()) {
        return true;
    }
    // In the tail the entry stays only while the tokens left can still buy a missing piece.
    return HaveRewardGet() && IsInActivityRewardProtectTime();
}

bool BigExchangeController::GivesTokens() const {
    // The running window includes the preview, so preview has to be excluded by name.
    // IsShowActivityEntry also stops the tokens once both suits are owned.
    return IsActivityValid() && IsUnLockActivity() && IsShowActivityEntry() && !IsActivityPreShow() &&
           !IsInActivityRewardProtectTime();
}

// Counts down to the end of the current phase: first the preview, then the running window. In the
// reward tail and outside the run it gives zero.
platform::TimeSpan BigExchangeController::GetSurplusTime() const {
    int64_t left = 0;
    // Preview comes first for the same overlap: with a start of 1000, a preview of 600 and a time
    // of 1100, this gives 500 and not the time to the end of the run.
    if (IsActivityPreShow()) {
        left = m_actData->stime() + kPreviewSeconds - Now();
    } else if (IsActivityValid()) {
        left = m_actData->etime() - kRewardProtectSeconds - Now();
    }
    // The clock is read again after the window test and may have passed the end by then, so a
    // negative rest is raised to 0.
    return platform::TimeSpan::FromSeconds(static_cast<double>(std::max<int64_t>(left, 0)));
}

// ===== the suits =====

const cfg::PBKxMakeUpSuit* BigExchangeController::SuitRow(int32_t suitId) const {
    const auto* suits = m_context.activity.configs.Get<cfg::PBKxMakeUpSuits>();
    return suits != nullptr ? table::FindSuit(*suits, suitId) : nullptr;
}

bool BigExchangeController::Owns(int32_t itemId) const {
    return m_context.activity.player.GetProp(itemId) > 0;
}

bool BigExchangeController::IsSuitHave(int32_t suitId) const {
    return m_context.activity.player.IsSuitHave(suitId);
}

bool BigExchangeController::IsGetAllRewards() const {
    // Without a suit row the answer is false, so missing config does not read as a finished event.
    return activityExchangeSuitEvent != nullptr && IsSuitHave(activityExchangeSuitEvent->suiteid1()) &&
           IsSuitHave(activityExchangeSuitEvent->suiteid2());
}

// True as soon as one missing piece costs no more than the tokens held. With 80 tokens and missing
// pieces at 120 and 80, the first is passed over and the second gives true.
bool BigExchangeController::HaveRewardGet() const {
    if (activityExchangeSuitEvent == nullptr) {
        return false;
    }
    const int32_t tokens = Tokens();
    for (const bool first : {true, false}) {
        const cfg::PBKxMakeUpSuit* suit = SuitRow(SuitId(first));
        if (suit == nullptr) {
            log::Error("[BigExchange] suit {} is not in the suit table", SuitId(first));
            return false;
        }
        for (int i = 0; i < suit->items_size(); ++i) {
            if (Owns(suit->items(i))) {
                continue;
            }
            // Prices are found by the piece's position in the suit, so the item list and the price
            // columns have to keep the same order.
            const std::optional<int32_t> price = table::ExchangePiecePrice(*activityExchangeSuitEvent, first, i);
            if (!price) {
                return false;
            }
            // The buy accepts tokens equal to the price, so such a piece is still obtainable.
            if (tokens >= *price) {
                return true;
            }
        }
    }
    return false;
}

// Both suits of the event count here, not just the one the player has chosen.
bool BigExchangeController::IsInCurrentSuit(int32_t itemId) const {
    if (activityExchangeSuitEvent == nullptr) {
        return false;
    }
    const cfg::PBKxMakeUpSuit* first = SuitRow(activityExchangeSuitEvent->suiteid1());
    const cfg::PBKxMakeUpSuit* second = SuitRow(activityExchangeSuitEvent->suiteid2());
    if (first == nullptr || second == nullptr) {
        return false;
    }
    const cfg::PBItem* item = m_context.activity.configs.GetItem(itemId);
    // A whole suit is compared with the two suit ids; anything else, an id without an item row
    // included, is tested as a piece.
    if (item != nullptr && table::IsSuit(*item)) {
        return itemId == activityExchangeSuitEvent->suiteid1() || itemId == activityExchangeSuitEvent->suiteid2();
    }
    const std::vector<int32_t> firstPieces(first->items().begin(), first->items().end());
    const std::vector<int32_t> secondPieces(second->items().begin(), second->items().end());
    return table::IsExchangeObtainable(*activityExchangeSuitEvent, itemId, firstPieces, secondPieces);
}

int32_t BigExchangeController::SuitId(bool firstSuit) const {
    if (activityExchangeSuitEvent == nullptr) {
        return 0;
    }
    return firstSuit ? activityExchangeSuitEvent->suiteid1() : activityExchangeSuitEvent->suiteid2();
}

// Gives the pieces on sale in suit order, one entry per item id. BuyPiece, BuyRestOfSuit and
// SuitCost all take their prices from here, so the cost shown and the cost charged agree.
std::vector<ExchangePiece> BigExchangeController::SuitPieces(bool firstSuit) const {
    std::vector<ExchangePiece> pieces;
    const cfg::PBKxMakeUpSuit* suit = activityExchangeSuitEvent != nullptr ? SuitRow(SuitId(firstSuit)) : nullptr;
    if (suit == nullptr) {
        return pieces;
    }
    for (int i = 0; i < suit->items_size(); ++i) {
        const std::optional<int32_t> price = table::ExchangePiecePrice(*activityExchangeSuitEvent, firstSuit, i);
        if (!price) {
            // The first position without a price ends the list, so pieces after it are not on
            // sale.
            break;
        }
        const int32_t id = suit->items(i);
        const auto same =
            std::find_if(pieces.begin(), pieces.end(), [id](const ExchangePiece& p) { return p.itemId == id; });
        if (same != pieces.end()) {
            // A repeated id keeps its first place but takes the later price: items 11, 12, 11 at
            // 30, 40, 50 give 11 at 50 and 12 at 40. A second entry would charge for the item
            // twice.
            same->price = *price;
        } else {
            pieces.push_back({id, *price});
        }
    }
    return pieces;
}

// Adds up only what is missing: pieces at 30, 40 and 50 with the one at 40 owned cost 80. The sum
// is 64-bit because 32-bit prices could overflow when added.
int64_t BigExchangeController::SuitCost(bool firstSuit) const {
    int64_t cost = 0;
    for (const ExchangePiece& piece : SuitPieces(firstSuit)) {
        if (!Owns(piece.itemId)) {
            cost += piece.price;
        }
    }
    return cost;
}

bool BigExchangeController::IsFirstSuitCurrent() const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    // False also covers a missing record or a choice never made; HasChosen tells those from a real
    // choice of the second suit.
    return record != nullptr && record->bigexchange().haschoosesuit1();
}

bool BigExchangeController::HasChosen() const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    return record != nullptr && record->bigexchange().haschoose();
}

void BigExchangeController::ChooseSuit(bool isChooseSuit1) {
    player::PlayerData& player = m_context.activity.player;
    cfg::PBKxPlayer* record = player.Data();
    if (record == nullptr) {
        return;
    }
    schema::player::ChooseBigExchangeSuit(*record, isChooseSuit1);
    // SuitId gives 0 when the suit row is missing, so the record is posted either way.
    Post(analytics::kBigExchangeChooseSuitEvent, {Version(), SuitId(isChooseSuit1)});
    player.Save(false);
}

void BigExchangeController::PickSuit(bool isChooseSuit1) {
    cfg::PBKxPlayer* record = m_context.activity.player.Data();
    if (record == nullptr) {
        return;
    }
    // Set before ChooseSuit, whose save then writes this flag and the suit together.
    record->mutable_bigexchange()->set_haschoose(true);
    ChooseSuit(isChooseSuit1);
}

void BigExchangeController::FlipCurrentSuitInMemory() {
    if (cfg::PBKxPlayer* record = m_context.activity.player.Data()) {
        // Unlike ChooseSuit, this neither saves nor posts a record.
        schema::player::ChooseBigExchangeSuit(*record, !record->bigexchange().haschoosesuit1());
    }
}

// ===== tokens and purchases =====

int32_t BigExchangeController::Tokens() const {
    const int32_t token = TokenId();
    return token > 0 ? m_context.activity.player.GetProp(token) : 0;
}

// Expects the items to be granted already without a save, so that the one save made here writes
// the grant and the charge together.
void BigExchangeController::ChargeAndSave(int64_t cost, const std::vector<int32_t>& granted) {
    player::PlayerData& player = m_context.activity.player;
    if (cost > 0) {
        // The cast cannot overflow: both buy methods have checked that the cost is no more than
        // Tokens(), which is a 32-bit count.
        player::Grants(player).MinusProp(TokenId(), static_cast<int32_t>(cost), player::EItemReason::BigExchange);
    } else {
        // Free pieces take no tokens, so the granted items need a save of their own.
        player.SaveAndUpload();
    }
    // Fired after the charge, so listeners that read the player see the new items and the reduced
    // tokens.
    for (const int32_t id : granted) {
        player.FireItemChangeEvent(id);
    }
    UpdateBigExchangeEntry.Invoke();
}

ExchangeBuy BigExchangeController::BuyPiece(int32_t itemId) {
    // The token id needs its own test: Tokens() is 0 without one, and a piece priced 0 would pass
    // the token check.
    if (activityBigExchangeConfig == nullptr || TokenId() <= 0) {
        return ExchangeBuy::NotOnSale;
    }
    // The first suit is searched first, so a piece found in both is sold at the first suit's price
    // and recorded under that suit.
    for (const bool first : {true, false}) {
        for (const ExchangePiece& piece : SuitPieces(first)) {
            if (piece.itemId != itemId) {
                continue;
            }
            // Ownership is tested before the tokens, so an owned piece reports SoldOut even to a
            // player who could not pay for it.
            if (Owns(itemId)) {
                return ExchangeBuy::SoldOut;
            }
            if (Tokens() < piece.price) {
                return ExchangeBuy::ShortOfTokens;
            }
            player::Grants(m_context.activity.player).AddItemNoSave(itemId, 1, player::EItemReason::BigExchange);
            ChargeAndSave(piece.price, {itemId});
            Post(analytics::kBigExchangeBuyOneEvent, {Version(), SuitId(first), itemId, piece.price});
            return ExchangeBuy::Bought;
        }
    }
    return ExchangeBuy::NotOnSale;
}

// Buys all missing pieces of the suit or none of them. The result lists the bought ids and is
// empty on refusal; refusal may be null and otherwise receives the outcome, Bought included.
std::vector<int32_t> BigExchangeController::BuyRestOfSuit(bool firstSuit, ExchangeBuy* refusal) {
    const auto refuse = [refusal](ExchangeBuy why) {
        if (refusal != nullptr) {
            *refusal = why;
        }
        return std::vector<int32_t>{};
    };
    if (activityBigExchangeConfig == nullptr || TokenId() <= 0) {
        return refuse(ExchangeBuy::NotOnSale);
    }
    // The pressed suit's own pieces, whichever suit is on show.
    std::vector<int32_t> missing;
    int64_t cost = 0;
    for (const ExchangePiece& piece : SuitPieces(firstSuit)) {
        if (!Owns(piece.itemId)) {
            missing.push_back(piece.itemId);
            cost += piece.price;
        }
    }
    // Also reached when the suit has no pieces on sale at all, for example without a suit row.
    if (missing.empty()) {
        return refuse(ExchangeBuy::SoldOut);
    }
    // The whole sum has to be covered: missing pieces at 30 and 50 are refused with 79 tokens,
    // while 80 buys both and leaves none.
    if (Tokens() < cost) {
        return refuse(ExchangeBuy::ShortOfTokens);
    }
    for (const int32_t id : missing) {
        player::Grants(m_context.activity.player).AddItemNoSave(id, 1, player::EItemReason::BigExchange);
    }
    // Called once for the whole list, so there is one charge and one save however many pieces were
    // granted.
    ChargeAndSave(cost, missing);
    Post(analytics::kBigExchangeBuyAllEvent, {Version(), static_cast<int32_t>(cost), SuitId(firstSuit)});
    if (refusal != nullptr) {
        *refusal = ExchangeBuy::Bought;
    }
    return missing;
}

// ===== gift bundles =====

std::vector<cfg::LimitGiftBundle> BigExchangeController::GetCurrentSeasonGiftBundles() const {
    // The bundles are returned as copies, so callers can keep or change them without touching the
    // config table.
    std::vector<cfg::LimitGiftBundle> bundles;
    const auto* table = m_context.activity.configs.Get<cfg::BigExchangeLimitGiftBundle>();
    if (table == nullptr || !m_actData) {
        return bundles;
    }
    for (const cfg::LimitGiftBundle* bundle : table::GiftBundlesOfVersion(table->gift_bundles(), Version())) {
        bundles.push_back(*bundle);
    }
    return bundles;
}

int32_t BigExchangeController::GetCurrentAvailableGiftBundleCount() const {
    const cfg::PBKxPlayer* record = m_context.activity.player.Data();
    int32_t count = 0;
    for (const cfg::LimitGiftBundle& bundle : GetCurrentSeasonGiftBundles()) {
        // Without a player record no purchase is known, so each bundle of the version counts as
        // available.
        if (record == nullptr ||
            !schema::player::IsGiftBundleBought(*record, schema::player::kBigExchangePaymentSource, bundle.id())) {
            ++count;
        }
    }
    return count;
}

// ===== panels =====

std::string BigExchangeController::InfoPanelName() const {
    return activityBigExchangeConfig != nullptr ? activityBigExchangeConfig->eventpreviewprefab() : std::string();
}

std::string BigExchangeController::MainPanelName() const {
    return activityBigExchangeConfig != nullptr ? activityBigExchangeConfig->eventprefab() : std::string();
}

// The event row is required on both paths. The callback gets class and skin name and may refuse
// the skin; without a callback the activity screens open the panel by its class alone and uiName
// is not used.
void BigExchangeController::ShowPanel(std::string_view panelClass, const std::string& uiName, bool push) {
    if (activityBigExchangeConfig == nullptr) {
        return;
    }
    if (m_context.showPanel) {
        m_context.showPanel(panelClass, uiName, push);
    } else if (push) {
        m_context.activity.Screens().Push(panelClass);
    } else {
        m_context.activity.Screens().Open(panelClass);
    }
}

void BigExchangeController::OpenInfoPanel() {
    ShowPanel(kInfoPanelClass, InfoPanelName(), false);
}

void BigExchangeController::PushInfoPanel() {
    ShowPanel(kInfoPanelClass, InfoPanelName(), true);
}

void BigExchangeController::OpenMainPanel() {
    ShowPanel(kMainPanelClass, MainPanelName(), false);
}

// The main panel stays out of the panel stack, so the token and bundle panels it pushes open over it.
void BigExchangeController::PushMainPanel() {
    OpenMainPanel();
}

void BigExchangeController::PushEntryPanel() {
    if (EventConfig() == nullptr) {
        return;
    }
    // The main panel needs the preview to be over, the gates open and a suit chosen. If one of
    // these fails, for instance on the first press before a choice, the info panel opens instead.
    if (!IsActivityPreShow() && IsUnLockActivity() && HasChosen()) {
        PushMainPanel();
    } else {
        PushInfoPanel();
    }
}

// ===== records =====

void BigExchangeController::Post(const analytics::RecordSpec& spec, std::vector<analytics::FieldValue> values) const {
    // A callback in the context replaces the default poster. The return matters: values has been
    // moved from, and going on would post the record a second time without its fields.
    if (m_context.post) {
        m_context.post(spec, std::move(values));
        return;
    }
    analytics::PostRecord(spec, std::move(values));
}

} // namespace orvel::liveops::big_exchange
