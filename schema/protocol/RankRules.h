#pragma once
// Server rank lists: fetching a list, setting the player's total (update) and adding to it (increment), the
// player's own place, and the carry-over and enrolment rules around them.

#include "schema/protocol/RequestIdentity.h"

#include "PBRanklist.pb.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::schema::protocol {

// The outfit contest's fixed list id.
inline constexpr uint32_t kContestRankId = 3000;

// RankType 0: the current period, 1: the period before it. SecondRankID is 0 for every list the game fetches.
pb::GetUserRankDataRequest BuildGetRankRequest(const RequestIdentity& identity, uint32_t rankId, int32_t rankType,
                                               uint32_t secondRankId = 0);

// An update carries the player's new total. SecondRankID is the player's division on the player leaderboard
// and 0 elsewhere; the outfit is set only for the make-up battle lists. RankType is always 0.
struct RankUpdateArgs {
    uint32_t rankId = 0;
    uint32_t secondRankId = 0;
    int32_t total = 0;
    std::string name;
    std::string outfit; // look text of the battle outfit; empty for other lists
};
pb::UpdateUserRankRequest BuildUpdateRankRequest(const RequestIdentity& identity, const RankUpdateArgs& args);
// An increment carries only the amount to add; SecondRankID and RankType are 0 and OtherData is empty.
pb::IncrUserRankListRequest BuildIncrRankRequest(const RequestIdentity& identity, uint32_t rankId, int32_t amount,
                                                 std::string_view name);

// How a reader finds the player's own place.
enum class OwnPlaceRule {
    RankOrRow = 0, // the leaderboard panel: Rank when above 0, else the player's row position + 1
    Row = 1,       // guild collect and infinite level: always the player's row position + 1
    RankOnly = 2,  // ranked PVP: Rank when above 0, else no place
};
// The place counted from 1, or nothing (shown as "--").
std::optional<int32_t> OwnPlace(const pb::GetUserRankDataReply& reply, std::string_view userId, OwnPlaceRule rule);
std::string PlaceText(std::optional<int32_t> place);

// Readers that keep a fetched list: the PVE and ranked PVP lists whatever the code; the others only on code
// 0, and the leaderboard and new make-up battle also only with rows.
enum class RankListReader { Pve = 0, RankedPvp = 1, Leaderboard = 2, NewMakeUpBattle = 3, Other = 4 };
bool KeepsFetchedList(const pb::GetUserRankDataReply& reply, RankListReader reader);

// The rows the level start screen shows: the first 10.
inline constexpr int kLevelStartRankRows = 10;
int ShownRankRows(const pb::GetUserRankDataReply& reply, int limit = kLevelStartRankRows);

// Player leaderboard enrolment: a successful update reply gives the group (OtherData) and place (Rank); a
// failed one leaves both. True when they were taken.
bool ApplyLeaderboardUpdate(const pb::UpdateUserRankReply& reply, int32_t& groupId, int32_t& place);

// Guild versus guild: the points of earlier failed increments ride on the next one. Points are in one of two
// places: waiting (failed before, or kept from the save) or in flight (sent, no answer yet). Sending moves the
// waiting points in flight with the level's own, so a second increment sent before the first is answered never
// carries them again; a transport failure or any reply but a success (code 0) puts that increment's whole
// amount back to waiting; a success lets it go.
//
//   GvgPointCarry carry(save.gvgcachescore());
//   GvgIncrement sent = carry.Send(points);              // sent.amount goes to the server
//   carry.OnIncrementDone(sent, &reply);                 // or nullptr for a transport failure
//   save.set_gvgcachescore(carry.Saved());
struct GvgIncrement {
    int32_t amount = 0;  // what the increment adds on the server
    int32_t carried = 0; // the waiting points it took along
};

class GvgPointCarry {
public:
    GvgPointCarry() = default;
    explicit GvgPointCarry(int32_t waiting) : m_pending(std::max(0, waiting)) {}

    // Waiting for the next increment.
    int32_t Pending() const { return m_pending; }
    // Sent and not answered yet.
    int32_t InFlight() const { return m_inFlight; }
    // What the save keeps: the waiting points and the earlier points riding on an increment in flight (a
    // level's own points join the save only once their increment failed).
    int32_t Saved() const;
    // The amount of the next increment: the level's points plus what waits.
    int32_t NextAmount(int32_t levelPoints) const;
    // Sends the next increment: what waits goes in flight with it.
    GvgIncrement Send(int32_t levelPoints);
    // After the increment `sent`; `reply` null for a transport failure. True when it succeeded.
    bool OnIncrementDone(const GvgIncrement& sent, const pb::IncrUserRankListReply* reply);

private:
    int32_t m_pending = 0;
    int32_t m_inFlight = 0;
    int32_t m_carriedInFlight = 0;
};

} // namespace orvel::schema::protocol
