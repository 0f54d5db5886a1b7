#pragma once
// Reading game API replies.
//
// Every game API reply body is one serialized pb::MessageReply whose Data holds the reply message of the
// request's path. The path decides the reply type; MessageName is the server's and is never consulted.
//
//     pb::PayVarifyReply reply;
//     if (UnpackReply(body, reply) != ReplyError::None) {
//         return; // logged; `reply` is empty
//     }
//     const pb::CommonReply* status = FindCommonReply(reply);
//
// A reply that parses is handed on whatever its CommonReply code says: a non-zero code is a normal reply
// whose data means nothing, and judging it is the caller's business.

#include "PBCommon.pb.h"

#include <google/protobuf/message.h>

#include <string>
#include <string_view>

namespace orvel::schema::protocol {

enum class ReplyError {
    None = 0,
    BadEnvelope = 1, // the body is not a MessageReply
    BadData = 2,     // Data is not a valid encoding of the reply type
    WrongType = 3,   // Data parses, but a field the reply type declares arrived with another wire type
    NotAReply = 4,   // the target type has no CommonReply field: a caller's mistake
};

std::string_view ReplyErrorName(ReplyError error);

// Parses `body` into `reply`, the reply type of the request's path. Map fields kept as ordered entries get map
// semantics (a key written twice keeps its first position and its last value). On any error one line is
// logged and `reply` is left cleared: no partly filled reply is handed on.
//
// A declared field that arrives with another wire type would otherwise be kept silently as an unknown field,
// leaving the reply at its defaults, which for a CommonReply reads as success; so it counts as WrongType.
// Field numbers the type does not declare (a newer server's additions) are kept and written back. The texts of
// a reply that parses are capped to what a server keeps and its counts are never negative (LimitReply,
// ReplyLimits.h).
[[nodiscard]] ReplyError UnpackReply(std::string_view body, google::protobuf::Message& reply);

// The CommonReply of a reply message (its number differs from reply to reply), or null when the message has
// none set or its type declares none.
const pb::CommonReply* FindCommonReply(const google::protobuf::Message& reply);
// The CommonReply of a reply message, created when unset; null when its type declares none.
pb::CommonReply* MutableCommonReply(google::protobuf::Message& reply);

// A reply body as the server sends it: the reply in a MessageReply envelope named after the reply's type.
std::string PackReply(const google::protobuf::Message& reply);

} // namespace orvel::schema::protocol
