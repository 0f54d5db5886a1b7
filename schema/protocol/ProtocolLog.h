#pragma once
// The text of a game API message as the debug log shows it.
//
// The log keeps the protobuf JSON form of requests and replies for diagnosis, but never a secret: every
// session token (any field named UserToken, in requests and in the enter-game reply) and the purchase token
// or receipt of a payment verification (PayVarifyRequest.Token) is replaced by "***". An empty secret stays
// empty, so the line still tells whether one was sent.

#include <google/protobuf/message.h>

#include <string>

namespace orvel::schema::protocol {

inline constexpr const char* kRedactedText = "***";

// The JSON form (schema::ToJson) of a copy of `message` whose secrets, at any depth, are blanked.
std::string RedactedJson(const google::protobuf::Message& message);

} // namespace orvel::schema::protocol
