/*
 * Pure functions over a room record work out buff, rob, filling and loot values, while
 * LiveRoomState holds the player's own record and the robber names and lets server replies change
 * them. Each Apply method runs the same path: Accept tests the reply's status and bounds first,
 * only then is state touched, and the amounts travel back to the caller in a LiveReplyResult. A
 * rejected reply returns a default result with applied false and leaves the state as it was. No
 * coins or diamonds are moved here; the result only reports them.
 */
#include "schema/protocol/LiveRoomRules.h"

#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "schema/config/LiveRoomTables.h"
#include "schema/protocol/ReplyStatus.h"

#include <algorithm>
#include <cmath>

namespace orvel::schema::protocol {

namespace log = platform::log;

LiveBuff ActiveLiveBuff(const pb::LiveStream& room, int64_t serverNow) {
    // The range test comes first so that the cast below only ever yields a named enumerator; an
    // unknown type such as 7 reads as None. The age limit is inclusive: 14400 seconds after the
    // start still counts, 14401 does not.
    if (room.bufftype() < 1 || room.bufftype() > 4 || serverNow - room.buffgettime() > kLiveBuffSeconds) {
        return LiveBuff::None;
    }
    return static_cast<LiveBuff>(room.bufftype());
}

int32_t RobAttemptsLeft(const pb::LiveStream& room) {
    // AttackTimes may exceed the limit, and the clamp then keeps the count at zero: 7 attempts
    // used gives 0, not -2.
    return std::max(0, kLiveRobAttemptsPerDay - room.attacktimes());
}

bool CanRob(const pb::LiveStream& room) {
    return room.attacktimes() < kLiveRobAttemptsPerDay;
}

int64_t NewlyEarnedCoins(const pb::LiveStream& room, int64_t savedCoins) {
    // With a score of 42 and 30 coins saved, 12 are new. A score below the saved amount gives 0
    // rather than a negative gain.
    return std::max<int64_t>(0, room.score() - savedCoins);
}

bool RobberyCheckActive(const pb::LiveStream& room) {
    return room.maxscore() > kLiveRobberyCheckMinCapacity;
}

std::optional<int64_t> SecondsUntilFull(const pb::LiveStream& room, int32_t speedBonusPercent) {
    // Widened before the subtraction so the difference is taken in 64 bits. A score above the
    // capacity gives a negative value, which counts as full just like zero.
    const int64_t missing = static_cast<int64_t>(room.maxscore()) - room.score();
    if (missing < 1) {
        return std::nullopt;
    }
    // Rounded up so a fractional second never announces a full room too early. At 0 percent bonus,
    // 3 missing coins take 900 seconds.
    return static_cast<int64_t>(std::ceil(missing * config::SecondsPerLiveCoin(speedBonusPercent)));
}

std::string FullCountdownText(int64_t seconds) {
    const int64_t total = std::max<int64_t>(0, seconds);
    // Leftover seconds are dropped and hours do not wrap at a day: 3725 gives 01:02, 59 gives
    // 00:00 and 90000 gives 25:00. A negative duration has already become zero.
    return platform::l10n::Format("{0:D2}:{1:D2}", total / 3600, (total % 3600) / 60);
}

int64_t RobLoot(int32_t attackScores, bool won, bool doubleCoins) {
    if (attackScores <= 0) {
        return 0;
    }
    // The widening happens before the doubling, so a large AttackScores cannot overflow 32 bits.
    const int64_t full = static_cast<int64_t>(attackScores) * (doubleCoins ? 2 : 1);
    if (won) {
        return full;
    }
    // Adding 3 before dividing by 4 rounds up. An AttackScores of 5 with double coins makes 10,
    // and a lost rob then gives 13 / 4 = 3; a full loot of 1 still gives 1.
    return std::max<int64_t>(1, (full + 3) / 4);
}

int64_t CoinsAfterRobbery(int64_t savedCoins, int32_t robbed) {
    // A negative robbed amount counts as 0, so a robbery can never raise the coins. Saved 5 and
    // robbed 8 gives 0.
    return std::max<int64_t>(0, savedCoins - std::max(0, robbed));
}

bool LiveStreamInBounds(const pb::LiveStream& room) {
    // BuffType is not tested here; ActiveLiveBuff handles unknown values itself.
    if (room.score() < 0 || room.maxscore() < 0 || room.attacktimes() < 0 || room.buytimes() < 0 ||
        room.beattackscores() < 0 || room.hasbufftoday() < 0) {
        return false;
    }
    // A room that nobody has robbed has an empty map and passes.
    return std::all_of(room.beattackers().begin(), room.beattackers().end(),
                       [](const auto& entry) { return entry.second.scores() >= 0; });
}

pb::GetLiveStreamingRoomRequest BuildVisitRoomRequest(const RequestIdentity& identity, std::string_view targetId) {
    auto request = MakeRequest<pb::GetLiveStreamingRoomRequest>(identity);
    request.set_targetid(std::string(targetId));
    return request;
}

namespace {

// Success, with the room (when carried) and the amounts in bounds.
bool Accept(const google::protobuf::Message& reply, bool hasRoom, const pb::LiveStream& room,
            std::initializer_list<int64_t> amounts) {
    // A failed reply returns without the bounds warning, and its amounts are not looked at.
    if (!ReplySucceeded(reply)) {
        return false;
    }
    const bool amountsOk = std::all_of(amounts.begin(), amounts.end(), [](int64_t a) { return a >= 0; });
    // The room is judged only when the reply carries one, since otherwise the argument is just the
    // message's default instance. An empty amount list passes.
    if ((hasRoom && !LiveStreamInBounds(room)) || !amountsOk) {
        log::Warning("[Live] {} out of bounds; nothing of it is applied", reply.GetTypeName());
        return false;
    }
    return true;
}

} // namespace

void LiveRoomState::TakeRoom(const google::protobuf::Message& reply, bool hasRoom, const pb::LiveStream& room) {
    // The held record is replaced as a whole, not merged field by field. Call this only after
    // Accept, because nothing is checked here.
    if (hasRoom) {
        m_room = room;
    } else {
        log::Warning("[Live] {} without the room record; the held record stays", reply.GetTypeName());
    }
}

LiveReplyResult LiveRoomState::ApplyRoomData(const pb::GetLiveStreamingDataReply& reply, bool keepNames) {
    LiveReplyResult result;
    if (!Accept(reply, reply.has_livestream(), reply.livestream(), {})) {
        return result;
    }
    TakeRoom(reply, reply.has_livestream(), reply.livestream());
    // Without keepNames the names held before stay untouched; they are not cleared.
    if (keepNames) {
        // Cleared first so that the reply's list replaces the old one and robbers it no longer
        // names disappear.
        m_names.clear();
        for (const auto& [id, name] : reply.names()) {
            m_names[id] = name;
        }
    }
    result.applied = true;
    return result;
}

LiveReplyResult LiveRoomState::ApplyTake(const pb::TakeLiveStreamScoreReply& reply) {
    LiveReplyResult result;
    if (!Accept(reply, reply.has_livestream(), reply.livestream(), {reply.score()})) {
        return result;
    }
    // Must be read before TakeRoom overwrites the record. With no room held yet, 0 stands in, so a
    // first room with buff type 2 reports a change and one with type 0 does not.
    const int32_t buffBefore = m_room ? m_room->bufftype() : 0;
    TakeRoom(reply, reply.has_livestream(), reply.livestream());
    result.applied = true;
    result.coins = reply.score();
    result.extraGift = reply.hasextragift() > 0;
    result.buffChanged = m_room && m_room->bufftype() != buffBefore;
    return result;
}

LiveReplyResult LiveRoomState::ApplyVisit(const pb::GetLiveStreamingRoomReply& reply, std::string_view robberId) {
    LiveReplyResult result;
    // The false flag leaves the room out of the check, and the amounts are tested but not stored:
    // a visit must not replace the player's own record.
    if (!Accept(reply, false, pb::LiveStream::default_instance(),
                {reply.score(), reply.attackscores(), reply.maxscore()})) {
        return result;
    }
    // An empty id means the visit did not come from a rob record, so nothing is removed. Erasing
    // an id that is absent does nothing.
    if (!robberId.empty()) {
        if (m_room) {
            m_room->mutable_beattackers()->erase(std::string(robberId));
        }
        m_names.erase(std::string(robberId));
    }
    result.applied = true;
    return result;
}

LiveReplyResult LiveRoomState::ApplyAttack(const pb::AttackPersonReply& reply) {
    LiveReplyResult result;
    if (!Accept(reply, reply.has_livestream(), reply.livestream(), {})) {
        return result;
    }
    TakeRoom(reply, reply.has_livestream(), reply.livestream());
    result.applied = true;
    return result;
}

LiveReplyResult LiveRoomState::ApplyBeAttacked(const pb::BeAttackedReply& reply) {
    LiveReplyResult result;
    if (!Accept(reply, reply.has_livestream(), reply.livestream(), {reply.attackscores()})) {
        return result;
    }
    TakeRoom(reply, reply.has_livestream(), reply.livestream());
    // The name is stored under the robber's id, replacing an earlier one, because a rob record
    // without a name is not shown.
    if (!reply.attackid().empty()) {
        m_names[reply.attackid()] = reply.attackname();
    }
    result.applied = true;
    result.robbed = reply.attackscores();
    return result;
}

LiveReplyResult LiveRoomState::ApplyBuyTimes(const pb::BuyAttackTimesReply& reply) {
    LiveReplyResult result;
    if (!Accept(reply, reply.has_livestream(), reply.livestream(), {reply.cost()})) {
        return result;
    }
    TakeRoom(reply, reply.has_livestream(), reply.livestream());
    result.applied = true;
    result.cost = reply.cost();
    return result;
}

} // namespace orvel::schema::protocol
