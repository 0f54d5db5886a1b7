/*
 * Keeps one installed set of services for the make-up chain and supplies fallbacks where a
 * function in it is empty. Install fills the slot, and Localize and ClaimReward read it through
 * Current on each call.
 */
#include "meta/makeup/play/ChainPlayServices.h"

#include "platform/core/Context.h"
#include "platform/core/Log.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"

namespace orvel::meta::makeup::play {

namespace {

// The wrapper gives the context slot a type of its own.
struct ChainPlayServicesSlotSeam {
    ChainPlayServices value;
};
ChainPlayServices& Slot() {
    return platform::ContextSlot<ChainPlayServicesSlotSeam>().value;
}

} // namespace

void ChainPlayServices::Install(ChainPlayServices services) {
    // Replaces the whole set: a function left empty in the new one is not kept from the old.
    Slot() = std::move(services);
}

const ChainPlayServices& ChainPlayServices::Current() {
    return Slot();
}

std::string ChainPlayServices::Localize(std::string_view table, std::string_view key) {
    const ChainPlayServices& services = Current();
    // Without a localizer the key itself becomes the text.
    return services.localize ? services.localize(table, key) : std::string(key);
}

platform::Task<void> ChainPlayServices::ClaimReward(std::vector<std::pair<int32_t, int32_t>> items,
                                                    player::EItemReason reason, std::string titleKey) {
    const ChainPlayServices& services = Current();
    if (services.claimReward) {
        return services.claimReward(std::move(items), reason, std::move(titleKey));
    }
    // Checked before GetFlow. The completed task lets an awaiting caller carry on, although no
    // gift was granted.
    if (!ui::GameLogic::HasFlow(typeid(ui::ClaimReward))) {
        platform::log::Error("[MakeUp] no claim-reward flow: the gift of {} items is not granted", items.size());
        return platform::Task<void>::CompletedTask();
    }
    return ui::GameLogic::GetFlow<ui::ClaimReward>().Execute(std::move(items), reason, std::move(titleKey));
}

} // namespace orvel::meta::makeup::play
