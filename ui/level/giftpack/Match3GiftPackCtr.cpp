/*
 * Builds the configured gift packs, decides which one a place offers, keeps current offers in the
 * player's data and records purchases. The constructor loads the pack rows first and then restores
 * saved offers against them; m_Packs owns the packs, while the place lists and the offer cache
 * hold plain pointers to them. GetGiftPack serves a cached or the first valid pack and may queue
 * the main pop-up. A purchase runs from BeginPurchase through the grant hook to OnBuyGiftPack,
 * which coordinate through m_PendingPurchases and m_RecordedByGrant.
 */
#include "ui/level/giftpack/Match3GiftPackCtr.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/player/LevelGiftPackRecord.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/level/giftpack/Match3NormalPayGiftPack.h"
#include "ui/level/giftpack/Match3TryPayGiftPack.h"
#include "ui/level/giftpack/Match3TypeNormalPayGiftPack.h"
#include "ui/level/giftpack/Match3TypeTryPayGiftPack.h"
#include "ui/level/seams/LevelServices.h"

#include "PBKxActivity.pb.h"
#include "PBKxPay.pb.h"
#include "PBLevelRates.pb.h"
#include "PBTriggerPack.pb.h"

#include <algorithm>

namespace orvel::ui::level {

namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace rec = schema::player;

constexpr std::string_view kTriggerGiftPackClass = "UITriggerGiftPack";
constexpr std::string_view kTimerTag = "Match3GiftPack-End";

} // namespace

GiftPackTables GiftPackTables::From(shell::ConfigManager& configs) {
    return {.packs = configs.Get<cfg::PBTriggerPack>(),
            .pays = configs.Get<cfg::PBKxPays>(),
            .weekend = configs.Get<cfg::PBWeekendGift>(),
            .rates = configs.Get<cfg::PBLevelRates>(),
            .streak = configs.Get<cfg::PBWinningStreakReward>()};
}

Match3GiftPackCtr::Match3GiftPackCtr(player::PlayerData& player, GiftPackTables tables)
    : m_Player(player), m_Tables(tables) {
    InitConfigDatas();
    InitSaveGiftPacks();
    // The hook stays with the player state; it does nothing once this instance is gone.
    m_Player.AddPurchaseGrantHook(
        m_Lifetime.Guard([this](player::PlayerData&, const cfg::PBKxPay& pay) { OnProductGranted(pay); }));
}

Match3GiftPackCtr::~Match3GiftPackCtr() {
    // Reset runs while the members still exist, so the guarded hook and timer callbacks stop
    // before the maps they use are destroyed.
    m_Lifetime.Reset();
}

Match3GiftPackCtr* Match3GiftPackCtr::Of(player::PlayerData& player) {
    return player.Controllers().Get<Match3GiftPackCtr>(player::FeatureSlot::Match3GitPackCtrl);
}

void Match3GiftPackCtr::Install(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    // `configs` is captured by reference, so it must outlive the factories; the tables are fetched
    // when a controller is built, not at install.
    factories.Set(player::FeatureSlot::Match3GitPackCtrl, [&configs](player::PlayerData& player) {
        return std::make_unique<Match3GiftPackCtr>(player, GiftPackTables::From(configs));
    });
}

// Names are matched exactly, case included; an unknown one gives null, which InitConfigDatas logs
// and skips.
std::unique_ptr<Match3BaseGiftPack> Match3GiftPackCtr::CreateValidGiftPackByType(std::string_view instance,
                                                                                 Match3GiftPackCtr& owner) {
    if (instance == "Match3TryPayGiftPack") {
        return std::make_unique<Match3TryPayGiftPack>(owner);
    }
    if (instance == "Match3TypeTryPayGiftPack") {
        return std::make_unique<Match3TypeTryPayGiftPack>(owner);
    }
    if (instance == "Match3NormalPayGiftPack") {
        return std::make_unique<Match3NormalPayGiftPack>(owner);
    }
    if (instance == "Match3TypeNormalPayGiftPack") {
        return std::make_unique<Match3TypeNormalPayGiftPack>(owner);
    }
    return nullptr;
}

