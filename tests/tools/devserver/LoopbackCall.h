#pragma once
// One request to a development server on loopback, as the tests of its routes send it.
//
//   pb::GetUserRankDataReply rows;
//   ASSERT_EQ(CallServer(m_server, "brindle/getranklist", request, rows), 0);

#include "DevSeed.h"
#include "schema/protocol/UnpackReply.h"
#include "support/GameServerFake.h"

#include <google/protobuf/message.h>
#include <httplib.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace orvel::tools::devserver {

// The reply's code; -1 when it did not come back or does not parse.
template <class Reply>
int32_t CallServer(const test::GameServerFake& server, std::string_view path, const google::protobuf::Message& request,
                   Reply& reply) {
    httplib::Client client("127.0.0.1", std::stoi(server.Host().substr(server.Host().find(':') + 1)));
    const auto result =
        client.Post(("/" + std::string(path)).c_str(), request.SerializeAsString(), "application/x-protobuf");
    if (!result || result->status != 200 ||
        schema::protocol::UnpackReply(result->body, reply) != schema::protocol::ReplyError::None) {
        return -1;
    }
    return reply.commonreply().code();
}

// `seed` with an account for each id, as players who signed up before: only a server's accounts enter the game.
inline DevSeed WithAccounts(DevSeed seed, std::initializer_list<std::string_view> ids) {
    for (std::string_view id : ids) {
        SeedUser& user = seed.users.emplace_back();
        user.userId = std::string(id);
        user.player.set_user_id(user.userId);
    }
    return seed;
}

} // namespace orvel::tools::devserver
