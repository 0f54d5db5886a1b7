/*
 * Builds the callbacks through which the SDK layer obtains analytics data. Each callback looks up
 * its table or player when it is called, so the hooks can be made before a token table or a save
 * is loaded; until then they answer with null or an empty list.
 */
#include "analytics/SdkHooks.h"

#include "analytics/attribution/AdjustEventData.h"
#include "analytics/attribution/AdjustEventToken.h"
#include "analytics/core/CommonEventData.h"
#include "analytics/core/EventDataHelper.h"
#include "player/PlayerData.h"

#include "PBKxPlayer.pb.h"

namespace orvel::analytics {

sdk::SDK::Hooks MakeSdkHooks() {
    return {
        .attributionRecord = [](std::string_view token, int32_t value) -> std::unique_ptr<sdk::IEventData> {
            // A token missing from the table gives an empty name, and so does every token before a
            // table is loaded; no mirror record is made then.
            std::string name = AdjustEventToken::GetEventName(token);
            if (name.empty()) {
                return nullptr;
            }
            return std::make_unique<Record>(AdjustEventData::Make(std::move(name), value));
        },
        .userInfoRecord = []() -> std::unique_ptr<sdk::IEventData> {
            if (!CommonEventData::HasPlayerData()) {
                return nullptr;
            }
            return std::make_unique<UserInfoEventData>();
        },
        .totalPaymentTokens = []() -> std::vector<std::string> {
            // The source function may itself be unset, so it is tested before the call.
            const auto& source = EventDataHelper::Sources().player;
            player::PlayerData* player = source ? source() : nullptr;
            if (player == nullptr || player->Data() == nullptr) {
                return {};
            }
            return AdjustEventToken::GetTotalPaymentTokens(player->Data()->total_payment_prices());
        },
    };
}

} // namespace orvel::analytics
