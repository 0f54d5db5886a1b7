#pragma once
// Shared pieces of the protocol schema tests.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <string>
#include <string_view>
#include <vector>

namespace orvel::test {

// Every .proto file of schema/protocol.
const std::vector<const google::protobuf::FileDescriptor*>& ProtocolFiles();

// Every message type declared in those files, nested ones included, map<> entry types excluded.
std::vector<const google::protobuf::Descriptor*> ProtocolMessageTypes();

// Sets every field of `message` and of the messages inside it to a value other than its default: numbers
// that need long varints (negative int32/int64, uint32 above 2^31), distinct strings and bytes, the last
// declared value of each enum, two elements in each repeated field and two entries with distinct keys in each
// map. Nested messages stop being filled below `depth` levels.
void FillAllFields(google::protobuf::Message& message, int depth = 4);

// The names of the fields of `message` that hold their default (singular) or are empty (repeated).
std::vector<std::string> UnsetFields(const google::protobuf::Message& message);

// "0A 03 05" <-> bytes. Spaces are ignored.
std::string FromHex(std::string_view hex);
std::string ToHex(std::string_view bytes);

} // namespace orvel::test
