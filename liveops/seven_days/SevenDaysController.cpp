/*
 * Runs the seven-day login on the player's save: it counts login days, decides which rewards can
 * be taken, pays them and queues the claim panel. LoginPopSevenDays is the way in from the main
 * screen; it counts the day first and then queues the panel, so a reward unlocked by that login is
 * already seen. ClaimDay marks the day and grants its items in memory before one shared save. The
 * rules on the claim bits live in the schema helpers, and the red dot is refreshed from
 * GetUnTakenNum after each change.
 */
#include "liveops/seven_days/SevenDaysController.h"

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/SevenDayTables.h"
#include "schema/player/ClaimBitRecords.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/reddot/NotificationManager.h"

#include <algorithm>

namespace orvel::liveops::seven_days {

namespace log = platform::log;

namespace {

// The event's red dot; it lives for the process, as the red-dot registry requires.
ui::RedDotSystem::NotificationModule& RedDot() {
    static ui::RedDotSystem::NotificationModule module(ui::Activity_ID{SevenDaysController::kActivityId});
    return module;
}

} // namespace

// The call to RedDot() is made for its effect: it builds the static module now rather than at the
// first reminder.
SevenDaysController::SevenDaysController(player::PlayerData& player, SevenDaysContext context)
    : m_player(player), m_context(std::move(context)) {
    (void)RedDot();
}

void SevenDaysController::Install(player::FeatureFactories& factories, SevenDaysContext context) {
    // The context is captured by value, so the factory can be used long after Install returns; the
    // config manager inside it is still a reference and must outlive the controllers.
    factories.Set(player::FeatureSlot::SevenDaysController, [context](player::PlayerData& player) {
        return std::make_unique<SevenDaysController>(player, context);
    });
}

SevenDaysController* SevenDaysController::Of(player::PlayerData& player) {
    return player.Controllers().Get<SevenDaysController>(player::FeatureSlot::SevenDaysController);
}

const std::vector<const cfg::PBsevenDayConfig*>& SevenDaysController::Season() const {
    const cfg::PBKxPlayer* record = m_player.Data();
    // Without a loaded record season 0 is asked for.
    return m_player.SevenDayConfigs(record != nullptr ? record->dailyrewardseason() : 0);
}

std::vector<int32_t> SevenDaysController::Days() const {
    std::vector<int32_t> days;
    for (const cfg::PBsevenDayConfig* row : Season()) {
        days.push_back(schema::config::SevenDayNumber(*row));
    }
    return days;
}

// A missing gate row closes the event, and task 0 leaves it open to everyone. A real task needs
// the taskComplete callback, so without one the event stays closed.
bool SevenDaysController::IsConditionMet() const {
    const auto* gates = m_context.configs.Get<cfg::PBEventOverallConfig>();
    const cfg::PBEventOverallConfigItem* gate =
        gates != nullptr ? schema::config::FindGate(*gates, kActivityId) : nullptr;
    if (gate == nullptr) {
        return false;
    }
    return gate->task() == 0 || (m_context.taskComplete && m_context.taskComplete(gate->task()));
}

bool SevenDaysController::CanTakenReward(const cfg::PBsevenDayConfig& config) const {
    const cfg::PBKxPlayer* record = m_player.Data();
    return record != nullptr && schema::player::CanTakeSevenDayReward(*record, schema::config::SevenDayNumber(config));
}

int SevenDaysController::GetUnTakenNum() const {
    const cfg::PBKxPlayer* record = m_player.Data();
    if (record == nullptr) {
        return 0;
    }
    const std::vector<int32_t> days = Days();
    return schema::player::CountUntakenSevenDays(*record, days);
}

// The gate, a non-empty season and an unclaimed day are all required. The test for an empty season
// also keeps a missing table from showing an entry.
bool SevenDaysController::IsActivityOpem() const {
    const cfg::PBKxPlayer* record = m_player.Data();
    if (record == nullptr || !IsConditionMet() || Season().empty()) {
        return false;
    }
    const std::vector<int32_t> days = Days();
    return schema::player::HasUnclaimedSevenDay(*record, days);
}

void SevenDaysController::TakeReward(const cfg::PBsevenDayConfig& config) {
    if (cfg::PBKxPlayer* record = m_player.Data()) {
        schema::player::TakeSevenDayReward(*record, schema::config::SevenDayNumber(config));
    }
    // Runs after the record has been marked, so the reminder no longer counts this day.
    RedDot().SetRewardReminder(GetUnTakenNum());
}

std::optional<std::vector<std::pair<int32_t, int32_t>>>
SevenDaysController::ClaimDay(const cfg::PBsevenDayConfig& config) {
    // Tested before anything changes, so a second tap on a claimed day returns nothing and pays
    // nothing.
    if (!CanTakenReward(config)) {
        return std::nullopt;
    }
    TakeReward(config);
    std::vector<std::pair<int32_t, int32_t>> rewards;
    std::vector<int32_t> changed;
    for (int i = 0; i < config.item_id_size(); ++i) {
        // A missing, zero or negative amount counts as 1. With ids 101, 102, 103 and amounts 5, 0
        // the grants are 5, 1 and 1.
        const int32_t count = i < config.item_num_size() && config.item_num(i) > 0 ? config.item_num(i) : 1;
        rewards.emplace_back(config.item_id(i), count);
        // Only items whose grant reported success get a change event later; the pop-up and the
        // returned list hold every item of the row.
        if (player::Grants(m_player).AddItemNoSave(config.item_id(i), count, player::EItemReason::DaiilReward)) {
            changed.push_back(config.item_id(i));
        }
    }
    // The day's mark and its items in one save: a stop at any point leaves both or neither.
    m_player.SaveAndUpload();
    // The events wait until after the save, so listeners find all items of the row granted and not
    // just the first ones.
    for (const int32_t id : changed) {
        m_player.FireItemChangeEvent(id);
    }
    if (m_player.Services().presentation != nullptr) {
        m_player.Services().presentation->OpenCommonReward(rewards);
    }
    log::Info("[SevenDays] day {} claimed ({} items)", schema::config::SevenDayNumber(config), rewards.size());
    return rewards;
}

void SevenDaysController::LoginPopSevenDays() {
    if (!IsConditionMet()) {
        return;
    }
    cfg::PBKxPlayer* record = m_player.Data();
    // The checks come first because CountSevenDayLogin writes to the record: with no season in the
    // tables, no login day is used up.
    const bool counted = record != nullptr && !Season().empty() &&
                         schema::player::CountSevenDayLogin(*record, m_player.LocalTimeNow().UtcDateTimeNow());
    if (counted) {
        log::Info("[SevenDays] login day {} counted", record->sevendaysdata().loginday());
    }
    // Kept as a call of its own, since folding it into the condition below would skip the panel on
    // exactly the days that were counted.
    const bool queued = QueuePanel();
    // The counted day and the queued panel share one save.
    if (counted || queued) {
        m_player.SaveAndUpload();
    }
    RedDot().SetRewardReminder(GetUnTakenNum());
}

// Queues the panel without counting a login day or touching the red dot.
void SevenDaysController::PopView() {
    if (QueuePanel()) {
        m_player.SaveAndUpload();
    }
}

bool SevenDaysController::QueuePanel() {
    if (popFlag || GetUnTakenNum() < 1) {
        return false;
    }
    // Set even when there are no screens to queue on, so the method returns true once and then
    // false until Init clears the flag.
    popFlag = true;
    if (m_context.screens != nullptr) {
        // The local copy lets the callback capture the pointer instead of this, so a queued view
        // does not depend on the controller still being alive.
        activity::IActivityScreens* screens = m_context.screens;
        (void)screens->RegisterView(ui::ViewSourceType::SevenDaysSign, ui::ViewType::SystemCommon,
                                    [screens] { screens->Push(kPanelClass); });
    }
    return true;
}

// Looks through the items of every day in the season, not only those of the last one.
bool SevenDaysController::IsInCurrentSuit(int32_t itemId) const {
    for (const cfg::PBsevenDayConfig* row : Season()) {
        if (std::find(row->item_id().begin(), row->item_id().end(), itemId) != row->item_id().end()) {
            return true;
        }
    }
    return false;
}

} // namespace orvel::liveops::seven_days
