#pragma once
// Equality and hashing of any message, for tests and diagnostics.
//
// Rules: numbers, enums and bools by value; strings by their bytes; floats and doubles by bit pattern (a NaN
// equals the same NaN, 0.0 differs from -0.0); message fields by their own content, both absent being
// equal and absent differing from present-but-empty; repeated fields element by element in order; map<>
// fields and ordered maps (OrderedMap.h) as the same keys with equal values in any order, a missing map
// value counting as an empty one; and the fields the message did not know, by their bytes in the order read.
//
// MessageHash agrees with MessageEquals: equal messages hash equal, whatever the order of their map entries.
// It is deterministic across runs and builds (no std::hash), so it may be kept in golden files.

#include <google/protobuf/message.h>

#include <cstdint>

namespace orvel::schema {

bool MessageEquals(const google::protobuf::Message& a, const google::protobuf::Message& b);

std::uint64_t MessageHash(const google::protobuf::Message& message);

} // namespace orvel::schema
