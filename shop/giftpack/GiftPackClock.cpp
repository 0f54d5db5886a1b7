/*
 * Converts between save timestamps and whole UTC seconds, and lets a grant hold back the saves
 * made inside it.
 */
#include "shop/giftpack/GiftPackClock.h"

#include "platform/core/DateTime.h"
#include "player/PlayerData.h"
#include "schema/player/SaveTime.h"

namespace orvel::shop::giftpack {

namespace {
constexpr int64_t kTicksPerSecond = 10'000'000;
}

int GiftPackSaves::s_grantDepth = 0;

int64_t GiftPackClock::UtcSeconds(const google::protobuf::Timestamp& time) {
    return schema::player::FromTimestamp(time).Ticks() / kTicksPerSecond;
}

google::protobuf::Timestamp GiftPackClock::UtcTimestamp(int64_t utcSeconds) {
    // Clamping before the multiplication keeps the ticks within DateTime's range and free of
    // overflow; negative seconds become 0.
    const int64_t maxSeconds = platform::DateTime::MaxTicks / kTicksPerSecond;
    const int64_t clamped = utcSeconds < 0 ? 0 : (utcSeconds > maxSeconds ? maxSeconds : utcSeconds);
    return schema::player::ToTimestamp(platform::DateTime(clamped * kTicksPerSecond, platform::DateTimeKind::Utc));
}

void GiftPackSaves::Save(player::PlayerData& player, bool upload) {
    // A save asked for inside a grant is dropped, not postponed. Scopes nest: leaving the inner of
    // two brings the depth to 1, still holding saves back.
    if (s_grantDepth == 0) {
        player.Save(upload);
    }
}

GiftPackSaves::GrantScope::GrantScope() {
    ++s_grantDepth;
}

GiftPackSaves::GrantScope::~GrantScope() {
    --s_grantDepth;
}

} // namespace orvel::shop::giftpack
