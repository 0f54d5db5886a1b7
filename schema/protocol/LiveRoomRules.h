#pragma once
// The live room: the player's own room record and robber names as the client holds them, what each live
// room reply does to them, and the small rules of the room (buffs, rob attempts, filling, loot).
//
// Every reply is bounds-checked before anything of it is applied: a room record or an amount that cannot be
// (a negative coin count, capacity, attempt count, price or loot) rejects the whole reply with one log line,
// since applying it would grant or take items the server never meant. A successful reply without its room
// record keeps the record held before and applies the rest.

#include "schema/protocol/RequestIdentity.h"

#include "PBLive.pb.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::schema::protocol {

inline constexpr int32_t kLiveRobAttemptsPerDay = 5;
inline constexpr int64_t kLiveBuffSeconds = 14400;
// The robbery check asks nothing of the server while the capacity is this or less.
inline constexpr int32_t kLiveRobberyCheckMinCapacity = 36;

enum class LiveBuff { None = 0, Speed = 1, DoubleRoamCoin = 2, ShieldedAttack = 3, MoreSteps = 4 };

// The buff while server time minus BuffGetTime is at most 14400 seconds; None afterwards.
LiveBuff ActiveLiveBuff(const pb::LiveStream& room, int64_t serverNow);
// max(0, 5 - AttackTimes); a rob is allowed while AttackTimes is below 5.
int32_t RobAttemptsLeft(const pb::LiveStream& room);
bool CanRob(const pb::LiveStream& room);
// The part of Score above the coins the save keeps, not below 0.
int64_t NewlyEarnedCoins(const pb::LiveStream& room, int64_t savedCoins);
bool RobberyCheckActive(const pb::LiveStream& room);
// Seconds until full at the given speed bonus (one coin per 300 seconds at 0 percent); nothing once full
// (fewer than one coin missing).
std::optional<int64_t> SecondsUntilFull(const pb::LiveStream& room, int32_t speedBonusPercent);
// "hh:mm" of a duration in seconds.
std::string FullCountdownText(int64_t seconds);

// The loot of a rob level: AttackScores when won (twice with the robber's own DoubleRoamCoin buff), a quarter
// of that when lost, rounded up and at least 1. Nothing to rob (0) gives 0.
int64_t RobLoot(int32_t attackScores, bool won, bool doubleCoins);
// The gathered coins after the own room was robbed: lowered by the robbed amount, not below 0.
int64_t CoinsAfterRobbery(int64_t savedCoins, int32_t robbed);

// A room and every amount in it are whole non-negative numbers.
bool LiveStreamInBounds(const pb::LiveStream& room);

pb::GetLiveStreamingRoomRequest BuildVisitRoomRequest(const RequestIdentity& identity, std::string_view targetId);

struct LiveReplyResult {
    bool applied = false;
    int64_t coins = 0;        // take: coins to grant (earning item, reason LivingRoom)
    bool extraGift = false;   // take: one extra gift to draw
    int64_t cost = 0;         // buy: diamonds to take (reason LiveBuyTimes)
    int64_t robbed = 0;       // robbed: coins the robber took
    bool buffChanged = false; // take: the room now has another buff type than before
};

class LiveRoomState {
public:
    const pb::LiveStream* Room() const { return m_room ? &*m_room : nullptr; }
    // Robber names by user id; a rob record shows only for a robber named here.
    const std::map<std::string, std::string>& Names() const { return m_names; }

    // Own room data: the room and the robber names (the quiet main-screen fetch keeps only the room).
    LiveReplyResult ApplyRoomData(const pb::GetLiveStreamingDataReply& reply, bool keepNames = true);
    LiveReplyResult ApplyTake(const pb::TakeLiveStreamScoreReply& reply);
    // A visit from a rob record also drops that robber from the room's robberies and the names.
    LiveReplyResult ApplyVisit(const pb::GetLiveStreamingRoomReply& reply, std::string_view robberId);
    LiveReplyResult ApplyAttack(const pb::AttackPersonReply& reply);
    LiveReplyResult ApplyBeAttacked(const pb::BeAttackedReply& reply);
    LiveReplyResult ApplyBuyTimes(const pb::BuyAttackTimesReply& reply);

private:
    void TakeRoom(const google::protobuf::Message& reply, bool hasRoom, const pb::LiveStream& room);

    std::optional<pb::LiveStream> m_room;
    std::map<std::string, std::string> m_names;
};

} // namespace orvel::schema::protocol
