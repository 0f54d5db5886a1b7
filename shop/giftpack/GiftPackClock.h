#pragma once
// What the gift-pack controllers share: the save's Timestamps read and written as whole seconds since year 1
// (the clock values of TimeManager), and a save switch that a purchase grant turns off so that what the
// controllers record goes into the grant's own save.
//
//   const int64_t start = GiftPackClock::UtcSeconds(pack.stage_gift_pack_start());
//   *pack.mutable_stage_gift_pack_start() = GiftPackClock::UtcTimestamp(start);
//   GiftPackSaves::Save(player, /*upload=*/true);   // nothing while a grant is recording
//
// Main thread only.

#include <google/protobuf/timestamp.pb.h>

#include <cstdint>

namespace orvel::player {
class PlayerData;
}

namespace orvel::shop::giftpack {

struct GiftPackClock {
    static constexpr int64_t kSecondsPerHour = 3'600;
    static constexpr int64_t kSecondsPerDay = 86'400;

    // The stored UTC instant in seconds since year 1.
    static int64_t UtcSeconds(const google::protobuf::Timestamp& time);
    static google::protobuf::Timestamp UtcTimestamp(int64_t utcSeconds);
};

class GiftPackSaves {
public:
    // Writes the save unless a grant is recording (the grant saves once, with upload, when it ends).
    static void Save(player::PlayerData& player, bool upload);

    // While alive, Save does nothing.
    class GrantScope {
    public:
        GrantScope();
        ~GrantScope();
        GrantScope(const GrantScope&) = delete;
        GrantScope& operator=(const GrantScope&) = delete;
    };

private:
    static int s_grantDepth;
};

} // namespace orvel::shop::giftpack
