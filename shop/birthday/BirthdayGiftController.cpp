/*
 * Runs the offer on two tracks. The per-tick track finds the running room, caches it with its
 * start and end, and from these works out the remaining time and the change event. The purchase
 * track, entered through the grant hook, ignores that cache and looks up the room and packs anew,
 * so a purchase can be recorded before any tick has run. Both bring the save's record to the
 * current window before relying on it.
 */
#include "shop/birthday/BirthdayGiftController.h"

#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/Grants.h"
#include "player/ItemEnums.h"
#include "player/PlayerData.h"
#include "schema/config/BirthdayGiftTables.h"
#include "schema/player/GiftPackRecords.h"
#include "shell/config/ConfigManager.h"
#include "shell/time/TimeManager.h"

#include <exception>

namespace orvel::shop::birthday {

namespace rules = schema::config;
namespace save = schema::player;

void BirthdayGiftController::Install(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    // The factory keeps a reference to the config manager, which must therefore outlive the
    // factories and the controllers they make.
    factories.Set(player::FeatureSlot::BirthdayGiftController, [&configs](player::PlayerData& p) {
        return std::make_unique<BirthdayGiftController>(BirthdayGiftContext{.player = p, .configs = configs});
    });
}

BirthdayGiftController* BirthdayGiftController::Of(player::PlayerData& player) {
    return player.Controllers().Get<BirthdayGiftController>(player::FeatureSlot::BirthdayGiftController);
}

int64_t BirthdayGiftController::NowTicks() const {
    if (m_context.utcNowTicks) {
        return m_context.utcNowTicks();
    }
    return m_context.player.LocalTimeNow().UtcDateTimeNow().Ticks();
}

int32_t BirthdayGiftController::GetAvailableActivityVersion() const {
    const auto* rooms = m_context.configs.Get<cfg::PBLimitedRoomData>();
    if (rooms == nullptr) {
        return 0;
    }
    const int64_t now = NowTicks();
    for (const cfg::PBLimitedRoom& room : rooms->limitedroom()) {
        // When windows overlap or touch, table order decides: with room 4 open for ticks 100 to
        // 200 and room 5 for 200 to 300, a now of 200 gives 4 if it is listed first.
        if (shell::TimeManager::ParseTimeTick(room.opentime()) <= now &&
            now <= shell::TimeManager::ParseTimeTick(room.endtime())) {
            return room.id();
        }
    }
    return 0;
}

void BirthdayGiftController::LazyInit() {
    if (m_BirthdayConfigDatas) {
        return;
    }
    const int32_t version = GetAvailableActivityVersion();
    // Nothing is cached without a running room, so the search is repeated on the next call until a
    // window opens.
    if (version == 0) {
        return;
    }
    // The table needs no null check here, because a version other than 0 can only have come from
    // it; for the same reason the loop finds its room and the optional is filled below.
    for (const cfg::PBLimitedRoom& room : m_context.configs.Get<cfg::PBLimitedRoomData>()->limitedroom()) {
        if (room.id() == version) {
            m_BirthdayConfigDatas = room;
            break;
        }
    }
    startTime = shell::TimeManager::ParseTimeTick(m_BirthdayConfigDatas->opentime());
    endTime = shell::TimeManager::ParseTimeTick(m_BirthdayConfigDatas->endtime());
    platform::log::Debug("[BirthdayGift] {} room {}", NowTicks(), version);
    // The window's start identifies it to the save's record.
    m_context.player.RefreshBirthdayGiftPack(startTime);
}

// A save without a birthday record counts as not completed, so a new player is still offered the
// packs.
bool BirthdayGiftController::IsCompleted() const {
    const cfg::PBKxPlayer* data = m_context.player.Data();
    return data != nullptr && data->has_birthdaygift() && save::IsBirthdayGiftComplete(*data);
}

// Runs the lookup itself, so the countdown may ask before the first tick. With an end of 1000 and
// a now of 400 it returns 600 ticks; at 1000 it returns zero, although the room lookup still
// counts that tick as inside the window.
platform::TimeSpan BirthdayGiftController::GetSurplusTime() {
    try {
        LazyInit();
        const int64_t now = NowTicks();
        if (!IsCompleted() && m_BirthdayConfigDatas && now < endTime) {
            return platform::TimeSpan(endTime - now);
        }
    } catch (const std::exception& e) {
        platform::log::Error("[BirthdayGift] remaining time: {}", e.what());
    }
    return platform::TimeSpan();
}

void BirthdayGiftController::OnUpdate() {
    if (m_context.player.Data() == nullptr) {
        return;
    }
    LazyInit();
    // A zero span covers an expired window, no room found and a failed lookup alike, so listeners
    // get false for each of them, again on every tick.
    if (IsCompleted() || GetSurplusTime().Ticks() == 0) {
        OnBirthdayGiftChanged.Invoke(false);
    }
}

const cfg::PBLimitedRoom* BirthdayGiftController::RunningRoom() const {
    const auto* rooms = m_context.configs.Get<cfg::PBLimitedRoomData>();
    const int32_t version = GetAvailableActivityVersion();
    if (rooms == nullptr || version == 0) {
        return nullptr;
    }
    for (const cfg::PBLimitedRoom& room : rooms->limitedroom()) {
        if (room.id() == version) {
            // Points into the config table and not at a copy, so use it at once rather than keep
            // it.
            return &room;
        }
    }
    return nullptr;
}

std::optional<schema::config::BirthdayPacks> BirthdayGiftController::Packs() const {
    const auto* table = m_context.configs.Get<cfg::PBGiftPack>();
    const int32_t version = GetAvailableActivityVersion();
    return table != nullptr && version != 0 ? rules::BirthdayPacksOf(*table, version) : std::nullopt;
}

int32_t BirthdayGiftController::PackOf(int32_t payId) const {
    const auto packs = Packs();
    if (!packs) {
        return 0;
    }
    // With a left product 11 and a right product 12, 11 gives 1, 12 gives 2 and any other product
    // gives 0.
    if (packs->left->payid() == payId) {
        return kLeftPack;
    }
    return packs->right->payid() == payId ? kRightPack : 0;
}

void BirthdayGiftController::RecordPurchase(const cfg::PBKxPay& pay) {
    cfg::PBKxPlayer* data = m_context.player.Data();
    const int32_t pack = PackOf(pay.id());
    const cfg::PBLimitedRoom* room = RunningRoom();
    // The hook passes on purchases of every kind; a product outside the running pair leaves the
    // save untouched.
    if (pack == 0 || data == nullptr || room == nullptr) {
        return;
    }
    // A window the record has not seen yet starts it anew first (no save here: the grant saves).
    save::RefreshBirthdayGiftPack(*data, shell::TimeManager::ParseTimeTick(room->opentime()));
    save::RecordBirthdayPack(*data, pack);
    if (pack != kRightPack) {
        return;
    }
    if (const auto bonus = rules::BirthdayRightPackExtra(*Packs())) {
        // Added without a save of its own, so that the mark and the bonus are written together by
        // the grant.
        player::Grants(m_context.player).AddItemNoSave(bonus->itemId, bonus->count, player::EItemReason::LimitedRoom);
    }
}

void InstallBirthdayGrantHook(player::PlayerData& player) {
    player.AddPurchaseGrantHook([](player::PlayerData& granted, const cfg::PBKxPay& pay) {
        // The controller is looked up from the player being granted, so the hook holds no pointer
        // that could go stale.
        if (BirthdayGiftController* birthday = BirthdayGiftController::Of(granted)) {
            birthday->RecordPurchase(pay);
        }
    });
}

} // namespace orvel::shop::birthday
