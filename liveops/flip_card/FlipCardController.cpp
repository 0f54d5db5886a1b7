/*
 * Runs the flip-card event for one player: it takes the activity entry, finds the matching
 * settings, offers and reward lists, and answers when the event is open, what to show and what a
 * won level pays. InitData comes first and works once; it prepares the save section and tables,
 * resets the run when due, then looks at red dot, end event and invitation. Progress lives in the
 * player's save, while the controller keeps pointers to configuration rows. Without an entry or a
 * usable settings row the windows stay shut. Panels open through Show, and events leave through
 * Post.
 */
#include "liveops/flip_card/FlipCardController.h"

#include "analytics/records/EventGates.h"
#include "liveops/activity/EventTokens.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/ActivityCommon.h"
#include "schema/config/ActivityTables.h"
#include "schema/config/ItemTables.h"
#include "schema/player/FlipCardRecord.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/reddot/NotificationManager.h"

#include "PBKxTask.pb.h"

#include <algorithm>

namespace orvel::liveops::flip_card {

namespace log = platform::log;
namespace table = schema::config;
namespace record = schema::player;

namespace {

// The red-dot node of activity 30; it lives for the process, as the red-dot registry requires.
ui::RedDotSystem::NotificationModule& RedDot() {
    // Built at the first call and shared by the controllers that follow one another at each load;
    // the constructor calls this so that the node exists early.
    static ui::RedDotSystem::NotificationModule module(ui::Activity_ID{FlipCardController::kActivityId});
    return module;
}

} // namespace

// Picks the skin to open for a panel class. The configured name wins when the table lists it for
// this class and its asset is present; otherwise the first present skin is taken. With skins A, B
// and C where A has no asset, a configured C gives C and an unknown name gives B. The result is
// empty when no skin is present, and without a hasAsset callback they all count as present.
std::string ResolveFlipCardPanel(FlipCardPanel panel, std::string_view configured,
                                 const std::function<bool(std::string_view)>& hasAsset) {
    // The enum value is the index, so the order of the class names has to follow the order of the
    // enum.
    const std::string_view panelClass = kFlipCardPanelClasses[static_cast<int>(panel)];
    const auto present = [&](std::string_view name) { return !hasAsset || hasAsset(name); };
    std::string fallback;
    for (const ui::PanelNameEntry& entry : ui::PanelNameTable::Entries()) {
        if (entry.className != panelClass) {
            continue;
        }
        if (entry.uiName == configured && present(entry.uiName)) {
            return std::string(configured);
        }
        // The search goes on after a fallback is found, because the configured name may stand
        // further down the table.
        if (fallback.empty() && present(entry.uiName)) {
            fallback = std::string(entry.uiName);
        }
    }
    log::Warning("[FlipCard] panel name '{}' is no present skin of {}; opening '{}'", configured, panelClass,
                 fallback);
    return fallback;
}

FlipCardController::FlipCardController(FlipCardContext context) : m_context(std::move(context)) {
    (void)RedDot();
}

FlipCardController::~FlipCardController() {
    // The listener's callback holds a pointer to this controller, so it must not outlive it.
    m_levelListener.Reset();
}

FlipCardController* FlipCardController::Of(player::PlayerData& player) {
    return player.Controllers().Get<FlipCardController>(player::FeatureSlot::FlipCardCtrl);
}

// ===== the entry =====

void FlipCardController::InitData(const ::pb::ActivityEntry& data) {
    // A second entry is ignored: subscribing, resetting and the first checks happen once per
    // controller.
    if (init) {
        return;
    }
    actData = data;
    init = true;
    player::PlayerData& player = m_context.activity.player;
    cfg::PBKxPlayer* save = player.Data();
    if (save != nullptr && record::InitFlipCardData(*save)) {
        player.SaveAndUpload();
    }
    // The settings come before the version check, which needs the start numbers and the token id.
    // The end event comes after it, so it reports the current run and not one that was just
    // replaced.
    PreHandleActivityConfig();
    CheckVersionDataUpdate();
    RefreshActivityRedDot();
    TrySendFlipCardEndEvent();
    // Called once by hand, because the subscription below reports later level changes only.
    PlayerDataOnLevelChanged();
    RefreshActivityRedDot();
    m_levelListener = player.OnLevelChanged.Subscribe([this] { PlayerDataOnLevelChanged(); });
    UpdateFlipCardEntry.Invoke();
}

void FlipCardController::PreHandleActivityConfig() {
    shell::ConfigManager& configs = m_context.activity.configs;
    if (const auto* gates = configs.Get<cfg::PBEventOverallConfig>()) {
        activityOverAllConfig = table::FindGate(*gates, actData->aid());
    }
    if (const auto* overall = configs.Get<cfg::FlipCardOverall>()) {
        const cfg::FlipCardOverallItem* row = table::FlipCardConfigFor(*overall, actData->version());
        // An unusable row is treated like a missing one. The rest of the class tests this pointer
        // and needs no check of single fields.
        activityGlobalConfig = row != nullptr && table::IsFlipCardConfigUsable(*row) ? row : nullptr;
    }
    if (activityGlobalConfig == nullptr) {
        log::Warning("[FlipCard] no usable settings row for version {}: the event stays closed", actData->version());
    }
    // The sum of the point weights: 50, 30 and 20 give 100. It starts from 0, so it stays 0
    // without settings.
    scoreWeightValue = 0;
    if (activityGlobalConfig != nullptr) {
        for (const int32_t weight : activityGlobalConfig->pointchance()) {
            scoreWeightValue += weight;
        }
    }
    flipExchangeItems.clear();
    if (const auto* exchange = configs.Get<cfg::FlipCardPointChange>()) {
        flipExchangeItems = table::FlipCardOffers(*exchange, actData->version());
        // Highest exchange id first: 1, 3, 2 becomes 3, 2, 1. Offers with equal ids keep their
        // table order.
        std::stable_sort(flipExchangeItems.begin(), flipExchangeItems.end(), [](const auto* a, const auto* b) {
            return a->exchangegoodsid() > b->exchangegoodsid();
        });
    }
    flipRewardItems.clear();
    if (const auto* rewards = configs.Get<cfg::FlipCardRewardConfig>()) {
        for (const cfg::FlipCardRewardConfigItem& item : rewards->items()) {
            // Table order is kept within a floor type. The save stores a treasure as its position
            // in this list, so sorting or filtering here would make saved choices point to other
            // treasures.
            flipRewardItems[item.floortype()].push_back(&item);
        }
    }
}

platform::DateTime FlipCardController::ResetNow() const {
    const player::PlayerData& player = m_context.activity.player;
    // The server clock is used when it has a value of at least 1, otherwise the player's UTC
    // clock. The daily checks and the run reset share this choice.
    return player.SeverTimeNow() < 1 ? player.UtcNow() : record::AsUtc(player.ServerDateTimeNow());
}

void FlipCardController::CheckVersionDataUpdate() {
    player::PlayerData& player = m_context.activity.player;
    cfg::PBKxPlayer* save = player.Data();
    // The reset is the last condition, so it is tried only with a save and settings at hand. When
    // it reports no new run, tokens, gate and save stay untouched.
    if (save == nullptr || activityGlobalConfig == nullptr ||
        !record::ResetFlipCardRun(*save, actData->stime(), activityGlobalConfig->pointstartnum(), ResetNow())) {
        return;
    }
    log::Info("[FlipCard] version {}: a new run from {}", actData->version(), actData->stime());
    // Tokens left from the previous run are taken away before the start tokens are granted. With
    // 17 held and a start number of 5, the 17 go first and do not add to the 5.
    const int32_t token = activityGlobalConfig->token();
    const int32_t held = player.GetProp(token);
    if (held > 0) {
        player::Grants(player).MinusProp(token, held, player::EItemReason::FlipCard);
    }
    if (activityGlobalConfig->tokenstartnum() > 0) {
        (void)activity::GrantEventTokens(m_context.activity, token, activityGlobalConfig->tokenstartnum(),
                                         player::EItemReason::FlipCard, "[FlipCard] the new run's");
    }
    if (m_context.prefs != nullptr) {
        m_context.prefs->SetString(EndGateKey(), "");
        m_context.prefs->Save();
    }
    // Stores the reset and the token changes together, before the start event is posted.
    player.SaveAndUpload();
    Post(analytics::EFlipCardReason::FlipCardStart, {actData->version()});
}

void FlipCardController::TrySendFlipCardEndEvent() {
    const cfg::PBKxPlayer* save = m_context.activity.player.Data();
    // The conditions come before the gate, so a call outside the closing window does not use up
    // the one post it allows.
    if (!actData || m_context.prefs == nullptr || !IsInActivityRewardProtectTime() || save == nullptr ||
        !save->has_flipdata() || activityGlobalConfig == nullptr) {
        return;
    }
    const auto& flip = save->flipdata();
    if (analytics::TakeTextGate(*m_context.prefs, EndGateKey(), "FlipCardEnd")) {
        Post(analytics::EFlipCardReason::FlipCardEnd, {actData->version(), flip.flipcardfloor(), Tokens(), flip.scores()});
    }
}

std::string FlipCardController::EndGateKey() const {
    // The key holds the user id but no version, so the runs of one player share the gate;
    // CheckVersionDataUpdate writes it again when a new run begins.
    return "EventPost_FlipCardEnd_" + m_context.activity.player.UserId();
}

void FlipCardController::PlayerDataOnLevelChanged() {
    // Reacts to the change from not valid to valid. If level changes find the event invalid,
    // valid, valid, the invitation is checked once, at the second. The flag is updated in each
    // case, so a later reopening counts again.
    const bool valid = IsActivityValid();
    if (!flipCardShow && valid) {
        CheckPopActivityEntryPanel();
    }
    flipCardShow = valid;
}

// ===== windows and gate =====

bool FlipCardController::IsActivityPreShow() const {
    // The three windows follow one another without overlap. For a start of 1000, an end of 5000, a
    // preview of 100 and a protection of 500, the preview lasts until before 1100, play runs from
    // 1100 until before 4500, and the closing window from 4500 until before 5000.
    return actData && activityGlobalConfig != nullptr && actData->stime() < Now() &&
           Now() < actData->stime() + kPreviewSeconds;
}

bool FlipCardController::IsActivityProcessing() const {
    return actData && activityGlobalConfig != nullptr && actData->stime() + kPreviewSeconds <= Now() &&
           Now() < actData->etime() - kRewardProtectSeconds;
}

bool FlipCardController::IsInActivityRewardProtectTime() const {
    return actData && activityGlobalConfig != nullptr && actData->etime() - kRewardProtectSeconds <= Now() &&
           Now() < actData->etime();
}

// A missing gate row counts as locked, even before level and task are looked at.
bool FlipCardController::IsUnLockActivity() const {
    return activityGlobalConfig != nullptr && activityOverAllConfig != nullptr && IsLevelUnLock() && IsTaskUnLock();
}

bool FlipCardController::IsLevelUnLock() const {
    const cfg::PBKxPlayer* save = m_context.activity.player.Data();
    // Without a save the level counts as 0.
    return table::IsEventLevelUnlocked(activityOverAllConfig, save != nullptr ? save->level() : 0);
}

bool FlipCardController::IsTaskUnLock() const {
    const activity::IActivityScreens& screens = m_context.activity.Screens();
    return table::IsEventTaskUnlocked(activityOverAllConfig,
                                      [&screens](int32_t task) { return screens.IsTaskComplete(task); });
}

bool FlipCardController::IsShowActivityEntry() const {
    const cfg::PBKxPlayer* save = m_context.activity.player.Data();
    // The bar here is the preview level, not the full gate: a player who passes it but is still
    // locked sees the entry and gets the preview panel on opening it.
    if (!actData || activityGlobalConfig == nullptr || save == nullptr ||
        save->level() < activityGlobalConfig->previewunlocklevel()) {
        return false;
    }
    // In the closing window the entry stays only while the points can still buy something.
    return IsActivityPreShow() || IsActivityProcessing() || (IsInActivityRewardProtectTime() && CanExchangeAnyReward());
}

bool FlipCardController::IsWellDoneShowEntry() const {
    const cfg::PBKxPlayer* save = m_context.activity.player.Data();
    // Leaves out the closing window, unlike the main screen's entry.
    return actData && activityGlobalConfig != nullptr && save != nullptr &&
           save->level() >= activityGlobalConfig->previewunlocklevel() &&
           (IsActivityPreShow() || IsActivityProcessing());
}

bool FlipCardController::CanExchangeAnyReward() const {
    const cfg::PBKxPlayer* save = m_context.activity.player.Data();
    if (!actData || activityGlobalConfig == nullptr || save == nullptr || !save->has_flipdata()) {
        return false;
    }
    // An offer counts when it is both affordable and not used up. With 120 points, a used-up offer
    // at 100 and an open one at 150 give false.
    return std::any_of(flipExchangeItems.begin(), flipExchangeItems.end(), [save](const auto* offer) {
        return save->flipdata().scores() >= offer->costpoint() &&
               table::FlipExchangesLeft(*offer, record::FlipExchangesMade(*save, offer->exchangegoodsid())) > 0;
    });
}

record::FlipExchangeResult FlipCardController::Exchange(player::PlayerData& player,
                                                        const cfg::FlipCardPointChangeItem& offer) {
    // Changes the save in memory without storing it. Anything but Done returns here, before an
    // item is granted.
    const record::FlipExchangeResult result = record::FlipExchange(*player.Data(), offer);
    if (result != record::FlipExchangeResult::Done) {
        return result;
    }
    platform::log::Info("[FlipCard] exchanged {} for item {} x{}", offer.exchangegoodsid(), offer.itemid(),
                        offer.itemnum());
    // The grant's save writes the points too.
    if (ui::GameLogic::HasFlow(typeid(ui::ClaimReward))) {
        (void)ui::GameLogic::GetFlow<ui::ClaimReward>().Execute({offer.itemid()}, {offer.itemnum()},
                                                                player::EItemReason::FlipCard, "UI_YouGot");
    } else {
        player::Grants(player).AddItem(offer.itemid(), offer.itemnum(), player::EItemReason::FlipCard);
    }
    return result;
}

platform::TimeSpan FlipCardController::GetSurplusTime() const {
    if (!actData) {
        return platform::TimeSpan::Zero();
    }
    // Counts to the end of the current window: at 1040, with a start of 1000 and a preview of 100,
    // 60 seconds remain.
    if (IsActivityPreShow()) {
        return platform::TimeSpan::FromSeconds(static_cast<double>(actData->stime() + kPreviewSeconds - Now()));
    }
    if (IsActivityProcessing()) {
        return platform::TimeSpan::FromSeconds(static_cast<double>(actData->etime() - kRewardProtectSeconds - Now()));
    }
    // Reached in the closing window too, and before or after the event. Listeners are told to
    // refresh the entry; they must not ask for the surplus time from there, as that would invoke
    // them again.
    UpdateFlipCardEntry.Invoke();
    return platform::TimeSpan::Zero();
}

// ===== opening =====

std::string FlipCardController::PanelName(FlipCardPanel panel) const {
    // The slot indexes the settings' prefab list, so that list has to follow the enum's order. A
    // list too short for the panel gives an empty name, which Show takes as nothing to open.
    const int slot = static_cast<int>(panel);
    if (activityGlobalConfig == nullptr || activityGlobalConfig->prefab_size() <= slot) {
        return {};
    }
    return ResolveFlipCardPanel(panel, activityGlobalConfig->prefab(slot), m_context.hasAsset);
}

void FlipCardController::Show(FlipCardPanel panel, std::any param, bool push) {
    const std::string name = PanelName(panel);
    // Skin and callback are both needed; a missing one is logged and the request dropped, without
    // an error to the caller.
    if (name.empty() || !m_context.show) {
        log::Info("[FlipCard] panel {} not opened: no skin or no screens", static_cast<int>(panel));
        return;
    }
    m_context.show(name, std::move(param), push);
}

// Returns true when it has dealt with the opening, so OpenActivity goes no further. Being locked
// counts at any time, the preview window only for an unlocked player. Without settings the event
// is locked as well, and Show then finds no name.
bool FlipCardController::OpenActivityPreShow() {
    const bool locked = !IsUnLockActivity();
    if (!locked && !IsActivityPreShow()) {
        return false;
    }
    Show(FlipCardPanel::PreShow,
         FlipCardPreShowParam{.tipsKey = "UI_treasurehunt_preview", .lockStatus = locked, .type = 1}, false);
    return true;
}

void FlipCardController::OpenActivity() {
    if (OpenActivityPreShow()) {
        return;
    }
    if (activityGlobalConfig == nullptr) {
        return;
    }
    Show(FlipCardPanel::Board, {}, true);
    // The red dot is dismissed only on the way to the board; a preview leaves it as it was.
    TryDisappearRedDot();
}

void FlipCardController::OpenInfo() {
    if (activityGlobalConfig != nullptr) {
        Show(FlipCardPanel::Info, {}, true);
    }
}

// ===== red dot and the daily invitation =====

void FlipCardController::RefreshActivityRedDot() {
    cfg::PBKxPlayer* save = m_context.activity.player.Data();
    // Without a flip section there is nothing to remind of, so a dot left from earlier is switched
    // off.
    if (save == nullptr || !save->has_flipdata()) {
        RedDot().SetCommonReminder(false);
        return;
    }
    // Both conditions passed on include the unlock, so a locked player has neither the running nor
    // the closing reminder.
    const bool unlocked = IsUnLockActivity();
    RedDot().SetCommonReminder(
        record::RefreshFlipRedDot(*save, IsActivityProcessing() && unlocked, unlocked && IsInActivityRewardProtectTime()));
}

void FlipCardController::TryDisappearRedDot() {
    cfg::PBKxPlayer* save = m_context.activity.player.Data();
    if (save != nullptr && save->has_flipdata()) {
        // The dismissal goes into the save first and the dot is then worked out again, so the node
        // always follows the record.
        record::DismissFlipRedDot(*save);
    }
    RefreshActivityRedDot();
}

bool FlipCardController::RedDotShown() const {
    return RedDot().CommonReminder();
}

void FlipCardController::CheckPopActivityEntryPanel() {
    player::PlayerData& player = m_context.activity.player;
    cfg::PBKxPlayer* save = player.Data();
    // Asks for the date with the same clock that marks the invitation below; two clocks could
    // disagree about the day and show it twice or not at all.
    if (save == nullptr || !save->has_flipdata() || !record::IsFlipCardEntryDue(*save, ResetNow()) ||
        !IsActivityValid()) {
        return;
    }
    // The queue outlives this controller (the game makes a new one at each load): the pop-up opens through
    // the one of the moment.
    player::PlayerData* owner = &player;
    m_context.activity.Screens().RegisterView(ui::ViewSourceType::FlipCard, ui::ViewType::ActivityOpen, [owner] {
        if (FlipCardController* flip = Of(*owner)) {
            flip->Show(FlipCardPanel::PreShow,
                       FlipCardPreShowParam{.tipsKey = "UI_treasurehunt_desc", .lockStatus = false, .type = 2}, true);
        }
    });
    // Marked when it is queued, not when the panel opens, so another check on the same day does
    // not queue it again.
    record::MarkFlipCardEntryShown(*save, ResetNow());
    player.Save(false);
}

// ===== tokens, suit, bundles =====

int32_t FlipCardController::AddActivityScoresByLevel(int32_t levelMode) {
    if (!IsActivityValid() || activityGlobalConfig == nullptr) {
        return 0;
    }
    player::PlayerData& player = m_context.activity.player;
    // A given pointsDoubled callback decides alone; the player's limited item is looked at only
    // without one.
    const bool doubled =
        m_context.pointsDoubled ? m_context.pointsDoubled() : player.HaveCurItemLimit(kDoublePointsItem) != nullptr;
    const int32_t tokens = table::LevelModeAmount(activityGlobalConfig->tokennum(), levelMode, doubled);
    // An amount of 0 skips the grant. A failed grant returns 0, so the caller never shows tokens
    // that the player did not get.
    if (tokens > 0 && !activity::GrantEventTokens(m_context.activity, activityGlobalConfig->token(), tokens,
                                                  player::EItemReason::FlipCard, "[FlipCard] a won level's")) {
        return 0;
    }
    return tokens;
}

int32_t FlipCardController::Tokens() const {
    return activityGlobalConfig != nullptr ? m_context.activity.player.GetProp(activityGlobalConfig->token()) : 0;
}

int32_t FlipCardController::Scores() const {
    const cfg::PBKxPlayer* save = m_context.activity.player.Data();
    // A save without a flip section reads as 0 points, since protobuf returns a default message
    // for an unset one.
    return save != nullptr ? save->flipdata().scores() : 0;
}

bool FlipCardController::IsInCurrentSuit(int32_t itemId) const {
    shell::ConfigManager& configs = m_context.activity.configs;
    const cfg::PBItem* item = configs.GetItem(itemId);
    const auto offered = [this](int32_t id) {
        return std::any_of(flipExchangeItems.begin(), flipExchangeItems.end(),
                           [id](const auto* offer) { return offer->itemid() == id; });
    };
    // A suit is judged by its parts. If suit 500 consists of 501 and 502 and an offer gives 502,
    // the answer is true for 500 and 502 and false for 501.
    if (item != nullptr && table::IsSuit(*item)) {
        const auto* suits = configs.Get<cfg::PBKxMakeUpSuits>();
        if (suits == nullptr) {
            return false;
        }
        for (const cfg::PBKxMakeUpSuit& suit : suits->suits()) {
            if (suit.id() == itemId) {
                return std::any_of(suit.items().begin(), suit.items().end(), offered);
            }
        }
        return false;
    }
    return offered(itemId);
}

// The pointers lead into the configuration table, so the result should be used at once and not
// kept across a reload of it.
std::vector<const cfg::LimitGiftBundle*> FlipCardController::GetCurrentSeasonGiftBundles() const {
    std::vector<const cfg::LimitGiftBundle*> bundles;
    const auto* rows = m_context.activity.configs.Get<cfg::FlipCardLimitGiftBundle>();
    if (rows == nullptr || !actData) {
        return bundles;
    }
    for (const cfg::LimitGiftBundle& bundle : rows->gift_bundles()) {
        if (bundle.version_id() == actData->version()) {
            bundles.push_back(&bundle);
        }
    }
    return bundles;
}

int FlipCardController::GetCurrentAvailableGiftBundleCount() const {
    const cfg::PBKxPlayer* save = m_context.activity.player.Data();
    const auto bundles = GetCurrentSeasonGiftBundles();
    // Counts bundles without a purchase record: of four with one recorded, three remain. Without a
    // save they all count.
    return static_cast<int>(std::count_if(bundles.begin(), bundles.end(), [save](const auto* bundle) {
        return save == nullptr || !save->gift_bundle_record().flipcard_records().contains(bundle->id());
    }));
}

// ===== the run's tables =====

const std::vector<const cfg::FlipCardRewardConfigItem*>& FlipCardController::RewardItems(int32_t floorType) const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call. Any floor type other than rare reads the normal list.
    static const std::vector<const cfg::FlipCardRewardConfigItem*> kNone;
    const auto it = flipRewardItems.find(floorType == table::kFlipFloorRare ? table::kFlipFloorRare
                                                                            : table::kFlipFloorNormal);
    return it != flipRewardItems.end() ? it->second : kNone;
}

int32_t FlipCardController::CurrentFloorType() const {
    const cfg::PBKxPlayer* save = m_context.activity.player.Data();
    // Without a save the floor counts as 1, and without settings the type is normal.
    const int32_t floor = save != nullptr ? save->flipdata().flipcardfloor() : 1;
    return activityGlobalConfig != nullptr && table::IsRareFloor(*activityGlobalConfig, floor) ? table::kFlipFloorRare
                                                                                               : table::kFlipFloorNormal;
}

void FlipCardController::Post(analytics::EFlipCardReason reason, std::vector<int32_t> values) const {
    // A callback in the context replaces the analytics call entirely; an event is never sent both
    // ways.
    if (m_context.post) {
        m_context.post(reason, std::move(values));
        return;
    }
    analytics::LiveOpsEvents::PostFlipCard(reason, values);
}

} // namespace orvel::liveops::flip_card
