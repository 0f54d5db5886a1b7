#pragma once
// What the development server's route files share: the request a handler was sent (empty when the body does
// not parse: its fields read as defaults), a code-0 reply, a refusal, the reply of a handler a route wraps,
// and a random source the server's threads draw from.
//
//   const auto asked = Parsed<pb::GetUserRankDataRequest>(request);
//   return Ok(reply);
//   const auto listed = Ask<pb::GetGuildMemberListReply>(inner, "brindle/guild/member", asked);
//
// Thread-safe (Draws under its mutex).

#include "schema/protocol/UnpackReply.h"
#include "support/GameServerFake.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace orvel::tools::devserver {

// The refusal of a second take of what pays once (a rank's period or run, an edition, a settlement).
inline constexpr int32_t kAlreadyTaken = 139;

template <class Request> Request Parsed(const test::GameServerFake::Received& received) {
    Request request;
    request.ParseFromString(received.body);
    return request;
}

template <class Reply> test::GameServerFake::Answer Ok(Reply reply) {
    reply.mutable_commonreply()->set_code(0);
    return test::GameServerFake::Reply(reply);
}

// A refusal: the code and its message.
template <class Reply> test::GameServerFake::Answer Refuse(int32_t code, std::string_view why) {
    Reply reply;
    reply.mutable_commonreply()->set_code(code);
    reply.mutable_commonreply()->set_msg(std::string(why));
    return test::GameServerFake::Reply(reply);
}

// What a wrapped handler replied, or nothing (no handler before, or a reply that does not unpack).
template <class Reply, class Request>
std::optional<Reply> Ask(const test::GameServerFake::Handler& inner, std::string_view path, const Request& request) {
    if (!inner) {
        return std::nullopt;
    }
    const test::GameServerFake::Answer answer = inner(test::GameServerFake::Received{
        .method = "POST", .path = std::string(path), .body = request.SerializeAsString()});
    Reply reply;
    if (schema::protocol::UnpackReply(answer.body, reply) != schema::protocol::ReplyError::None) {
        return std::nullopt;
    }
    return reply;
}

// Shared by a route's handlers, which the server may run on several threads at once.
struct Draws {
    std::mutex mutex;
    std::mt19937 random{std::random_device{}()};
};

} // namespace orvel::tools::devserver
