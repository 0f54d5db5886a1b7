/*
 * Works out which pair of make-up suits is on offer from three config tables, the clock, the
 * player's level and completed tasks. LazyInit builds m_rotation once; IsVaild, GetGiftId and
 * GetPayId call it first, then question the rotation with fresh inputs, so their answers are not
 * cached. The two suit checks are built on GetGiftId. Without the tables m_rotation stays empty,
 * and those three calls answer false or 0.
 */
#include "shop/packs/MakeupReturnGiftPackController.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/config/ItemTables.h"
#include "schema/config/ShopTables.h"
#include "shell/config/ConfigManager.h"

#include "PBKxPay.pb.h"
#include "PBKxTask.pb.h"
#include "PBMakeupReturnGiftPack.pb.h"

#include <memory>

namespace orvel::shop::packs {

MakeupReturnGiftPackController::MakeupReturnGiftPackController(Context context) : m_context(std::move(context)) {}

void MakeupReturnGiftPackController::Install(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    // The lambda keeps a reference to configs, and the controller holds references to it and to
    // its player, so both must outlive the controller.
    factories.Set(player::FeatureSlot::MakeupReturnGiftPackController, [&configs](player::PlayerData& player) {
        return std::make_unique<MakeupReturnGiftPackController>(Context{.player = player, .configs = configs});
    });
}

MakeupReturnGiftPackController* MakeupReturnGiftPackController::Of(player::PlayerData& player) {
    return player.Controllers().Get<MakeupReturnGiftPackController>(
        player::FeatureSlot::MakeupReturnGiftPackController);
}

int64_t MakeupReturnGiftPackController::UtcNow() const {
    return m_context.utcNow ? m_context.utcNow() : m_context.player.UtcNow().ToUnixSeconds();
}

void MakeupReturnGiftPackController::LazyInit() {
    if (m_IsInit) {
        return;
    }
    // Set before the lookups, so a missing table is not looked for again by this controller.
    m_IsInit = true;
    const auto* conditions = m_context.configs.Get<cfg::PBNewReturnPackConditions>();
    const auto* packs = m_context.configs.Get<cfg::PBNewReturnPacks>();
    const auto* pays = m_context.configs.Get<cfg::PBKxPays>();
    if (conditions == nullptr || packs == nullptr || pays == nullptr) {
        return; // the loader has logged the missing table: the offer never opens
    }
    if (!conditions->conditions().empty() && conditions->conditions(0).levelgift_time() < 1) {
        platform::log::Error("[MakeupReturnGiftPack] a period of {} days: the offer stays closed",
                             conditions->conditions(0).levelgift_time());
    }
    m_rotation.emplace(*conditions, *packs, *pays);
}

bool MakeupReturnGiftPackController::IsVaild() {
    LazyInit();
    if (!m_rotation) {
        return false;
    }
    return m_rotation->IsOpen(UtcNow(), m_context.player.Level(),
                              [this](int32_t task) { return m_context.player.IsCompleteTask(task); });
}

// Worked out from the clock at the call, so an id kept by a caller can go stale when the pair
// moves on.
int32_t MakeupReturnGiftPackController::GetGiftId(int index) {
    LazyInit();
    if (!m_rotation) {
        return 0;
    }
    return m_rotation->SuitOfSlot(index, UtcNow(), m_context.player.Level(),
                                  [this](int32_t task) { return m_context.player.IsCompleteTask(task); });
}

int32_t MakeupReturnGiftPackController::GetPayId(int index) {
    LazyInit();
    if (!m_rotation) {
        return 0;
    }
    return m_rotation->ProductOfSlot(index, UtcNow(), m_context.player.Level(),
                                     [this](int32_t task) { return m_context.player.IsCompleteTask(task); });
}

float MakeupReturnGiftPackController::GetPrice(int32_t payId) {
    const auto* pays = m_context.configs.Get<cfg::PBKxPays>();
    const cfg::PBKxPay* pay = pays != nullptr ? schema::config::FindPay(*pays, payId) : nullptr;
    return pay != nullptr ? pay->price() : 0.0f;
}

bool MakeupReturnGiftPackController::IsInCurrentSuit(const cfg::PBItem& item) {
    const auto* suits = m_context.configs.Get<cfg::PBKxMakeUpSuits>();
    for (int index = 0; index < 2; ++index) {
        const int32_t suitId = GetGiftId(index);
        // An empty slot 0 ends the search without looking at slot 1.
        if (suitId == 0) {
            return false;
        }
        // A whole suit matches by its own id, a single piece by being listed in the suit; without
        // the suit table only whole suits can match.
        if (schema::config::IsSuit(item) ? item.id() == suitId
                                         : suits != nullptr && schema::config::ItemInSuit(*suits, suitId, item.id())) {
            return true;
        }
    }
    return false;
}

bool MakeupReturnGiftPackController::IsAllSuitCompleted() {
    for (int index = 0; index < 2; ++index) {
        const int32_t suitId = GetGiftId(index);
        // A slot with no suit, or one whose id has no item row, does not hold the result back:
        // with slots 0 and 502, owning 502 is enough. With both slots empty the result is true.
        const bool missing = suitId < 1 || m_context.configs.GetItem(suitId) == nullptr;
        if (!missing && !m_context.player.IsSuitHave(suitId)) {
            return false;
        }
    }
    return true;
}

std::chrono::seconds MakeupReturnGiftPackController::GetSurplusSeconds() const {
    // Being const, this cannot call LazyInit; one of the calls that does has to come first.
    if (!m_rotation) {
        return std::chrono::seconds{0};
    }
    return std::chrono::seconds{m_rotation->TimeLeft(UtcNow())};
}

} // namespace orvel::shop::packs
