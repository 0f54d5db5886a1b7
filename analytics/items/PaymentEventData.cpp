/*
 * Builds the payment record for one step of a store purchase and turns a purchase source into its
 * analytics text. Make reads the player through the shared analytics sources, adds the caller's
 * purchase values and gets the source text from GetSource. It only builds the record; sending it
 * is the caller's step. The tables are constant, so no state is kept between calls.
 */
#include "analytics/items/PaymentEventData.h"

#include "analytics/core/EventDataHelper.h"
#include "player/PlayerData.h"
#include "sdk/core/SDK.h"

#include "PBKxPlayer.pb.h"

#include <array>

namespace orvel::analytics {
namespace {

// Make lists its values in exactly this order, so a field added, removed or moved here needs the
// same change there.
constexpr FieldSpec kPaymentFields[] = {
    {"total_charge", FieldType::Int}, {"level_pos_id", FieldType::Int},  {"action", FieldType::Text},
    {"amount", FieldType::Int},       {"pay_id", FieldType::Int},        {"product_id", FieldType::Text},
    {"order_id", FieldType::Text},    {"order_source", FieldType::Text}, {"network_time", FieldType::Int},
};
constexpr RecordSpec kPaymentSpec{"payment", kPaymentFields};

// The texts of the sources 1 to 12, 15 and 16; the others are sent as their names.
struct SourceText {
    sdk::EPaymentSource source;
    std::string_view text;
};
// The size must match the number of entries: a spare slot would hold source value 0 with an empty
// text, which GetSource could match.
constexpr std::array<SourceText, 14> kSourceTexts = {{
    {sdk::EPaymentSource::LifeGiftPack, "life_giftpack"},
    {sdk::EPaymentSource::NoviceGiftPack, "novice_giftpack"},
    {sdk::EPaymentSource::TimeLimitedPack, "TimeLimitedPack"},
    {sdk::EPaymentSource::ExtraStep, "extra_step"},
    {sdk::EPaymentSource::Prop_HRocket, "sparklingray_horizontal"},
    {sdk::EPaymentSource::Prop_VRocket, "sparklingray_vertical"},
    {sdk::EPaymentSource::Prop_Bomb, "energycube"},
    {sdk::EPaymentSource::Prop_Rainbow, "iridescentcrystal"},
    {sdk::EPaymentSource::Prop_Hammer, "hammer"},
    {sdk::EPaymentSource::Prop_Refresh, "refresh"},
    {sdk::EPaymentSource::Prop_Dart, "dart"},
    {sdk::EPaymentSource::Prop_Bowling, "bowling"},
    {sdk::EPaymentSource::StageGiftPack, "stage_giftpack"},
    {sdk::EPaymentSource::WeekGiftPack, "WeekGiftPack"},
}};

} // namespace

const RecordSpec& PaymentEventData::Spec() {
    return kPaymentSpec;
}

std::string PaymentEventData::GetSource(sdk::EPaymentSource source) {
    for (const SourceText& entry : kSourceTexts) {
        if (entry.source == source) {
            return std::string(entry.text);
        }
    }
    // Reached for a source outside the table. An unnamed value of 999 would become "999".
    const std::string_view name = sdk::EnumName(source);
    return name.empty() ? std::to_string(static_cast<int32_t>(source)) : std::string(name);
}

Record PaymentEventData::Make(std::string_view action, const Purchase& purchase) {
    const auto& source = EventDataHelper::Sources().player;
    player::PlayerData* player = source ? source() : nullptr;
    // A player can exist before its save is loaded, so both are checked before the save or the
    // level is read.
    const bool loaded = player != nullptr && player->Data() != nullptr;
    // Without an order id the field stays null, which is distinct from an order id that is an
    // empty text.
    FieldValue orderId = purchase.orderId ? FieldValue(*purchase.orderId) : FieldValue();
    return Record(kPaymentSpec,
                  {loaded ? sdk::SDK::Cents(player->Data()->total_payment_prices()) : -1, loaded ? player->Level() : -1,
                   std::string(action), sdk::SDK::Cents(purchase.price), purchase.payId, purchase.productId,
                   std::move(orderId), GetSource(purchase.source), purchase.networkTime});
}

} // namespace orvel::analytics
