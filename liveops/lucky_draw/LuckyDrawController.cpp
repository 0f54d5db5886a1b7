/*
 * Holds one player's lottery record, answers the screens about gates, prices and free draws, and
 * carries a draw from its button to the paid prizes. A draw is planned from the machine table,
 * checked against the balance, journalled and then sent; its reply updates the record and pays
 * price and prizes in one save. One draw per controller is in flight at a time, marked by
 * `m_drawing` and `m_drawingKey`. A draw that got no reply can stay in the journal and go again
 * under the same id when a new record arrives, provided the server is known to echo draw ids.
 */
#include "liveops/lucky_draw/LuckyDrawController.h"

#include "analytics/records/LiveOpsEvents.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/DateTime.h"
#include "platform/core/KillPoint.h"
#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "player/TakeJournal.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/ItemTables.h"
#include "schema/config/MakeUpTables.h"
#include "schema/config/TableText.h"
#include "shell/config/ConfigManager.h"

#include "PBKxPlayer.pb.h"
#include "PBKxTask.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <span>

namespace orvel::liveops::lucky_draw {

namespace log = platform::log;
namespace proto = schema::protocol;

LuckyDrawController::LuckyDrawController(player::PlayerData& player, LuckyDrawContext context)
    : m_player(player), m_context(std::move(context)) {
    InitConfig(); // the prices and the showcase before the first record (offline too)
}

LuckyDrawController::~LuckyDrawController() = default;

// Controllers made by this factory come without a listener on `luckyDrawStatusAction`; whoever
// needs the change event has to subscribe after the controller is made.
void LuckyDrawController::Install(player::FeatureFactories& factories, LuckyDrawContext context) {
    factories.Set(player::FeatureSlot::LuckyDrawController, [context](player::PlayerData& player) {
        return std::make_unique<LuckyDrawController>(player, context);
    });
}

LuckyDrawController* LuckyDrawController::Of(player::PlayerData& player) {
    return player.Controllers().Get<LuckyDrawController>(player::FeatureSlot::LuckyDrawController);
}

// ===== the record =====

void LuckyDrawController::InitLuckyDraw(const ::pb::Lottery& lottery) {
    Init(&lottery);
}

// The tables come before the record, because UpdateActData raises the change event and its
// listeners may at once ask questions that read the tables.
void LuckyDrawController::Init(const ::pb::Lottery* lottery) {
    InitConfig();
    UpdateActData(lottery);
}

void LuckyDrawController::InitConfig() {
    activityConfig = nullptr;
    // The pointer was cleared above, so a missing table or one with too few rows leaves no gate
    // row. UnlockLevel and UnlockTask then give 0.
    if (const auto* base = m_context.configs.Get<cfg::PBActivityBaseConfig>();
        base != nullptr && base->activity_size() > kGateRow) {
        activityConfig = &base->activity(kGateRow);
    }
    m_machines = m_context.configs.Get<cfg::LotteryOverall>();
    const auto* showcase = m_context.configs.Get<cfg::LotteryShow>();
    const auto* rarities = m_context.configs.Get<cfg::LotteryRarity>();
    // Built anew at every entry into the game: a second entry never lists a prize twice.
    m_tables.reset();
    // The showcase needs the three tables together; without one of them IsShow and IsInCurrentSuit
    // answer false. Prices and free draws need just `m_machines`, so they go on working without
    // the other two.
    if (m_machines != nullptr && showcase != nullptr && rarities != nullptr) {
        m_tables = std::make_unique<schema::config::LuckyDrawTables>(*m_machines, *showcase, *rarities);
    }
}

// A null record is still handed to the state and still raises the event, but no journalled draw is
// sent for it. The resend comes last, when the state already holds the new record.
void LuckyDrawController::UpdateActData(const ::pb::Lottery* data) {
    m_state.TakeFromLogin(data);
    luckyDrawStatusAction.Invoke();
    if (data != nullptr) {
        SendJournalled(); // the enter-game record: a draw whose reply never came goes again
    }
}

// ===== what the screens ask =====

bool LuckyDrawController::IsLevelUnLock() const {
    const cfg::PBKxPlayer* record = m_player.Data();
    return schema::config::IsLuckyDrawLevelUnlocked(activityConfig, record != nullptr ? record->level() : 0);
}

// Without a `taskComplete` function in the context each task asked about counts as not complete.
bool LuckyDrawController::IsTaskUnLock() const {
    return schema::config::IsLuckyDrawTaskUnlocked(
        activityConfig, [this](int32_t taskId) { return m_context.taskComplete && m_context.taskComplete(taskId); });
}

int32_t LuckyDrawController::UnlockLevel() const {
    return activityConfig != nullptr ? activityConfig->level() : 0;
}

int32_t LuckyDrawController::UnlockTask() const {
    return activityConfig != nullptr ? activityConfig->task() : 0;
}

bool LuckyDrawController::IsShow() const {
    return IsUnLock() && m_tables != nullptr && m_tables->IsShown();
}

bool LuckyDrawController::IsNormalTenFree() const {
    return proto::NormalTenDrawFree(m_state);
}

int32_t LuckyDrawController::FreeTimes() const {
    const ::pb::LotteryByType* normal = m_state.Machine(proto::kLotteryNormal);
    return normal != nullptr ? normal->freetimes() : 0;
}

int64_t LuckyDrawController::ServerNow() const {
    return m_player.SeverTimeNow();
}

bool LuckyDrawController::IsNormalOnceFree() const {
    return m_machines != nullptr && proto::SingleDrawFree(m_state, *m_machines, proto::kLotteryNormal, ServerNow());
}

bool LuckyDrawController::IsRareOnceFree() const {
    return m_machines != nullptr && proto::SingleDrawFree(m_state, *m_machines, proto::kLotteryRare, ServerNow());
}

// A result of 0 covers both a missing machine table and a countdown without a value, so it does
// not show by itself that the draw is free; IsNormalOnceFree answers that. The rare countdown
// works the same way.
int64_t LuckyDrawController::GetNormalOnceCountDown() const {
    return m_machines != nullptr
               ? proto::SingleDrawCountdown(m_state, *m_machines, proto::kLotteryNormal, ServerNow()).value_or(0)
               : 0;
}

int64_t LuckyDrawController::GetRareOnceCountDown() const {
    return m_machines != nullptr
               ? proto::SingleDrawCountdown(m_state, *m_machines, proto::kLotteryRare, ServerNow()).value_or(0)
               : 0;
}

bool LuckyDrawController::IsRed() const {
    return (IsShow() && IsNormalTenFree()) || IsNormalOnceFree() || IsRareOnceFree();
}

// The lottery type is the row index in the machine table. With two rows, types 0 and 1 have a
// price, while -1 and 2 give 0 instead of reading past the table.
int64_t LuckyDrawController::Price(int32_t lotteryType) const {
    if (m_machines == nullptr || lotteryType < 0 || lotteryType >= m_machines->configs_size()) {
        return 0;
    }
    return m_machines->configs(lotteryType).price();
}

bool LuckyDrawController::IsInCurrentSuit(const cfg::PBItem& item) const {
    if (m_tables == nullptr) {
        return false;
    }
    // A suit is looked up by its pieces: one made of items 11, 12 and 13 asks for item 0 with that
    // list, and its own id is not asked for. A suit missing from the suit table is not obtainable.
    if (schema::config::IsSuit(item)) {
        const auto* suits = m_context.configs.Get<cfg::PBKxMakeUpSuits>();
        const cfg::PBKxMakeUpSuit* suit = suits != nullptr ? schema::config::FindSuit(*suits, item.id()) : nullptr;
        if (suit == nullptr) {
            return false;
        }
        const std::vector<int32_t> pieces(suit->items().begin(), suit->items().end());
        return m_tables->IsObtainable(0, pieces);
    }
    return m_tables->IsObtainable(item.id());
}

bool LuckyDrawController::IsInCurrentSuit(int32_t itemId) const {
    const cfg::PBItem* item = m_context.configs.GetItem(itemId);
    return item != nullptr && IsInCurrentSuit(*item);
}

void LuckyDrawController::OnOpenLuckyDraw() {
    if (m_context.screens == nullptr) {
        return;
    }
    if (m_context.server == nullptr || m_context.server->IsOffline()) {
        m_context.screens->PromptOffline();
        return;
    }
    m_context.screens->Push("UILuckyDrawPanel");
}

// ===== the server =====

namespace {

// A draw's journal key: random bits above the button, so a draw sent again after a stop is planned (machine,
// times, price) as its button was; positive.
constexpr int kButtonBits = 8;

// The nonce is shifted right by 9 and left by 8, which clears the low byte for the button and
// leaves the sign bit 0. Nonce 4660 with button 3 gives 4660 >> 9 = 9, 9 << 8 = 2304 and key 2307;
// 2307 & 255 gives 3 again. A button's value has to fit in 8 bits.
int64_t DrawKey(uint64_t nonce, LotteryButton button) {
    return static_cast<int64_t>(((nonce >> (kButtonBits + 1)) << kButtonBits) | static_cast<uint64_t>(button));
}

// The mask makes the value 0 to 255, so just the upper end is checked. RewardedVideo has to stay
// the highest button, or a journalled draw of a higher one is dropped at its resend. Keys outlive
// the process, so renumbering the buttons would change what stored keys mean.
std::optional<LotteryButton> ButtonOf(int64_t key) {
    const int64_t button = key & ((int64_t{1} << kButtonBits) - 1);
    if (button > static_cast<int64_t>(LotteryButton::RewardedVideo)) {
        return std::nullopt;
    }
    return static_cast<LotteryButton>(button);
}

// Reads and writes of draw entries go through this one road and reason, so a key written by Draw
// is found again by the reply and by the resend.
player::TakeJournal Journal(player::PlayerData& player) {
    return player::TakeJournal(player, player::TakeRoad::LuckyDraw, player::EItemReason::LuckyDraw);
}

} // namespace

// The id depends on the key alone, so a draw sent again carries the same id as its first sending,
// and TakeReply can compare the reply's id with it.
std::string LuckyDrawController::DrawIdOf(int64_t key) {
    return std::to_string(key);
}

// On a refusal `done` is not called and the returned value is the whole answer. With None the draw
// has been handed to the server layer, and `done` gets the outcome from its reply or error
// callback.
LuckyDrawRefusal LuckyDrawController::Draw(LotteryButton button, std::function<void(const LuckyDrawOutcome&)> done) {
    if (m_context.server == nullptr || m_context.server->IsOffline()) {
        if (m_context.screens != nullptr) {
            m_context.screens->PromptOffline();
        }
        return LuckyDrawRefusal::Offline;
    }
    // The price leaves the balance when the reply is paid, not here. Two draws of 100 diamonds
    // begun with 100 in hand would both pass the check below, so a second one is turned away while
    // the first is out.
    if (m_drawing) {
        log::Info("[LuckyDraw] a draw is in flight: this one is not sent");
        return LuckyDrawRefusal::Busy;
    }
    const std::optional<proto::LotteryDraw> plan =
        m_machines != nullptr ? proto::PlanLotteryDraw(button, *m_machines) : std::nullopt;
    if (!plan) {
        return LuckyDrawRefusal::NoMachine;
    }
    // A free draw has cost 0 and skips both checks. The rare machine is paid in diamonds, the
    // normal one in its cost item; holding exactly the price is enough, so a cost of 10 passes
    // with 10 and is refused with 9.
    if (plan->cost > 0) {
        if (plan->lotteryType == proto::kLotteryRare && m_player.Diamond() < plan->cost) {
            return LuckyDrawRefusal::LackDiamond;
        }
        if (plan->lotteryType == proto::kLotteryNormal && m_player.GetProp(plan->costItem) < plan->cost) {
            return LuckyDrawRefusal::LackToken;
        }
    }
    uint64_t nonce = 0;
    if (m_context.drawNonce) {
        nonce = m_context.drawNonce();
    } else {
        std::random_device device;
        nonce = (static_cast<uint64_t>(device()) << 32) | device();
    }
    const int64_t key = DrawKey(nonce, button);
    // The prizes are unknown until the reply, so the entry holds just the key. It is written
    // before the request goes out: a draw that cannot be journalled is not sent, since after a
    // stop nothing would be left to send it again from.
    const player::TakeCopy entry{.key = key, .rewards = {}};
    if (!Journal(m_player).Write(std::span(&entry, 1))) {
        return LuckyDrawRefusal::NoSave;
    }
    Send(*plan, key, button, std::move(done));
    return LuckyDrawRefusal::None;
}

// A draw in flight is no refusal here: None is returned although nothing has been sent, and
// AfterDraw sends the video's draw later. Offline, the call falls through to Draw, which prompts
// and refuses.
LuckyDrawRefusal LuckyDrawController::DrawForVideo(std::function<void(const LuckyDrawOutcome&)> done) {
    if (m_drawing && m_context.server != nullptr && !m_context.server->IsOffline()) {
        log::Info("[LuckyDraw] the video's draw waits for the draw in flight");
        m_videoOwed = true;
        m_videoDone = std::move(done);
        return LuckyDrawRefusal::None;
    }
    return Draw(LotteryButton::RewardedVideo, std::move(done));
}

void LuckyDrawController::SendJournalled() {
    if (m_drawing || m_context.server == nullptr || m_context.server->IsOffline() || m_player.Data() == nullptr) {
        return;
    }
    player::TakeJournal journal = Journal(m_player);
    std::vector<int64_t> keys = journal.Keys();
    // The journal belongs to the player, not to this controller, so it may list a draw whose
    // request an earlier controller sent and which is still out. Such a key is left alone.
    std::erase_if(keys, [&](int64_t key) { return journal.InFlight(key); });
    if (keys.empty()) {
        return;
    }
    // The echo flag is stored in the player's record when a reply carries the draw's id. Until
    // then the waiting keys are settled with no rewards, and no price is taken for them.
    if (!m_player.Data()->lottery_draw_id_echoed()) {
        log::Info("[LuckyDraw] {} draws without their reply dropped: the server has never echoed a draw id, so one "
                  "sent again could be drawn twice",
                  keys.size());
        journal.Settle({}, keys);
        return;
    }
    // One key goes per call; the others follow through AfterDraw as draws end. The key stores just
    // the button, so times and price are planned from the present machine table.
    const int64_t key = keys.front();
    const std::optional<LotteryButton> button = ButtonOf(key);
    const std::optional<proto::LotteryDraw> plan =
        button && m_machines != nullptr ? proto::PlanLotteryDraw(*button, *m_machines) : std::nullopt;
    const int64_t keyList[] = {key};
    // The entry is settled without rewards before the method calls itself, so that the next call
    // moves on to the following key.
    if (!plan) {
        log::Warning("[LuckyDraw] a journalled draw of no known machine dropped");
        journal.Settle({}, keyList);
        SendJournalled();
        return;
    }
    log::Info("[LuckyDraw] sending the draw {} again ({} x{})", DrawIdOf(key), plan->lotteryType, plan->times);
    journal.SendingAgain(keyList);
    // The button's callback did not survive, so the resent draw has none; screens learn of its
    // prizes through `luckyDrawStatusAction`.
    Send(*plan, key, *button, {});
}

void LuckyDrawController::Send(proto::LotteryDraw draw, int64_t key, LotteryButton button,
                               std::function<void(const LuckyDrawOutcome&)> done) {
    // The flag and key are set before the request, so a callback that runs at once inside
    // DrawLottery still finds its own draw marked and can clear it.
    m_drawing = true;
    m_drawingKey = key;
    draw.drawId = DrawIdOf(key);
    // The game makes a new controller at each load of the save: the reply goes to the one of that moment,
    // found through the player state, which outlives them all.
    player::PlayerData* player = &m_player;
    platform::KillPoint("lottery.drawing"); // journalled; nothing is spent or charged before the reply
    m_context.server->DrawLottery(
        draw.lotteryType, draw.times, draw.drawId,
        [player, draw, key, button, done](const ::pb::DrawLotteryReply& reply) {
            // The outcome begins as failed, and TakeReply sets `ok` and the prizes when it accepts
            // the reply. The other paths reach `done` with it unchanged.
            LuckyDrawOutcome outcome{.draw = draw, .ok = false, .code = reply.commonreply().code(), .prizes = {}};
            LuckyDrawController* self = LuckyDrawController::Of(*player);
            if (self == nullptr) {
                log::Error("[LuckyDraw] a draw reply without a lucky draw: the draw stays journalled");
                const int64_t keys[] = {key};
                Journal(*player).Unanswered(keys);
            } else {
                // The draw is marked as landed before the reply is taken and before `done` runs,
                // so a screen may start the next draw from its callback without getting Busy.
                self->Landed(key);
                self->TakeReply(reply, draw, key, button, outcome);
            }
            if (done) {
                done(outcome);
            }
            // The controller is looked up again, because `done` is foreign code and may have led
            // to another load of the save.
            if (LuckyDrawController* now = LuckyDrawController::Of(*player)) {
                now->AfterDraw(key);
            }
        },
        [player, draw, key, done](std::string_view error) {
            log::Info("DrawLotteryRequest  error :{}", error);
            if (LuckyDrawController* self = LuckyDrawController::Of(*player)) {
                self->Landed(key);
                self->Unanswered(key);
            } else {
                const int64_t keys[] = {key};
                Journal(*player).Unanswered(keys);
            }
            // After a transport error `code` is 0 although the draw failed, so callers have to
            // read `ok` and not the code.
            if (done) {
                done(LuckyDrawOutcome{.draw = draw, .ok = false, .code = 0, .prizes = {}});
            }
            if (LuckyDrawController* self = LuckyDrawController::Of(*player)) {
                self->AfterDraw(key);
            }
        });
}

void LuckyDrawController::TakeReply(const ::pb::DrawLotteryReply& reply, const proto::LotteryDraw& draw, int64_t key,
                                    LotteryButton button, LuckyDrawOutcome& outcome) {
    player::TakeJournal journal = Journal(m_player);
    const int64_t keys[] = {key};
    // An empty id is accepted as this draw's, for a server that does not echo ids. For a draw sent
    // as "2307" a reply with "2307" or "" is taken, while one with "2563" changes neither the
    // record nor the balance.
    if (!reply.drawid().empty() && reply.drawid() != draw.drawId) {
        log::Warning("[LuckyDraw] a draw reply for another draw id: not taken, the draw stays journalled");
        journal.Unanswered(keys);
        return;
    }
    const bool echoed = !reply.drawid().empty();
    std::optional<std::vector<schema::config::ItemCount>> prizes = m_state.ApplyDrawReply(reply);
    if (!prizes) {
        // A refusal settles the entry with no rewards. A refusing reply that carries the id still
        // proves that the server echoes ids, so the flag is handed over with the settling.
        log::Info("[LuckyDraw] draw refused (code {}): nothing is paid or granted", outcome.code);
        journal.Settle({}, keys,
                       echoed ? std::function<void()>([this] { m_player.Data()->set_lottery_draw_id_echoed(true); })
                              : std::function<void()>());
        return;
    }
    outcome.ok = true;
    outcome.prizes = std::move(*prizes);
    // A resend can bring two replies for one draw. The first cleared the entry, so for the second
    // the outcome is ok and lists the prizes, but Pay is skipped and the price is not taken twice.
    if (!journal.Has(key)) {
        log::Info("[LuckyDraw] a second reply of the draw {}: granted already, nothing is granted again", draw.drawId);
        journal.Release(keys);
        return;
    }
    Pay(draw, outcome.prizes, key, echoed);
    // Of the buttons just the free rare single sets the reminder; a draw by another button leaves
    // an earlier reminder as it was.
    if (button == LotteryButton::RareSingleFree) {
        TryNotification();
    }
    // The event comes after Pay, so listeners that read the balance see the price taken and the
    // prizes added.
    luckyDrawStatusAction.Invoke();
}

void LuckyDrawController::Landed(int64_t key) {
    // A controller made while an earlier one's draw was out has a draw of its own in flight, or none.
    if (m_drawingKey == key) {
        m_drawing = false;
    }
}

// Applies the resend's rule as soon as the request fails: with a known echo the entry is kept for
// a later record, otherwise it is dropped. The Has check passes over a draw that has already been
// settled.
void LuckyDrawController::Unanswered(int64_t key) {
    player::TakeJournal journal = Journal(m_player);
    const int64_t keys[] = {key};
    const cfg::PBKxPlayer* record = m_player.Data();
    if (record != nullptr && record->lottery_draw_id_echoed()) {
        journal.Unanswered(keys);
        return;
    }
    if (journal.Has(key)) {
        log::Info("[LuckyDraw] a draw without its reply dropped: the server has never echoed a draw id, so one sent "
                  "again could be drawn twice");
        journal.Settle({}, keys);
    }
}

void LuckyDrawController::AfterDraw(int64_t key) {
    // `done` may have begun a new draw. That draw's own callbacks will come back here, so what is
    // waiting is left to them.
    if (m_drawing) {
        return;
    }
    if (m_videoOwed) {
        // The flag and the callback are cleared before Draw. Draw may finish at once and re-enter
        // this method, and a flag still set would send the video's draw a second time.
        m_videoOwed = false;
        std::function<void(const LuckyDrawOutcome&)> done = std::move(m_videoDone);
        m_videoDone = {};
        if (Draw(LotteryButton::RewardedVideo, done) != LuckyDrawRefusal::None) {
            log::Warning("[LuckyDraw] the watched video's draw could not be sent");
        }
        return;
    }
    // The next journalled draw, once this one is settled: one left journalled waits for a later fetch, so a
    // server that keeps failing it is not asked again at once.
    if (!Journal(m_player).Has(key)) {
        SendJournalled();
    }
}

void LuckyDrawController::Pay(const proto::LotteryDraw& draw, const std::vector<schema::config::ItemCount>& prizes,
                              int64_t key, bool echoed) {
    std::string ids;
    // The ids are joined in prize order for the log and the analytics event: prizes 101 and 205
    // give "101,205", and a repeated prize is listed again.
    for (const schema::config::ItemCount& prize : prizes) {
        ORVEL_GCC12_STRING_COPY_BEGIN
        ids += (ids.empty() ? "" : ",") + std::to_string(prize.itemId);
        ORVEL_WARNINGS_END
    }
    // The prizes, the price and the journal entry's clearing are one save for the whole draw.
    const int64_t keys[] = {key};
    // The lambda takes the price and sets the echo flag as part of the settling. Moving either out
    // would allow a stop between two saves, with prizes granted and the price not yet taken.
    Journal(m_player).SettleWith(keys, schema::config::ItemPairs(prizes), [this, &draw, echoed] {
        if (draw.cost > 0 && draw.lotteryType == proto::kLotteryRare) {
            player::Grants(m_player).MinusDiamond(static_cast<int32_t>(draw.cost), player::EItemReason::LuckyDraw);
        } else if (draw.cost > 0 && m_context.configs.GetItem(draw.costItem) != nullptr) {
            player::Grants(m_player).MinusItem(draw.costItem, static_cast<int32_t>(draw.cost),
                                               player::EItemReason::LuckyDraw);
        }
        if (echoed) {
            m_player.Data()->set_lottery_draw_id_echoed(true);
        }
    });
    using Reason = analytics::ELuckyDrawEventReason;
    // Any cheap draw but the single (the rewarded three-draw too) counts as a ten-draw.
    const Reason reason = draw.lotteryType == proto::kLotteryNormal
                              ? (draw.times == 1 ? Reason::NormalOnce : Reason::NormalTen)
                              : (draw.times == 1 ? Reason::RareOnce : Reason::RareTen);
    // Indexed by the reason's numeric value, so the order has to match the enum, and a new reason
    // needs its name here.
    static constexpr const char* kReasonNames[] = {"NormalOnce", "NormalTen", "RareOnce", "RareTen"};
    log::Info("[LuckyDraw] draw {} x{} ({}) for {}: {}", draw.lotteryType, draw.times,
              kReasonNames[static_cast<int>(reason)], draw.cost, ids);
    analytics::LiveOpsEvents::PostLuckyDraw(reason, static_cast<int32_t>(draw.cost), ids);
}

// A missing function, an unknown key and an empty text each lead to the fallback.
std::string LuckyDrawController::Localize(std::string_view key, std::string_view fallback) const {
    std::optional<std::string> text = m_context.localize ? m_context.localize(key) : std::nullopt;
    return text && !text->empty() ? *text : std::string(fallback);
}

void LuckyDrawController::TryNotification() {
    if (!m_context.addNotification) {
        return;
    }
    // By now the draw is paid but its change event has not been raised. An exception let out of
    // here would skip that event and `done`, so a failed reminder ends as a warning.
    try {
        // The earlier reminder goes first, as both use the same id; two free spins in a row leave
        // one reminder, timed from the later.
        if (m_context.cancelNotification) {
            m_context.cancelNotification(kFreeSpinNotification);
        }
        // A server time below 1 counts as not known, and the device's UTC time stands in. The
        // reminder is set `kFreeSpinReminderSeconds` after whichever was used.
        const int64_t server = ServerNow();
        const platform::DateTime now =
            server >= 1 ? platform::DateTime::FromUnixSeconds(server) : m_player.LocalTimeNow().UtcDateTimeNow();
        m_context.addNotification(kFreeSpinNotification, Localize("Notification_Lottery_freespin_title", "LuckyDraw"),
                                  Localize("Notification_Lottery_freespin_desc", "Free"),
                                  now.AddSeconds(static_cast<double>(kFreeSpinReminderSeconds)));
    } catch (const std::exception& e) {
        log::Warning("[LuckyDraw] the free spin reminder was not scheduled: {}", e.what());
    }
}

// `done` gets -1 without a server layer and after a transport error, otherwise the reply's own
// code, also when the state did not take the reply.
void LuckyDrawController::RequestData(std::function<void(int32_t code)> done) {
    if (m_context.server == nullptr) {
        if (done) {
            done(-1);
        }
        return;
    }
    m_context.server->GetLotteryData(
        [this, done](const ::pb::GetLotteryDataReply& reply) {
            // A fresh record is the moment at which a draw left journalled after a failure gets
            // its next try.
            if (m_state.ApplyDataReply(reply)) {
                luckyDrawStatusAction.Invoke();
                SendJournalled();
            }
            if (done) {
                done(reply.commonreply().code());
            }
        },
        [done](std::string_view error) {
            log::Info("GetLotteryDataRequest  error :{}", error);
            if (done) {
                done(-1);
            }
        });
}

// In the callback `nullopt` means that the request failed or was refused, while an empty vector is
// a good reply with nobody on the list, so a screen can tell the two apart.
void LuckyDrawController::RequestLuckyGuys(int32_t lotteryType,
                                           std::function<void(std::optional<std::vector<::pb::PackRankData>>)> done) {
    if (m_context.server == nullptr) {
        return;
    }
    m_context.server->GetLuckyGuys(
        lotteryType,
        [done](const ::pb::LotteryLuckyGuysReply& reply) {
            if (reply.commonreply().code() != 0) {
                if (done) {
                    done(std::nullopt);
                }
                return;
            }
            if (done) {
                done(std::vector<::pb::PackRankData>(reply.rankdata().begin(), reply.rankdata().end()));
            }
        },
        [done](std::string_view error) {
            log::Info("GetLotteryLuckyGuysRequest  error :{}", error);
            if (done) {
                done(std::nullopt);
            }
        });
}

} // namespace orvel::liveops::lucky_draw
