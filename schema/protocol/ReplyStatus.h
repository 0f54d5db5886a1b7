#pragma once
// The status of a game API reply, read the one way most readers read it: code 0 of a present CommonReply is
// success; any other code, and a reply that carries no CommonReply at all, is a failure. (A present
// CommonReply is always on the wire, even at its defaults, so a reply without one did not come from a
// server that meant success.) The share-code paths follow it too; the mail exchanges state their own rule
// in their topic file.

#include <google/protobuf/message.h>

#include <cstdint>
#include <optional>

namespace orvel::schema::protocol {

// The code of the reply's CommonReply; nothing when the reply carries none.
std::optional<int32_t> ReplyCode(const google::protobuf::Message& reply);

// Code 0 in a present CommonReply.
bool ReplySucceeded(const google::protobuf::Message& reply);

} // namespace orvel::schema::protocol