void Match3GiftPackCtr::InitConfigDatas() {
    if (m_Tables.packs == nullptr) {
        platform::log::Error("[Match3GiftPackCtr] no PBTriggerPack: no level gift pack is offered");
        return;
    }
    for (const auto& entry : m_Tables.packs->items()) {
        const cfg::PBTriggerPackItem& row = entry.value();
        std::unique_ptr<Match3BaseGiftPack> pack = CreateValidGiftPackByType(row.instance(), *this);
        if (pack == nullptr) {
            platform::log::Error("[Match3GiftPackCtr] pack {} names no pack class \"{}\": it is not offered", row.id(),
                                 row.instance());
            continue;
        }
        pack->Init(row);
        // Taken before the move below: the pack keeps its address when its unique_ptr moves into
        // the map.
        Match3BaseGiftPack* kept = pack.get();
        if (!m_Packs.emplace(row.id(), std::move(pack)).second) {
            platform::log::Error("[Match3GiftPackCtr] pack id {} is listed twice: the first row is kept", row.id());
            // Skipping the place lists as well keeps them free of pointers to a pack that m_Packs
            // did not take.
            continue;
        }
        for (const int32_t place : row.location()) {
            m_PlaceConfigs[static_cast<Match3GiftPackPopType>(place)].push_back(kept);
        }
    }
    for (auto& [place, packs] : m_PlaceConfigs) {
        // A lower sequence comes first and equal ones keep row order: 20, 10, 10 ends as the two
        // tens in row order, then 20. FindValidGiftPackByType takes the first valid pack, so this
        // order is the priority.
        std::stable_sort(packs.begin(), packs.end(), [](const Match3BaseGiftPack* a, const Match3BaseGiftPack* b) {
            return a->config.sequence() < b->config.sequence();
        });
    }
}

void Match3GiftPackCtr::InitSaveGiftPacks() {
    m_CacheValidGiftPack.clear();
    cfg::PBKxPlayer* data = m_Player.Data();
    if (data == nullptr) {
        return;
    }
    if (rec::InitMatch3GiftPackData(*data)) {
        m_Player.SaveAndUpload();
    }
    RefreshPayRecord();
    std::vector<int32_t> known;
    for (const auto& [id, pack] : m_Packs) {
        known.push_back(id);
    }
    for (const rec::ShownOffer& offer : rec::RestoreValidPacks(*data, m_Player.UtcNow(), known)) {
        // at() throws for an id that m_Packs lacks, which is why the restore is given the ids
        // loaded from the current rows.
        Match3BaseGiftPack* pack = m_Packs.at(offer.packId).get();
        // The place was saved as its enum number, so renumbering Match3GiftPackPopType would move
        // saved offers to other places.
        m_CacheValidGiftPack[static_cast<Match3GiftPackPopType>(offer.place)] = pack;
        ScheduleWindowEnd(*pack);
    }
}

void Match3GiftPackCtr::RefreshPayRecord() {
    if (cfg::PBKxPlayer* data = m_Player.Data()) {
        rec::PrunePayRecord(*data, m_Player.UtcNow());
        m_Player.SaveAndUpload();
    }
}

const Match3BaseGiftPack* Match3GiftPackCtr::FindPack(int32_t id) const {
    const auto it = m_Packs.find(id);
    return it != m_Packs.end() ? it->second.get() : nullptr;
}

const std::vector<Match3BaseGiftPack*>* Match3GiftPackCtr::PlacePacks(Match3GiftPackPopType popType) const {
    const auto it = m_PlaceConfigs.find(popType);
    return it != m_PlaceConfigs.end() ? &it->second : nullptr;
}

Match3BaseGiftPack* Match3GiftPackCtr::FindValidGiftPackByType(Match3GiftPackPopType popType) const {
    if (const std::vector<Match3BaseGiftPack*>* packs = PlacePacks(popType)) {
        for (Match3BaseGiftPack* pack : *packs) {
            if (pack->IsValid()) {
                return pack;
            }
        }
    }
    return nullptr;
}

