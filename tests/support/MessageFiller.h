#pragma once
// Fills messages of any schema through reflection, for round-trip and golden tests.

#include <google/protobuf/message.h>

#include <string>
#include <vector>

namespace orvel::test {

// Sets every field of `message` and of the messages inside it to a value other than its default: numbers
// that need long varints (negative int32/int64, uint32 above 2^31), distinct strings and bytes, the last
// declared value of each enum, two elements in each repeated field and two entries with distinct keys in each
// map (map<> fields and ordered maps alike, as both are repeated entries). Nested messages stop being filled
// below `depth` levels.
void FillAllFields(google::protobuf::Message& message, int depth = 4);

// The names of the fields of `message` that hold their default (singular) or are empty (repeated).
std::vector<std::string> UnsetFields(const google::protobuf::Message& message);

} // namespace orvel::test
