#pragma once
// The lucky draw: the draw table (what each button sends and costs), the player's lottery record and what the
// lottery replies do to it.
//
// The record lists one entry per machine by position (0 normal, 1 rare); every read of a machine is
// bounds-checked, so a record with fewer entries shows the lucky draw without that machine instead of
// reading past the list. A successful reply without a record keeps the record held before. A draw reply
// whose prizes cannot be (an item id below 1 or a count below 0) is rejected whole: nothing is charged or
// granted.

#include "schema/config/TableText.h"
#include "schema/protocol/RequestIdentity.h"

#include "PBKxLuckyDraw.pb.h"
#include "PBLottery.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvel::schema::protocol {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kLotteryNormal = 0;
inline constexpr int32_t kLotteryRare = 1;
inline constexpr int32_t kLotteryFreeTenDrawTimes = 10;

enum class LotteryButton {
    NormalSingle,
    NormalSingleFree,
    NormalTen,
    NormalTenFree,
    RareSingle,
    RareSingleFree,
    RareTen,
    RewardedVideo,
};

// One draw: the machine and number of draws sent, and the cost the client charges after a successful reply
// (in the machine row's token item on the normal machine, in diamonds on the rare one); `drawId` is sent as
// the request's `DrawID` (empty: none, the request as without the field).
struct LotteryDraw {
    int32_t lotteryType = 0;
    int32_t times = 0;
    int64_t cost = 0;
    int32_t costItem = 0;
    std::string drawId = {};
};
// Nothing when the machine's row is missing from the table.
std::optional<LotteryDraw> PlanLotteryDraw(LotteryButton button, const cfg::LotteryOverall& machines);

pb::DrawLotteryRequest BuildDrawLotteryRequest(const RequestIdentity& identity, const LotteryDraw& draw);
pb::GetLotteryLuckyGuysRequest BuildLuckyGuysRequest(const RequestIdentity& identity, int32_t lotteryType);

class LotteryState {
public:
    const pb::Lottery* Record() const { return m_record ? &*m_record : nullptr; }
    // The machine's entry, or null when the record lacks it.
    const pb::LotteryByType* Machine(int32_t lotteryType) const;
    // The panel builds its view only with both machines.
    bool HasBothMachines() const;

    // From an enter-game reply with code 0: its user record's Lottery, when it carries one.
    void TakeFromLogin(const pb::Lottery* lottery);
    bool ApplyDataReply(const pb::GetLotteryDataReply& reply);
    // The prizes to show and grant (reason LuckyDraw) after a successful draw; nothing for a failed or
    // rejected reply. The cost of the draw is charged only when this returns something.
    std::optional<std::vector<config::ItemCount>> ApplyDrawReply(const pb::DrawLotteryReply& reply);

private:
    void Take(bool has, const pb::Lottery& lottery);

    std::optional<pb::Lottery> m_record;
};

// Free single draw: the server time has reached LastFreeTime + onePickFree of the machine's row.
bool SingleDrawFree(const LotteryState& state, const cfg::LotteryOverall& machines, int32_t lotteryType,
                    int64_t serverNow);
// Seconds until the free single draw (0 or less: free now); nothing without the machine.
std::optional<int64_t> SingleDrawCountdown(const LotteryState& state, const cfg::LotteryOverall& machines,
                                           int32_t lotteryType, int64_t serverNow);
// Free ten-draw: the normal machine's FreeTimes is 10 or more.
bool NormalTenDrawFree(const LotteryState& state);
// Red dot: a free single draw on either machine, or the free ten-draw while the feature is unlocked and both
// machines are configured.
bool LotteryRedDot(const LotteryState& state, const cfg::LotteryOverall& machines, int64_t serverNow, bool unlocked);

} // namespace orvel::schema::protocol
