/*
 * Runs the battle pass of the current season: tokens won in levels buy pass levels, levels open
 * free and paid rewards, and tokens also buy shop goods. Create picks the season row, then
 * ParseBattlepassRuntimeConfig builds the season data, possibly in the background, and hands it
 * over on the main thread. Until that handover the pass works with the class-wide season of an
 * earlier parse, if there is one. Progress lives in the player's saved record, which LocalData
 * reads and Record changes. The activity window drives opening and closing, and a close resets the
 * record.
 */
#include "shop/battlepass/Battlepass.h"

#include "analytics/records/PassEvents.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/prefs/Preferences.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/ItemTables.h"
#include "schema/config/ShopTables.h"
#include "schema/config/TableText.h"
#include "shell/config/ConfigManager.h"
#include "shop/battlepass/BattlepassSerialize.h"

#include "PBKxTask.pb.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <mutex>

namespace orvel::shop::battlepass {

namespace {

namespace log = platform::log;
namespace sc = schema::config;
using player::EItemReason;

// The tables of the pass, loaded once per process on the main thread (the config cache keeps them).
struct PassTables {
    const cfg::PBBattlePassConfigs* configs = nullptr;
    const cfg::PBBattlePassResConfig* res = nullptr;
    const cfg::PBActivityBattlePassStage* stages = nullptr;
    const cfg::PBBattlePassShopItems* shop = nullptr;
    const cfg::PBActivityBattlePassDailyGift* daily = nullptr;
    const cfg::PBBattlePassBarrier* barrier = nullptr;
    // True only once all six tables are present; the season is built only then.
    bool loaded = false;
};

// The mutex guards season. LoadTables reads and fills tables without taking it, so those calls
// must stay on the main thread.
struct ClassTables {
    std::mutex mutex;
    PassTables tables;
    std::shared_ptr<const BattlePassSeason> season;
};

ClassTables& Class() {
    static ClassTables state;
    return state;
}

const PassTables& LoadTables(shell::ConfigManager& configs) {
    ClassTables& state = Class();
    PassTables& t = state.tables;
    // Tables already found are kept and only the missing ones are asked for again, so an
    // incomplete set is retried on each call until all six are there.
    if (!t.loaded) {
        t.configs = t.configs ? t.configs : configs.Get<cfg::PBBattlePassConfigs>();
        t.res = t.res ? t.res : configs.Get<cfg::PBBattlePassResConfig>();
        t.stages = t.stages ? t.stages : configs.Get<cfg::PBActivityBattlePassStage>();
        t.shop = t.shop ? t.shop : configs.Get<cfg::PBBattlePassShopItems>();
        t.daily = t.daily ? t.daily : configs.Get<cfg::PBActivityBattlePassDailyGift>();
        t.barrier = t.barrier ? t.barrier : configs.Get<cfg::PBBattlePassBarrier>();
        t.loaded = t.configs && t.res && t.stages && t.shop && t.daily && t.barrier;
    }
    return t;
}

// The season is shared as const, so a holder of the old pointer can go on reading it after a newer
// one is put here.
void SetSharedSeason(std::shared_ptr<const BattlePassSeason> season) {
    std::lock_guard lock(Class().mutex);
    Class().season = std::move(season);
}

} // namespace

// ===== creation =====

const cfg::ActivityBaseConfig* Battlepass::RefreshBattlePass(const cfg::PBActivityBattlepassConfigs& seasons,
                                                             int64_t nowUnix) {
    // The season is chosen by id first and then matched back to its row. Null means that no id was
    // chosen or no row carries it.
    const auto id = sc::CurrentSeasonId(seasons.configs(), nowUnix);
    if (!id) {
        return nullptr;
    }
    for (const auto& row : seasons.configs()) {
        if (row.id() == *id) {
            return &row;
        }
    }
    return nullptr;
}

// A pass needs a season table, a season row and a panel row, and without any of these the result
// is null. Incomplete pass tables are only logged: the pass still exists, but its parse yields a
// season with an error.
std::unique_ptr<Battlepass> Battlepass::Create(BattlepassContext context) {
    const PassTables& tables = LoadTables(context.configs);
    const auto* seasons = context.configs.Get<cfg::PBActivityBattlepassConfigs>();
    if (seasons == nullptr) {
        log::Info("[Battlepass] no season table: no pass");
        return nullptr;
    }
    const int64_t now = context.player.LocalTimeNow().LocalTimeUtcNow2UnixTimeStamp();
    const cfg::ActivityBaseConfig* row = RefreshBattlePass(*seasons, now);
    if (row == nullptr) {
        log::Info("[Battlepass] no season runs or is to come: no pass");
        return nullptr;
    }
    const cfg::BattlePassUIConfig* ui = tables.res ? sc::FindBattlePassUi(*tables.res, row->id()) : nullptr;
    if (ui == nullptr) {
        log::Error("[Battlepass] season {} has no panel row (PBBattlePassResConfig): no pass", row->id());
        return nullptr;
    }
    if (!tables.loaded) {
        log::Error("[Battlepass] the pass tables are incomplete: season {} runs without levels", row->id());
    }
    return std::make_unique<Battlepass>(std::move(context), *row, *ui);
}

ItemCount Battlepass::ParseIDAndNum(std::string_view text) {
    return sc::ParseIdAndNum(text);
}

// Null when no pass is installed, or when the installed reader is not a Battlepass.
Battlepass* Battlepass::Of(const player::PlayerData& player) {
    // The pass installs itself as a const reader for the lives cap; the object itself is the live pass.
    return dynamic_cast<Battlepass*>(const_cast<player::IBattlePass*>(player.CurrentBattlePass()));
}

std::shared_ptr<const BattlePassSeason> Battlepass::SharedSeason() {
    std::lock_guard lock(Class().mutex);
    return Class().season;
}

void Battlepass::ResetClassTablesForTests() {
    std::lock_guard lock(Class().mutex);
    Class().tables = {};
    Class().season.reset();
}

Battlepass::Battlepass(BattlepassContext context, const cfg::ActivityBaseConfig& row, const cfg::BattlePassUIConfig& ui)
    : m_context(std::move(context)), m_row(row), m_ui(ui), m_season(SharedSeason()) {
    // The window must exist before InitActivityStatus, which asks it whether the season is open.
    m_window = std::make_unique<player::ActivityWindow>(m_row, m_context.player, [this] { RefreshActivityStatus(); });
    InitActivityStatus();
    m_context.player.SetCurrentBattlePass(this);
}

Battlepass::~Battlepass() {
    // Clears the player's slot only if it still points here; a newer pass may have been installed
    // before this one is destroyed.
    if (m_context.player.CurrentBattlePass() == this) {
        m_context.player.SetCurrentBattlePass(nullptr);
    }
}

// ===== the parse =====

void Battlepass::ParseBattlepassRuntimeConfig(std::function<void()> onParsed) {
    // The table pointers and the season id are copied into the job, so it reads neither the class
    // state nor this object's members while it may be on another thread.
    const PassTables tables = LoadTables(m_context.configs);
    const int32_t seasonId = m_row.id();
    std::weak_ptr<Alive> alive = m_alive;
    auto job = [tables, seasonId, alive, this, onParsed = std::move(onParsed)]() mutable {
        std::shared_ptr<const BattlePassSeason> season;
        if (tables.loaded) {
            season = std::make_shared<const BattlePassSeason>(sc::BuildBattlePassSeason(
                seasonId, *tables.configs, *tables.daily, *tables.stages, *tables.shop, *tables.barrier));
        } else {
            // The failure travels as a season with an error text, so the handover and onParsed
            // still take place.
            auto empty = std::make_shared<BattlePassSeason>();
            empty->seasonId = seasonId;
            empty->error = "the pass tables are incomplete";
            season = std::move(empty);
        }
        // The result is posted even when the job ran inline, so both cases end in the same
        // handover.
        platform::detail::PostToMainThread(
            [alive, this, season = std::move(season), onParsed = std::move(onParsed)]() mutable {
                // The season is published for later passes even if this one has gone. Only the
                // members of this object need the alive check.
                SetSharedSeason(season);
                if (alive.lock()) {
                    OnSeasonHandedOver(std::move(season), std::move(onParsed));
                }
            });
    };
    if (m_context.background) {
        m_context.background(std::move(job));
    } else {
        job();
    }
}

void Battlepass::OnSeasonHandedOver(std::shared_ptr<const BattlePassSeason> season, std::function<void()> onParsed) {
    // The season is set first because every step below reads it through Tier, LevelCount or
    // GetTokenID.
    m_season = std::move(season);
    m_parsed = true;
    // A parse that stopped late may still have its tiers, and then the saved record is matched to
    // the season even though the rest is skipped.
    if (m_season->tiersBuilt && m_season->tiers[kFreeType] != nullptr) {
        TryInitSeasonInfo();
    }
    if (!m_season->Complete()) {
        log::Error("[Battlepass] season {}: the table parse stopped: {}", m_row.id(), m_season->error);
    } else {
        // Levels are bought before the red count is taken, since the count covers unlocked levels.
        // The silent form leaves that count to the next call.
        TryUnlockShop(true);
        RefreshRewardRed();
        if (cfg::PBBattlepassLocaldata* record = Record()) {
            // Remembers which season row was parsed for this save; InitActivityStatus compares it
            // when the next pass is created.
            record->set_bpseasonid(m_row.id());
            m_context.player.SaveAndUpload();
        }
    }
    // TryInitSeasonInfo only sets the flag, so the update goes out here, after the levels have
    // caught up.
    if (m_dirty) {
        m_dirty = false;
        m_context.player.BattlepassUpdate(true);
    }
    if (onParsed) {
        onParsed();
    }
}

void Battlepass::TryInitSeasonInfo() {
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (data == nullptr) {
        return;
    }
    if (!data->has_battlepassdata()) {
        // Creates the sub-message first: the reset below goes through Record, which returns null
        // while it is absent.
        data->mutable_battlepassdata();
        RefreshBattlePassLocalData();
        m_dirty = true;
        return;
    }
    // A record of another season is wiped. With 11 stored and 12 current, the grades, claims and
    // levels of 11 are dropped and 12 is stored.
    if (data->battlepassdata().seasonid() != CurrentSeasonId()) {
        RefreshBattlePassLocalData();
        m_dirty = true;
    }
}

// ===== status =====

void Battlepass::InitActivityStatus() {
    m_running = m_window->IsOpen();
    // The old status is given as false because a new pass has no earlier one.
    OnBattlePassStatusChange.Invoke(false, m_running);
    const int32_t tokens = GetTokenNumber();
    const cfg::PBBattlepassLocaldata* record = LocalData();
    if (record == nullptr || tokens < 1) {
        return;
    }
    // Tokens left from a season parsed before this one always go; those of this season only once it stopped.
    const int32_t parsedFor = record->bpseasonid();
    // Zero means no parse was recorded and counts as this season. With row 12, a stored 11 resets
    // the record even while running, whereas a stored 12 resets it only when the season is not
    // running.
    const bool sameSeason = parsedFor == 0 || parsedFor == m_row.id();
    if (!sameSeason || !m_running) {
        RefreshBattlePassLocalData();
    }
}

void Battlepass::RefreshActivityStatus() {
    // The window also reports level-ups and edges that leave the status unchanged, so only a real
    // switch in either direction does any work.
    const bool was = m_running;
    m_running = m_window->IsOpen();
    if (!was && m_running) {
        if (cfg::PBBattlepassLocaldata* record = Record()) {
            record->set_isfirstopenbp(true);
            record->set_firstopenopening(true);
            record->set_current_level(0);
        }
        OnBattlePassStatusChange.Invoke(false, true);
        analytics::PassEvents::SendStart(CurrentSeasonId(), m_context.player.Level());
    } else if (was && !m_running) {
        // The record is reset before the event, so listeners to the close already see level 0 and
        // no paid grade.
        RefreshBattlePassLocalData();
        TryUnlockShop(false);
        OnBattlePassStatusChange.Invoke(true, false);
    }
    log::Info("Battlepass Status : {}.Detail:{},{},{}", m_running ? "True" : "False",
              m_window->IsLevelDone() ? "True" : "False", m_window->IsStartTimeDone() ? "True" : "False",
              m_window->IsEndTimeDone() ? "True" : "False");
}

// ===== reads =====

const cfg::BattlePassConfig* Battlepass::Tier(int32_t type) const {
    // Grades count from 1, so index 0 is refused. The season id is checked because m_season may be
    // the class-wide one, parsed for another row.
    if (!m_season || type < 1 || type > 3 || m_season->seasonId != m_row.id()) {
        return nullptr;
    }
    return m_season->tiers[type];
}

int32_t Battlepass::CurrentSeasonId() const {
    const cfg::BattlePassConfig* base = Tier(kFreeType);
    // Zero means no known season, which OwnsGrade treats as owning nothing.
    return base != nullptr ? base->season_id() : 0;
}

// Zero for a missing season or one of another row. Code that indexes levels relies on this bound,
// so a level below it is also proof that m_season is set.
int32_t Battlepass::LevelCount() const {
    return m_season && m_season->seasonId == m_row.id() ? static_cast<int32_t>(m_season->levels.size()) : 0;
}

int32_t Battlepass::GetTokenID() const {
    // At the first creation of a run the class-wide tables are still empty: no token yet.
    return m_season ? m_season->tokenItem : 0;
}

int32_t Battlepass::GetTokenNumber() const {
    const int32_t id = GetTokenID();
    // Unlike Tier, the token id is not tied to this row's season, so tokens left from an earlier
    // season can still be counted and removed.
    return id > 0 ? m_context.player.GetProp(id) : 0;
}

const cfg::PBBattlepassLocaldata* Battlepass::LocalData() const {
    const cfg::PBKxPlayer* data = m_context.player.Data();
    // The presence check matters because a protobuf getter returns a default message for an absent
    // field, which would look like a real, empty record.
    return data != nullptr && data->has_battlepassdata() ? &data->battlepassdata() : nullptr;
}

cfg::PBBattlepassLocaldata* Battlepass::Record() {
    cfg::PBKxPlayer* data = m_context.player.Data();
    return data != nullptr && data->has_battlepassdata() ? data->mutable_battlepassdata() : nullptr;
}

// Reads the grade bit alone; OwnsGrade also requires the record to belong to the current season.
bool Battlepass::IsBattlePassLv2() const {
    const auto* record = LocalData();
    return record != nullptr && (record->purchased_battlepass() & (1 << (kNormalBattlepassType - 1))) != 0;
}

bool Battlepass::IsBattlePassLv3() const {
    const auto* record = LocalData();
    return record != nullptr && (record->purchased_battlepass() & (1 << (kHighLvBattlepassType - 1))) != 0;
}

bool Battlepass::OwnsGrade(int32_t type) const {
    const auto* record = LocalData();
    const int32_t season = CurrentSeasonId();
    // Grade n is bit n - 1. A mask of 5 is 1 + 4, so grades 1 and 3 are owned and grade 2 is not.
    return record != nullptr && season != 0 && record->seasonid() == season && type >= 1 && type <= 3 &&
           (record->purchased_battlepass() & (1 << (type - 1))) != 0;
}

bool Battlepass::OwnsPaidTrack() const {
    return OwnsGrade(kNormalBattlepassType) || OwnsGrade(kHighLvBattlepassType);
}

int32_t Battlepass::CurrentLevel() const {
    const auto* record = LocalData();
    return record != nullptr ? record->current_level() : 0;
}

bool Battlepass::IsLevelUnlocked(int32_t level) const {
    // Levels count from 0, so level 0 is open from the start. At current level 3, levels 0 to 3
    // are open, provided the season has that many.
    return level >= 0 && level < LevelCount() && level <= CurrentLevel();
}

const cfg::ClaimRewardRecord* Battlepass::FindClaim(int32_t level) const {
    const auto* record = LocalData();
    if (record == nullptr) {
        return nullptr;
    }
    const cfg::ClaimRewardRecord* found = nullptr;
    for (const auto& claim : record->claimrewardrecord()) {
        if (claim.level() == level) {
            found = &claim; // the last record of a level wins
        }
    }
    return found;
}

bool Battlepass::IsClaimed(int32_t level, bool isFree) const {
    const cfg::ClaimRewardRecord* claim = FindClaim(level);
    // One record holds separate marks for the free and the paid reward of a level.
    return claim != nullptr && (isFree ? claim->free() : claim->purchase());
}

int32_t Battlepass::ShopBuyCount(int32_t shopId) const {
    const auto* record = LocalData();
    if (record == nullptr) {
        return 0;
    }
    for (const auto& bought : record->purchase_record()) {
        if (bought.shop_id() == shopId) {
            return bought.purchase_num();
        }
    }
    return 0;
}

int Battlepass::TodayLocalDay() const {
    // A day number within the month. A reset stores 0, which matches no day.
    return m_context.player.LocalTimeNow().LocalDateTimeNow().Day();
}

// ===== tokens and levels =====

void Battlepass::GetLevelReward(int32_t levelMode, int32_t& id, int32_t& num) const {
    // Cleared first, so every early return reports no reward.
    id = 0;
    num = 0;
    if (!m_running || !m_season || m_season->barrier == nullptr) {
        return;
    }
    num = sc::BarrierTokens(*m_season->barrier, levelMode, false);
    // The id is set only for a positive count, which lets OnLevelWin test the id alone.
    id = num > 0 ? kLevelWinTokenItem : 0;
}

void Battlepass::OnLevelWin(int32_t levelMode, int32_t& id, int32_t& num) {
    GetLevelReward(levelMode, id, num);
    if (id <= 0) {
        return;
    }
    if (m_context.player.HaveCurItemLimit(kDoubleRewardItem) != nullptr) {
        // The double count is its own lookup and replaces the base count. The caller gets it back
        // through num.
        num = sc::BarrierTokens(*m_season->barrier, levelMode, true);
    }
    // The tokens must be in the bag before the unlock, which reads the held number.
    player::Grants(m_context.player).AddProp(id, num, EItemReason::BattlepassLevelUp);
    TryUnlockShop(false);
    m_context.player.BattlepassUpdate(true);
}

// Turns held tokens into pass levels, in order, as far as they reach. Nothing happens before the
// record and the season exist.
void Battlepass::TryUnlockShop(bool silent) {
    cfg::PBBattlepassLocaldata* record = Record();
    if (record == nullptr || !m_season) {
        return;
    }
    if (IsBattlePassLv3()) {
        // The high grade lifts the level to a floor without spending tokens; max keeps a player
        // already above it where they are.
        record->set_current_level(std::max(record->current_level(), sc::kHighPassLevelFloor));
    }
    const int32_t tokenId = GetTokenID();
    const int32_t count = LevelCount();
    // With level 1, 25 tokens and a cost of 10 per level, keys 0 and 1 are skipped, keys 2 and 3
    // take 10 each, and key 4 stops the loop with 5 tokens left at level 3.
    for (int32_t key = 0; key < count; ++key) {
        if (record->current_level() >= key) {
            continue;
        }
        const int32_t cost = m_season->levels[static_cast<size_t>(key)].collectNum;
        if (GetTokenNumber() < cost) {
            // Stops instead of looking further, since a cheaper later level must not be reached
            // past one that is not paid for.
            break;
        }
        // The level first, then the spend: the spend's save writes both, so a stop between them loses nothing.
        record->set_current_level(record->current_level() + 1);
        if (cost > 0) {
            player::Grants(m_context.player).MinusProp(tokenId, cost, EItemReason::BattlepassLevelUp);
        }
    }
    if (silent) {
        return;
    }
    if (analytics::PassEvents::SendUnlockShopOnce(m_context.prefs, CurrentSeasonId(), 0, m_context.player.Level(),
                                                  GetTokenNumber())) {
        // The preferences are written only when the call reports true, not on every unlock pass.
        m_context.prefs.Save();
    }
    RefreshRewardRed();
}

// Counts the rewards waiting to be claimed. At level 2 with a paid grade, nothing claimed and the
// daily gift open, levels 0 to 2 give 6 and the gift makes 7.
void Battlepass::RefreshRewardRed() {
    const auto* record = LocalData();
    int32_t n = 0;
    if (record != nullptr) {
        const bool paid = OwnsPaidTrack();
        for (int32_t level = 0; level < LevelCount(); ++level) {
            if (!IsLevelUnlocked(level)) {
                continue;
            }
            n += IsClaimed(level, true) ? 0 : 1;
            if (paid) {
                n += IsClaimed(level, false) ? 0 : 1;
            }
        }
        if (CanClaimDailyGift()) {
            ++n;
        }
    }
    m_currentRewardCount = n;
    // Fires on every recount, even if the number stayed the same.
    OnBattlePassRewardChange.Invoke();
}

// ===== claims and the shop =====

Battlepass::ClaimResult Battlepass::ClaimReward(int32_t level, bool isFree) {
    // All refusals come before the first change, so any result other than Granted leaves the
    // record untouched.
    cfg::PBBattlepassLocaldata* record = Record();
    if (record == nullptr || level < 0 || level >= LevelCount()) {
        return ClaimResult::Unknown;
    }
    if (!IsLevelUnlocked(level)) {
        return ClaimResult::Locked;
    }
    if (!isFree && !OwnsPaidTrack()) {
        return ClaimResult::NotOwned;
    }
    if (IsClaimed(level, isFree)) {
        return ClaimResult::AlreadyClaimed;
    }
    const sc::BattlePassLevel& entry = m_season->levels[static_cast<size_t>(level)];
    const std::vector<ItemCount>& items = isFree ? entry.freeReward : entry.paidReward;
    if (items.empty()) {
        return ClaimResult::Empty;
    }
    // Mark and grant in memory, then one save: a stop before it leaves the level unclaimed and ungranted,
    // a stop after it leaves both.
    cfg::ClaimRewardRecord* claim = nullptr;
    // The loop runs on without a break to pick the last record of the level, the same one
    // FindClaim reads; otherwise the mark could land where IsClaimed does not look.
    for (auto& r : *record->mutable_claimrewardrecord()) {
        if (r.level() == level) {
            claim = &r;
        }
    }
    if (claim == nullptr) {
        claim = record->add_claimrewardrecord();
        claim->set_level(level);
    }
    if (isFree) {
        claim->set_free(true);
    } else {
        claim->set_purchase(true);
    }
    std::vector<int32_t> changed;
    for (const ItemCount& item : items) {
        if (player::Grants(m_context.player).AddItemNoSave(item.itemId, item.count, EItemReason::BattlePassReward)) {
            changed.push_back(item.itemId);
        }
    }
    m_context.player.SaveAndUpload();
    // Listeners are told after the save, and only about items whose grant returned true.
    for (const int32_t id : changed) {
        m_context.player.FireItemChangeEvent(id);
    }
    analytics::PassEvents::SendClaimReward(level, isFree ? 1 : 2);
    RefreshRewardRed();
    return ClaimResult::Granted;
}

Battlepass::ShopResult Battlepass::PurchaseShopItem(int32_t shopId) {
    cfg::PBBattlepassLocaldata* record = Record();
    const sc::BattlePassGoods* goods = nullptr;
    // Offers of a season parsed for another row are ignored, so their ids come back as Unknown.
    if (m_season && m_season->seasonId == m_row.id()) {
        for (const auto& offer : m_season->shop) {
            if (offer.row->goodsid() == shopId) {
                goods = &offer;
                break;
            }
        }
    }
    if (record == nullptr || goods == nullptr) {
        return ShopResult::Unknown;
    }
    const int32_t bought = ShopBuyCount(shopId);
    // With a limit of 2, a count of 1 still passes and becomes 2; the next try is SoldOut.
    if (bought >= goods->row->goodslimit()) {
        return ShopResult::SoldOut;
    }
    const int32_t cost = goods->row->goodscost();
    // Checked before the count and the goods are touched, as nothing below is rolled back.
    if (GetTokenNumber() < cost) {
        return ShopResult::NotEnoughTokens;
    }
    cfg::BattlePassShopPurchaseRecord* entry = nullptr;
    for (auto& r : *record->mutable_purchase_record()) {
        if (r.shop_id() == shopId) {
            entry = &r;
            break;
        }
    }
    if (entry == nullptr) {
        entry = record->add_purchase_record();
        entry->set_shop_id(shopId);
    }
    entry->set_purchase_num(bought + 1);
    std::vector<int32_t> changed;
    for (const ItemCount& item : goods->goods) {
        if (player::Grants(m_context.player).AddItemNoSave(item.itemId, item.count, EItemReason::BattlePassShop)) {
            changed.push_back(item.itemId);
        }
    }
    // The spend saves the goods and the count with it: one save for the whole trade.
    if (cost > 0) {
        player::Grants(m_context.player).MinusProp(GetTokenID(), cost, EItemReason::BattlePassShop);
    } else {
        // A free offer has no spend to carry the save, so it is made here.
        m_context.player.SaveAndUpload();
    }
    for (const int32_t id : changed) {
        m_context.player.FireItemChangeEvent(id);
    }
    analytics::PassEvents::SendBuyItem(CurrentSeasonId(), shopId, cost, GetTokenNumber());
    return ShopResult::Bought;
}

bool Battlepass::CanClaimDailyGift() const {
    const auto* record = LocalData();
    return record != nullptr && sc::CanClaimDailyGift(record->dailygifttime(), TodayLocalDay());
}

bool Battlepass::ClaimDailyGift() {
    cfg::PBBattlepassLocaldata* record = Record();
    if (record == nullptr || !m_season || !CanClaimDailyGift()) {
        return false;
    }
    // The day is marked before the grant and one save covers both, so a second call on the same
    // day is refused.
    record->set_dailygifttime(TodayLocalDay());
    const ItemCount gift = m_season->dailyGift;
    const bool granted =
        player::Grants(m_context.player).AddItemNoSave(gift.itemId, gift.count, EItemReason::BattlePassDaily);
    m_context.player.SaveAndUpload();
    if (granted) {
        m_context.player.FireItemChangeEvent(gift.itemId);
    }
    analytics::PassEvents::SendDailyReward();
    RefreshRewardRed();
    return true;
}

// ===== purchases =====

const cfg::BattlePassConfig* Battlepass::GetCurrentSKU(int32_t payId) const {
    // Searches the raw table instead of the parsed season, so a payment can be matched before the
    // handover.
    const PassTables tables = LoadTables(m_context.configs);
    return tables.configs != nullptr ? sc::FindPurchasedTier(*tables.configs, m_row.id(), payId) : nullptr;
}

void Battlepass::RecordPurchase(int32_t seasonId, int32_t battlepassType) {
    cfg::PBBattlepassLocaldata* record = Record();
    if (record == nullptr) {
        record = m_context.player.Data() ? m_context.player.Data()->mutable_battlepassdata() : nullptr;
        if (record == nullptr) {
            return;
        }
        // The new record must be reset before the grade is added, because the reset overwrites the
        // mask.
        RefreshBattlePassLocalData();
    }
    // The bit is added to what is already owned: a mask of 1 with grade 3 becomes 1 | 4 = 5.
    record->set_purchased_battlepass(record->purchased_battlepass() | (1 << (battlepassType - 1)));
    record->set_seasonid(seasonId);
}

void Battlepass::OnPurchaseComplete(const cfg::PBKxPay& pay) {
    try {
        const cfg::BattlePassConfig* sku = GetCurrentSKU(pay.id());
        // A pay row that matches no tier of this season is not a pass purchase and changes
        // nothing.
        if (sku == nullptr) {
            return;
        }
        const int32_t type = sku->battlepass_type();
        if (type != kNormalBattlepassType && type != kHighLvBattlepassType) {
            log::Error("[Battlepass] pay {} buys pass type {}, which is not a grade; nothing recorded", pay.id(), type);
            return;
        }
        RecordPurchase(sku->season_id(), type);
        cfg::PBBattlepassLocaldata* record = Record();
        // Buying a grade marks the paid reward of level 0 as taken, so a later ClaimReward for it
        // returns AlreadyClaimed. The free mark is left alone.
        const cfg::ClaimRewardRecord* level0 = FindClaim(0);
        if (level0 == nullptr) {
            auto* claim = record->add_claimrewardrecord();
            claim->set_level(0);
            claim->set_purchase(true);
        } else {
            for (auto& r : *record->mutable_claimrewardrecord()) {
                if (r.level() == 0) {
                    r.set_purchase(true);
                }
            }
        }
        m_context.player.MutableUserDB().mutable_base()->set_hasbuybattlepass(1);
        // The grade's gift bundle comes in the grant's own save (a recovered order brings it too), once: a pay
        // row that already holds the bundle in a slot grants it there.
        const int32_t bundle = sku->gift_bundles();
        bool inSlots = false;
        for (int slot = 1; slot <= 9; ++slot) {
            // All nine slots are compared with the bundle id; a match in any of them suppresses
            // the extra grant below.
            inSlots = inSlots || sc::PaySlot(pay, slot).itemId == bundle;
        }
        if (bundle > 0 && !inSlots) {
            player::Grants(m_context.player).AddItemNoSave(bundle, 1, EItemReason::Payment);
        }
        analytics::PassEvents::SendPurchase(fmt::format("{}:{}", sku->season_id(), type), sku->season_id(),
                                            GetTokenNumber(), SurplusSeconds());
        // The catch-up spends tokens with saves of its own: it runs after the purchase's save.
        std::weak_ptr<Alive> alive = m_alive;
        // The pass may be destroyed before the posted work runs, so it checks the alive token
        // before touching this.
        platform::detail::PostToMainThread([alive, this] {
            if (alive.lock()) {
                TryUnlockShop(false);
                m_context.player.BattlepassUpdate(true);
            }
        });
    } catch (const std::exception& e) {
        log::Error("[Battlepass] applying pay {} failed: {}", pay.id(), e.what());
    }
}

void Battlepass::SaveTaskRtDataAsync() {
    BattlepassSerialize::RequestSave(*this);
}

// Without a background runner the job runs before this returns, so callers must not count on it
// being deferred.
void Battlepass::RunInBackground(std::function<void()> job) const {
    if (m_context.background) {
        m_context.background(std::move(job));
    } else {
        job();
    }
}

// Records a grade without a pay row, so there is no bundle and no level 0 mark. The level catch-up
// runs at once instead of being posted.
void Battlepass::PurchaseBattlepass(int32_t seasonId, int32_t battlepassType) {
    RecordPurchase(seasonId, battlepassType);
    TryUnlockShop(false);
    m_context.player.BattlepassUpdate(true);
    analytics::PassEvents::SendPurchase(fmt::format("{}:{}", seasonId, battlepassType), seasonId, GetTokenNumber(),
                                        SurplusSeconds());
}

// Follows the high grade to its pay row, then to the bundle in the first slot and its contents. A
// missing link anywhere gives false.
bool Battlepass::IsInCurrentSuit(const cfg::PBItem& item) const {
    const cfg::BattlePassConfig* high = HighLvBattlePass();
    const auto* pays = m_context.configs.Get<cfg::PBKxPays>();
    const auto* bundles = m_context.configs.Get<cfg::PBGiftBundles>();
    if (high == nullptr || pays == nullptr || bundles == nullptr) {
        return false;
    }
    const cfg::PBKxPay* pay = sc::FindPay(*pays, high->pay_id());
    if (pay == nullptr) {
        return false;
    }
    const auto bundle = bundles->bundles().find(pay->item_id1());
    if (bundle == bundles->bundles().end()) {
        return false;
    }
    const auto contents = sc::Redeem(bundle->second);
    if (!contents) {
        return false;
    }
    if (sc::IsSuit(item)) {
        const auto* suits = m_context.configs.Get<cfg::PBKxMakeUpSuits>();
        const cfg::PBKxMakeUpSuit* suit = nullptr;
        if (suits != nullptr) {
            const auto it = std::find_if(suits->suits().begin(), suits->suits().end(),
                                         [&item](const cfg::PBKxMakeUpSuit& row) { return row.id() == item.id(); });
            suit = it != suits->suits().end() ? &*it : nullptr;
        }
        if (suit == nullptr) {
            return false;
        }
        // A suit matches when it contains every bundle item. A bundle of 101 and 102 matches a
        // suit of 101, 102 and 103, but not one of 101 and 103.
        return std::all_of(contents->begin(), contents->end(), [suit](const ItemCount& c) {
            return std::find(suit->items().begin(), suit->items().end(), c.itemId) != suit->items().end();
        });
    }
    // A single item only has to be one of the bundle's contents.
    return std::any_of(contents->begin(), contents->end(),
                       [&item](const ItemCount& c) { return c.itemId == item.id(); });
}

// ===== resets =====

int32_t Battlepass::MinBattlepassID() const {
    if (!m_season) {
        return 0;
    }
    // Takes the first tier present, in index order. It does not require the free tier or a match
    // with this row, as CurrentSeasonId does.
    for (const cfg::BattlePassConfig* tier : m_season->tiers) {
        if (tier != nullptr) {
            return tier->season_id();
        }
    }
    return 0;
}

void Battlepass::RefreshBattlePassLocalData() {
    cfg::PBBattlepassLocaldata* record = Record();
    if (record == nullptr) {
        return;
    }
    const int32_t tokenId = GetTokenID();
    // A reset keeps the stored season unless a known season replaces it (an empty class-wide table at the
    // first creation of a run must not erase what the save holds).
    if (const int32_t season = MinBattlepassID(); season != 0) {
        record->set_seasonid(season);
    }
    // Leaves only the bit of grade 1, so both paid grades are gone.
    record->set_purchased_battlepass(1);
    record->clear_purchase_record();
    record->clear_claimrewardrecord();
    record->set_current_level(0);
    record->set_dailygifttime(0);
    // The held copy of the server flag goes with the grades (the server's next copy decides again).
    if (m_context.player.UserDB().has_base()) {
        m_context.player.MutableUserDB().mutable_base()->set_hasbuybattlepass(0);
    }
    if (tokenId > 0) {
        // The tokens go last, so the save made by the spend carries the cleared record as well.
        const int32_t held = m_context.player.GetProp(tokenId);
        if (held > 0) {
            player::Grants(m_context.player).MinusProp(tokenId, held, EItemReason::BattlepassEnd);
        }
    }
}

void Battlepass::OnClose() {
    RefreshBattlePassLocalData();
    // The reset has already removed the paid grades and the tokens, so the level floor no longer
    // applies and only levels that cost nothing can open. The call also recounts the red mark.
    TryUnlockShop(false);
}

} // namespace orvel::shop::battlepass