// Asks the cache first, then the place's list. Of the fresh choices only a MainPop one is cached
// and saved as an offer; another place is searched again at the next call unless a restored entry
// still holds. Null means no player data or no valid pack.
Match3BaseGiftPack* Match3GiftPackCtr::GetGiftPack(Match3GiftPackPopType popType) {
    cfg::PBKxPlayer* data = m_Player.Data();
    if (data == nullptr) {
        return nullptr;
    }
    if (const auto cached = m_CacheValidGiftPack.find(popType); cached != m_CacheValidGiftPack.end()) {
        Match3BaseGiftPack* pack = cached->second;
        if (pack->IsValid()) {
            TryPopMainGiftPack(*pack);
            return pack;
        }
        // This drops just the cache entry, since m_Packs owns the pack; the save that follows
        // rewrites the stored offers without it.
        m_CacheValidGiftPack.erase(cached);
        SaveGiftPacks();
    }
    Match3BaseGiftPack* pack = FindValidGiftPackByType(popType);
    if (pack == nullptr) {
        return nullptr;
    }
    if (popType == Match3GiftPackPopType::MainPop) {
        m_CacheValidGiftPack[popType] = pack;
    }
    if (pack->IsPopOnce()) {
        // The mark is set when the pack is handed out, without waiting for a panel to report that
        // it was shown.
        rec::MarkGiftPackShown(*data, pack->config.id());
        m_Player.SaveAndUpload();
    }
    if (popType != Match3GiftPackPopType::MainPop) {
        return pack;
    }
    auto& record = *data->mutable_match3giftpackdata();
    // A fresh main choice advances the counter whatever kind of pack it is, while a cache hit
    // leaves it alone. The panels take their weekly picture modulo 4, so going from 7 to 8 moves
    // the index from 3 to 0.
    record.set_weekendpacknum(record.weekendpacknum() + 1);
    ScheduleWindowEnd(*pack);
    SaveGiftPacks();
    TryPopMainGiftPack(*pack);
    return pack;
}

void Match3GiftPackCtr::SaveGiftPacks() {
    cfg::PBKxPlayer* data = m_Player.Data();
    if (data == nullptr) {
        return;
    }
    std::vector<rec::ShownOffer> offers;
    for (const auto& [place, pack] : m_CacheValidGiftPack) {
        offers.push_back({static_cast<int32_t>(place), pack->config.id(), pack->GetEndTime()});
    }
    rec::SaveValidPacks(*data, offers);
    m_Player.SaveAndUpload();
}

void Match3GiftPackCtr::ScheduleWindowEnd(const Match3BaseGiftPack& pack) {
    // The time check takes whole seconds, so the integer division drops the fraction: an end at
    // 90.5 seconds gives a due of 90.
    const int64_t due = pack.GetEndTime().Ticks() / platform::TimeSpan::TicksPerSecond;
    m_Player.LocalTimeNow().RegSecondsTimeCheck(due, m_Lifetime.Guard([this] { OnUpdateTriggerGift(); }),

                                                kTimerTag, true);
}

void Match3GiftPackCtr::OnUpdateTriggerGift() {
    // Fired before the sweep, so a listener that calls GetGiftPack can change the cache while no
    // iterator into it is held.
    OnTriggerGiftPackChanged.Invoke();
    for (auto it = m_CacheValidGiftPack.begin(); it != m_CacheValidGiftPack.end();) {
        it = it->second->IsValid() ? std::next(it) : m_CacheValidGiftPack.erase(it);
    }
}

void Match3GiftPackCtr::TryPopMainGiftPack(Match3BaseGiftPack& pack) {
    const cfg::PBKxPlayer* data = m_Player.Data();
    // m_RegisterPop stops repeated GetGiftPack calls from queueing the view again;
    // ShouldPopMainOffer then judges by the window's end, the same value MarkMainPopShown hands to
    // MarkMainOfferPopped.
    if (m_RegisterPop || data == nullptr || !data->has_match3giftpackdata() ||
        !rec::ShouldPopMainOffer(*data, pack.GetEndTime())) {
        return;
    }
    m_RegisterPop = true;
    // Which pack, and how often it may come: the weekly pack once a window, a pop-once pack once, any other at
    // every run (its window ends at the moment of asking).
    platform::log::Info("[Match3GiftPackCtr] main pack {} queued as a pop-up ({})", pack.config.id(),
                        pack.config.sort_cd() == 1 ? "weekly window"
                        : pack.IsPopOnce()         ? "pop-once"
                                                   : "every run");
    ViewManager* views = ViewManagerInstall::Current();
    if (views == nullptr) {
        platform::log::Info("[Match3GiftPackCtr] no pop-up queue: the main pack {} is not queued", pack.config.id());
        return;
    }
    // The callback may run later, so it holds the pack's id by value and looks up the manager and
    // the panel name only when it opens.
    views->RegisterView(ViewSourceType::MainTriggerGiftPack, ViewType::ActivityOpen, [packId = pack.config.id()] {
        UIManager* manager = LevelServices::Panels();
        const PanelNames* names = PanelNameTable::Find(kTriggerGiftPackClass);
        if (manager == nullptr || names == nullptr) {
            platform::log::Warning("[Match3GiftPackCtr] cannot open {}", kTriggerGiftPackClass);
            return;
        }
        // std::any keeps the exact type, so the receiver has to cast to the same integer type that
        // config.id() returns.
        manager->Push(names->Name, std::any(packId));
    });
}

