#pragma once
// What every save record written by any version of the game holds, checked when a save file is read: a
// record that breaks one was damaged on the way (a flipped bit deciphers to a garbled block of 16 bytes) and
// is refused like one that cannot be parsed.
//
//   if (const std::optional<std::string> broken = schema::player::FindBrokenInvariant(record))
//       log::Error("the save is refused: {}", *broken);
//
// The checks stay below what any valid save could hold, so no save of an earlier version is refused:
// - texts (every string field, at any depth, map keys included) are UTF-8 without control characters other
//   than tab, line feed and carriage return;
// - no unknown field carries a number its message knows (the schema never changes a field's type), a number
//   more than kNewFieldNumbers past the message's highest (later versions number their new fields on from
//   it, and their saves reach older ones through the cloud copy) or the group wire type (never written by
//   the game's proto3 messages);
// - times (every Timestamp) lie within 0001-01-01 .. 9999-12-31 with nanoseconds below one second;
// - the player's level, gold level and infinity level lie within 0 .. kMaxLevel; diamonds, stars and item
//   counts are not negative (lives may be: a cost above the count leaves a negative count); item ids
//   are 1 or more.

#include "PBKxPlayer.pb.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvel::schema::player {

// Far above any level list the game has had.
inline constexpr int32_t kMaxLevel = 1'000'000;
// How far past a message's highest field number a later version's fields may reach.
inline constexpr int kNewFieldNumbers = 100;

// The first invariant the record breaks, as "<field path>: <what is wrong>", or nothing.
std::optional<std::string> FindBrokenInvariant(const ::Orvel::Match3::Config::PBLocalData& record);

} // namespace orvel::schema::player
