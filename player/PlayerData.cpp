/*
 * Keeps the player's state between the store's record and the rest of the game. Load takes the
 * record and copies the diamonds, stars, lives and item counts into members;
 * InitAfterLoadPlayerData then makes the controllers that need a loaded record. From there on the
 * members are the current counts, and WriteSave copies them back into the record just before the
 * store writes it. HoldSaves wraps a block so that its saves become one write and its events wait
 * for it, with a snapshot to return to on failure. Accessors that read the record answer with a
 * default before the first Load.
 */
#include "player/PlayerData.h"

#include "platform/core/Clock.h"
#include "platform/core/KillPoint.h"
#include "platform/core/Log.h"
#include "schema/player/PackedValues.h"
#include "schema/player/PurchaseRecords.h"
#include "schema/player/RecordSetup.h"
#include "schema/player/SaveTime.h"
#include "schema/protocol/SessionRules.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/LevelDataProvider.h"

#include "AdRewardConfig.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBKxTask.pb.h"

#include <algorithm>
#include <utility>

namespace orvel::player {

namespace {

namespace log = platform::log;
using platform::DateTime;

constexpr std::string_view kDefaultUserName = "Player";

} // namespace

// ===== construction =====

PlayerData::PlayerData(PlayerDataContext context)
    : m_context(std::move(context)), m_services(m_context.services.WithDefaults()),
      m_countryLookup(m_context.http, m_context.geoLookupUrl), m_controllers(std::move(m_context.factories)) {
    // The fallback captures the clock's address and not `this`; the clock outlives the object, so
    // the function stays valid wherever it is copied, the game clock included.
    if (!m_context.realtime) {
        const platform::Clock* clock = &m_context.clock;
        m_context.realtime = [clock] { return clock->RealSeconds(); };
    }
    // The game clock comes first: no controller of the first stage is handed the state before it exists.
    m_localTimeNow = std::make_unique<shell::TimeManager>(m_context.prefs, m_context.clock, m_context.realtime);
    m_controllers.CreateStage(false, *this);
    m_countryLookup.Start();
    // The A/B tests are kept in this save and expire on this game clock.
    shell::ABFeatureManager& abTests = m_context.configs.GetABFeatureManager();
    // The manager now holds pointers into this object, which the destructor has to take back.
    abTests.SetPlayerStore(&m_abTestView);
    abTests.SetGameClock(m_localTimeNow.get());
}

PlayerData::~PlayerData() {
    shell::ABFeatureManager& abTests = m_context.configs.GetABFeatureManager();
    // Another PlayerData may have installed its own view in the meantime. Clearing without this
    // check would cut the newer state off from its tests and its game clock.
    if (abTests.PlayerStore() == &m_abTestView) {
        abTests.SetPlayerStore(nullptr);
        abTests.SetGameClock(nullptr);
    }
}

// ===== lifecycle =====

void PlayerData::Load() {
    // A record still owned here survives one more Load, because pointers into it may still be
    // held. With no stored record, the first Load makes it, the second moves it to the retired
    // list and the third frees it.
    m_retiredRecords.clear();
    if (m_ownedRecord) {
        m_retiredRecords.push_back(std::move(m_ownedRecord));
    }
    m_data = m_context.store.GetPlayerData();
    if (m_data == nullptr) {
        // The store has no record yet, so the state works on its own default one until the first
        // save; WriteSave then changes over to the stored instance.
        m_ownedRecord = std::make_unique<cfg::PBKxPlayer>(m_context.store.CreateDefaultPlayerData());
        m_data = m_ownedRecord.get();
    }

    std::vector<int32_t> placements;
    if (const auto* ads = m_context.configs.Get<cfg::ADRewardConfig>()) {
        for (const auto& [placement, row] : ads->configs()) {
            placements.push_back(placement);
        }
        // A protobuf map has no fixed iteration order; sorting gives the record's completion the
        // same placement order on every run.
        std::sort(placements.begin(), placements.end());
    }
    // Asked before the record is completed, so it tells what the save itself held.
    const bool hadPinata = m_data->has_pinatadata();
    schema::player::CompleteLoadedRecord(*m_data, ServerDateTimeNow(), placements);
    if (!hadPinata) {
        m_data->mutable_pinatadata()->mutable_start_time();
    }

    // From here the members hold the current counts. The record's own count fields lag behind
    // until the next WriteSave, so code that needs a current count must not read them from the
    // record.
    m_diamond = m_data->diamond();
    m_star = m_data->star();
    m_life = m_data->life();
    // Load runs again on each entry; without the clear, items of the previous record would stay
    // and be saved into this one.
    m_props.clear();
    for (const auto& [id, count] : m_data->props()) {
        m_props[id] = count;
    }

    SetupInitMakeUpData();
    UpdateRecoverTime(EItemReason::Offline);
    m_services.managers->InitRateRule(*this);
    m_services.managers->InitAdRewardManager(*this);
    if (m_data->has_testcollection()) {
        m_context.configs.GetABFeatureManager().SetABFeatures(m_data->testcollection());
    }
    if (!m_data->user_id().empty()) {
        m_services.sdk->SendLogin(m_data->user_id());
    }
}

// Runs after Load, since the steps work on the loaded record. It makes the controllers in two
// ranges, fills in the defaults, and calls Init on the controllers only when all of both ranges
// exist, so that one may look up another.
void PlayerData::InitAfterLoadPlayerData() {
    // The board's actions and the gift-pack clock come before the gift-pack and other controllers are made.
    static_assert(static_cast<size_t>(FeatureSlot::FlipCardCtrl) + 1 == kFeatureSlotCount);
    // The two ranges must adjoin and the second must end at the last slot. A slot added between
    // them or after FlipCardCtrl stops the build here instead of being left without a controller.
    static_assert(static_cast<size_t>(FeatureSlot::LevelWinningStreakReward) + 1 ==
                  static_cast<size_t>(FeatureSlot::BettingData));
    m_controllers.CreateSlots(FeatureSlot::ZoridGift, FeatureSlot::LevelWinningStreakReward, *this);
    RegisteActEnterCallBack();
    FireGiftPack();
    m_controllers.CreateSlots(FeatureSlot::BettingData, FeatureSlot::FlipCardCtrl, *this);
    InitDefaultLimitedRoomData();
    HandleOldAccountItem();
    InitPlayerDefaultMakeUpData();
    InitGameConfigs();
    InitLocalizeTable();
    m_controllers.Init(FeatureSlot::GiftPackController);
    m_services.managers->InitGuildController();
    m_controllers.Init(FeatureSlot::AchievementController);
    m_controllers.Init(FeatureSlot::SevenDaysController);
    m_controllers.Init(FeatureSlot::GameDataController);
    // The limited room reads the loaded save and the preloaded tables (its own record exists by now).
    m_controllers.Init(FeatureSlot::LimitedRoomCtrl);
    InitLifePurchaseRecord();
}

void PlayerData::Save(bool needUpload) {
    WriteSave(needUpload);
}

// The one place that writes the record. True means written or, inside a hold, merely noted; a
// caller that needs the data on disk must not take a true from inside a hold as proof.
bool PlayerData::WriteSave(bool needUpload) {
    if (needUpload) {
        // Set before the early returns, so a held or failed save still leaves its upload request
        // behind; Restore puts the mark back if the hold is undone.
        m_needUpload = true;
    }
    if (m_data == nullptr) {
        log::Error("[PlayerData] Save before Load: nothing to save");
        return false;
    }
    if (m_saveHolds > 0) {
        m_heldSaveAsked = true;
        return true; // the holder (a purchase's grant, one action) writes it, or puts everything back
    }
    m_data->set_diamond(m_diamond);
    m_data->set_star(m_star);
    m_data->set_life(m_life);
    auto& props = *m_data->mutable_props();
    // Entries are overwritten but not removed. An item used up has to stay in m_props with count
    // 0, because an id erased from it would keep its old count in the record.
    for (const auto& [id, count] : m_props) {
        props[id] = count;
    }
    const bool written = m_context.store.SavePlayerData(*m_data);
    if (!written) {
        log::Error("[PlayerData] the save could not be written; the state keeps the change and the next save "
                   "writes it");
    }
    // A new player's record: from its first save on, the state works on the stored instance.
    if (m_ownedRecord) {
        // Changes over only when the store really returns a different instance. The old record is
        // retired, not freed, since controllers may still point into it; if the store returns
        // null, the owned record stays in use.
        if (cfg::PBKxPlayer* stored = m_context.store.GetPlayerData(); stored != nullptr && stored != m_data) {
            m_data = stored;
            m_retiredRecords.push_back(std::move(m_ownedRecord));
        }
    }
    return written;
}

// Only what is listed here is rolled back. A new member that a held block can change has to be
// added here, in TakeSnapshot and in Restore, or a failed block leaves its change behind.
struct PlayerData::StateSnapshot {
    cfg::PBKxPlayer record;
    int32_t diamond = 0, star = 0, life = 0;
    std::unordered_map<int32_t, int32_t> props;
    int32_t dirtyDiamond = 0, dirtyStar = 0, dirtyMakeUpMoney = 0;
    bool needUpload = false;
    std::vector<TakeInFlight> takesInFlight;
};

// Copies the whole record, so it needs a loaded one, and each hold, nested ones too, pays for a
// full copy.
PlayerData::StateSnapshot PlayerData::TakeSnapshot() const {
    return {.record = *m_data,
            .diamond = m_diamond,
            .star = m_star,
            .life = m_life,
            .props = m_props,
            .dirtyDiamond = m_dirtyDiamond,
            .dirtyStar = m_dirtyStar,
            .dirtyMakeUpMoney = m_dirtyMakeUpMoney,
            .needUpload = m_needUpload,
            .takesInFlight = m_takesInFlight};
}

void PlayerData::Restore(const StateSnapshot& snapshot) {
    // Copied into the live record, not swapped: controllers keep pointers into it.
    m_data->CopyFrom(snapshot.record);
    m_diamond = snapshot.diamond;
    m_star = snapshot.star;
    m_life = snapshot.life;
    m_props = snapshot.props;
    m_dirtyDiamond = snapshot.dirtyDiamond;
    m_dirtyStar = snapshot.dirtyStar;
    m_dirtyMakeUpMoney = snapshot.dirtyMakeUpMoney;
    m_needUpload = snapshot.needUpload;
    // A take put in flight inside the block goes with the journal entry it was written for (the lists then
    // settle the restored entry, if any); one that landed inside it had its reply: no request of it is out.
    std::erase_if(m_takesInFlight, [&](const TakeInFlight& take) {
        // Takes are removed but not brought back. With A and B in flight at the snapshot, a block
        // that lands A and sends C leaves B and C; this drops C and keeps B.
        return std::none_of(snapshot.takesInFlight.begin(), snapshot.takesInFlight.end(),
                            [&](const TakeInFlight& held) { return held.road == take.road && held.key == take.key; });
    });
}

// During the event loop at the end of HoldSaves the hold count is already 0, so what a handler
// passes here runs at once, before the remaining events.
void PlayerData::AfterSave(std::function<void()> show) {
    if (m_saveHolds == 0) {
        show();
        return;
    }
    m_heldEvents.push_back(std::move(show));
}

// Each level keeps its own snapshot and its own mark in the event list. An outer block can
// therefore catch the exception of an inner hold and go on, with only the inner changes undone.
bool PlayerData::HoldSaves(const std::function<void()>& block, std::string_view beforeWrite, bool keepUnwritten) {
    const StateSnapshot before = TakeSnapshot();
    const size_t eventsBefore = m_heldEvents.size();
    const bool askedBefore = m_heldSaveAsked;
    ++m_saveHolds;
    try {
        block();
    } catch (...) {
        // Nothing of the block stays in memory, so no later save can write part of it.
        --m_saveHolds;
        Restore(before);
        // Cuts the list back to its length at the start of this block: with 2 events waiting
        // before it and 3 added inside, the last 3 go and the outer block's 2 stay.
        m_heldEvents.erase(m_heldEvents.begin() + static_cast<std::ptrdiff_t>(eventsBefore), m_heldEvents.end());
        m_heldSaveAsked = askedBefore;
        throw;
    }
    if (--m_saveHolds > 0) {
        return true; // joined: the outer hold writes it, or puts it back
    }
    // The request is cleared before the write, so it cannot leak into the next hold. If no save
    // was asked for, nothing is written, the changes stay in memory and the events still fire.
    if (std::exchange(m_heldSaveAsked, false)) {
        if (!beforeWrite.empty()) {
            platform::KillPoint(beforeWrite);
        }
        // With `keepUnwritten` a failed write falls through: the changes stay for the next save
        // and the events fire as usual.
        if (!WriteSave(false) && !keepUnwritten) { // the upload mark is set when a held save asked for one
            Restore(before);
            m_heldEvents.clear();
            return false;
        }
    }
    // A handler may hold saves again: it starts on an empty list. The save has landed: a handler that fails is
    // its own fault, logged, and the others still hear of their changes.
    std::vector<std::function<void()>> events;
    events.swap(m_heldEvents);
    for (const std::function<void()>& fire : events) {
        try {
            fire();
        } catch (const std::exception& e) {
            log::Error("[PlayerData] a change handler failed after the save: {}", e.what());
        }
    }
    return true;
}

void PlayerData::RestartGame() {
    m_isInGame = false;
    m_services.network->ClearUserToken();
}

// ===== accessors =====

const std::string& PlayerData::UserId() const {
    // Static because a reference is returned. Once a record is loaded the reference points into
    // it, so take a copy to keep the id across a Load.
    static const std::string empty;
    return m_data ? m_data->user_id() : empty;
}

std::string PlayerData::UserName() const {
    if (m_data == nullptr || m_data->user_name().empty()) {
        return std::string(kDefaultUserName);
    }
    return m_data->user_name();
}

void PlayerData::SetUserName(std::string_view name) {
    if (m_data == nullptr) {
        return;
    }
    m_data->set_user_name(std::string(name));
    SaveAndUpload();
    m_services.managers->UploadPlayerMakeUpData(false);
    Notify(OnPlayerProfileUpdate);
}

int32_t PlayerData::Level() const {
    const int32_t level = m_data ? m_data->level() : 0;
    return level < 2 ? 1 : level;
}

int32_t PlayerData::GoldLevel() const {
    const int32_t level = m_data ? m_data->gold_level() : 0;
    return level < 2 ? 1 : level;
}

int32_t PlayerData::InfinityLevel() const {
    const int32_t level = m_data ? m_data->infinity_level() : 0;
    // Unlike the other two levels, 0 is a real value here and only negatives are raised.
    return level < 0 ? 0 : level;
}

float PlayerData::RateScore() const {
    const float score = m_data ? m_data->rate_score() : 0.0f;
    // Written as a test for greater than zero so that a NaN score, which fails every comparison,
    // also reads as 0.
    return score > 0.0f ? score : 0.0f;
}

int32_t PlayerData::MainLevelProgress() const {
    return std::min(Level(), m_context.configs.GetLevelCount(shell::ELevelType::Main));
}

bool PlayerData::IsCompleteMainLevel() const {
    // The level is the next one to play, so it passes the count after the last win. With 100 main
    // levels, level 100 is not complete; level 101 is, and MainLevelProgress then stays at 100.
    return m_context.configs.GetLevelCount(shell::ELevelType::Main) < Level();
}

int32_t PlayerData::SurplusSteps() const {
    return m_data ? m_data->surplus_steps() : 0;
}

int32_t PlayerData::Room() const {
    return m_data ? m_data->room() : 0;
}

std::span<const int32_t> PlayerData::CompleteTaskIds() const {
    if (m_data == nullptr) {
        return {};
    }
    // A view into the record, not a copy: adding a task id or loading again can leave it dangling.
    return {m_data->complete_task_ids().data(), static_cast<size_t>(m_data->complete_task_ids().size())};
}

EAbTest PlayerData::AbTest() const {
    const int32_t value = m_data ? m_data->abtest() : 0;
    return value == 1 ? EAbTest::A : value == 2 ? EAbTest::B : EAbTest::None;
}

void PlayerData::SetAbTest(EAbTest value) {
    if (m_data == nullptr) {
        return;
    }
    m_data->set_abtest(static_cast<int32_t>(value));
    Save(false);
}

int64_t PlayerData::TotalpassSaveData() {
    if (m_data == nullptr) {
        return 0;
    }
    // Set by the helper when it moved the old value, so that only that read costs a write.
    bool moved = false;
    const int64_t value = schema::player::TotalpassSaveData(*m_data, &moved);
    if (moved) {
        Save(false);
    }
    return value;
}

void PlayerData::SetTotalpassSaveData(int64_t value) {
    if (m_data == nullptr) {
        return;
    }
    m_data->set_totalpass_data_v2(value);
    Save(false);
}

// Shared by both streaks, with the field chosen by the getter and setter passed in. Reading can
// change the record: a missing controller counts as closed, so a stored 5 becomes 0 and does not
// return when the activity opens again.
int32_t PlayerData::WinningStreak(FeatureSlot slot, int32_t (cfg::PBKxPlayer::*get)() const,
                                  void (cfg::PBKxPlayer::*set)(int32_t)) {
    if (m_data == nullptr) {
        return 0;
    }
    const auto* controller = m_controllers.Get<IActivityStateController>(slot);
    constexpr int32_t kActivityOpen = 0;
    if (controller == nullptr || controller->ActivityState() != kActivityOpen) {
        (m_data->*set)(0);
    }
    return (m_data->*get)();
}

int32_t PlayerData::GvgWinningStreak() {
    return WinningStreak(FeatureSlot::GvgController, &cfg::PBKxPlayer::gvg_winning_streak,
                         &cfg::PBKxPlayer::set_gvg_winning_streak);
}

void PlayerData::SetGvgWinningStreak(int32_t value) {
    if (m_data != nullptr) {
        m_data->set_gvg_winning_streak(value);
    }
}

int32_t PlayerData::PlayerRankWinningStreak() {
    return WinningStreak(FeatureSlot::PRankCtrl, &cfg::PBKxPlayer::player_rank_winning_streak,
                         &cfg::PBKxPlayer::set_player_rank_winning_streak);
}

void PlayerData::SetPlayerRankWinningStreak(int32_t value) {
    if (m_data != nullptr) {
        m_data->set_player_rank_winning_streak(value);
    }
}

void PlayerData::PreGetSimpleUser() {
    if (UserId().empty()) {
        return;
    }
    m_services.network->GetSimpleUserData(UserId(), [this](const ::pb::SimpleUser& card) { m_userData = card; });
}

int32_t PlayerData::StateView::StoredLevel() const {
    // The stored value without the floor Level applies, so a new record can read 0 here while
    // Level gives 1.
    return m_owner.m_data ? m_owner.m_data->level() : 0;
}

// ===== clocks =====

DateTime PlayerData::UtcNow() const {
    return m_context.clock.UtcNow();
}

void PlayerData::RefreshServerTime(int64_t time) {
    // The two values belong together: the server's time and the counter's reading at that moment.
    // SeverTimeNow works from the pair, so setting one without the other shifts the result.
    m_serverLoginTime = time;
    m_startTime = m_context.realtime();
}

int64_t PlayerData::SeverTimeNow() const {
    // No reply yet. ServerDateTimeNow then converts 0, the start of the Unix epoch, and a Load
    // that runs this early completes the record with that date.
    if (m_serverLoginTime < 1) {
        return 0;
    }
    return schema::protocol::ServerTimeAt(m_serverLoginTime, m_startTime, m_context.realtime());
}

DateTime PlayerData::ServerDateTimeNow() const {
    return schema::player::FromUnixSeconds(SeverTimeNow());
}

std::string PlayerData::GetCountry() {
    if (!Country().empty()) {
        return Country();
    }
    m_countryLookup.Start();
    return std::string(schema::protocol::kUnknownCountry);
}

// ===== configuration =====

const schema::config::ItemCatalog* PlayerData::Catalog() const {
    const cfg::PBItems* table = m_context.configs.Get<cfg::PBItems>();
    if (table == nullptr) {
        return nullptr;
    }
    // The index is rebuilt when the config manager returns a table at another address. Rebuilding
    // destroys the old index, so callers should not keep the returned pointer.
    if (table != m_catalogTable || !m_catalog) {
        m_catalog.emplace(*table);
        m_catalogTable = table;
    }
    return &*m_catalog;
}

const cfg::PBItem* PlayerData::FindItem(int32_t id) const {
    const schema::config::ItemCatalog* catalog = Catalog();
    return catalog ? catalog->GetItem(id) : nullptr;
}

const schema::config::MakeupDataSet* PlayerData::MakeupData() const {
    const cfg::PBKxMakeUpSuits* suits = m_context.configs.Get<cfg::PBKxMakeUpSuits>();
    if (suits == nullptr) {
        return nullptr;
    }
    if (suits != m_suitsTable) {
        // Noted before the build, so a table that cannot be indexed is tried and logged once;
        // later calls return null until another table arrives.
        m_suitsTable = suits;
        std::string error;
        m_makeupDataSet = schema::config::MakeupDataSet::Build(*suits, &error);
        if (!m_makeupDataSet) {
            log::Error("[PlayerData] the suit table cannot be indexed: {}", error);
        }
    }
    return m_makeupDataSet ? &*m_makeupDataSet : nullptr;
}

const cfg::PBKxMakeUpSuit* PlayerData::FindSuit(int32_t suitId) const {
    const cfg::PBKxMakeUpSuits* suits = m_context.configs.Get<cfg::PBKxMakeUpSuits>();
    // Searches the table itself, not the index, and so still finds suits when MakeupData could not
    // be built.
    return suits ? schema::config::FindSuit(*suits, suitId) : nullptr;
}

} // namespace orvel::player