void Match3GiftPackCtr::MarkMainPopShown(const Match3BaseGiftPack& pack) {
    if (cfg::PBKxPlayer* data = m_Player.Data(); data != nullptr && data->has_match3giftpackdata()) {
        rec::MarkMainOfferPopped(*data, pack.GetEndTime());
        m_Player.Save(false);
    }
    // Done even without player data, so the view leaves the queue whether or not the pop could be
    // marked.
    if (ViewManager* views = ViewManagerInstall::Current()) {
        views->UnregisterFromView(ViewSourceType::MainTriggerGiftPack, ViewType::ActivityOpen);
    }
}

// Keyed by product id because the grant hook is told only the product. Beginning another pack with
// the same product replaces the earlier entry, and a pack without a pay row leaves nothing
// pending.
void Match3GiftPackCtr::BeginPurchase(const Match3BaseGiftPack& pack) {
    if (const cfg::PBKxPay* pay = pack.GetGiftPackPayConfig()) {
        m_PendingPurchases[pay->id()] = pack.config.id();
    }
}

void Match3GiftPackCtr::CancelPurchase(const Match3BaseGiftPack& pack) {
    // Searches by pack id, the map's value, so no pay row is needed and a pack that is not pending
    // changes nothing.
    std::erase_if(m_PendingPurchases, [&](const auto& entry) { return entry.second == pack.config.id(); });
}

// Matches a granted product to the pack that began its purchase; products with no pending entry
// are ignored. If pack 7 sells product 501, BeginPurchase stores 501 -> 7, the grant of 501
// records pack 7 and notes 7 in m_RecordedByGrant, and OnBuyGiftPack then finds that note.
void Match3GiftPackCtr::OnProductGranted(const cfg::PBKxPay& pay) {
    const auto pending = m_PendingPurchases.find(pay.id());
    cfg::PBKxPlayer* data = m_Player.Data();
    if (pending == m_PendingPurchases.end() || data == nullptr) {
        return;
    }
    if (const Match3BaseGiftPack* pack = FindPack(pending->second)) {
        // Inside the grant: the purchase road saves it with the product.
        rec::InitMatch3GiftPackData(*data);
        rec::RecordGiftPackPurchase(*data, pack->config.id(), m_Player.UtcNow(), pack->IsWeekly());
        m_RecordedByGrant.push_back(pack->config.id());
    }
    m_PendingPurchases.erase(pending);
}

void Match3GiftPackCtr::OnBuyGiftPack(const Match3BaseGiftPack& pack) {
    CancelPurchase(pack);
    // A note left by the grant means the purchase is already recorded; it is used up here, so
    // nothing is written twice. Without one, the purchase is recorded and saved below.
    if (std::erase(m_RecordedByGrant, pack.config.id()) > 0) {
        return;
    }
    cfg::PBKxPlayer* data = m_Player.Data();
    if (data == nullptr) {
        return;
    }
    rec::InitMatch3GiftPackData(*data);
    rec::RecordGiftPackPurchase(*data, pack.config.id(), m_Player.UtcNow(), pack.IsWeekly());
    m_Player.SaveAndUpload();
}

// Without player data the failure is not counted; otherwise the change is saved at once.
void Match3GiftPackCtr::AddFailNum() {
    if (cfg::PBKxPlayer* data = m_Player.Data()) {
        rec::AddFailNum(*data);
        m_Player.SaveAndUpload();
    }
}

void Match3GiftPackCtr::ClearFailNum() {
    if (cfg::PBKxPlayer* data = m_Player.Data()) {
        rec::ClearFailNum(*data);
        m_Player.SaveAndUpload();
    }
}

} // namespace orvel::ui::level
