#pragma once
// One request to a development server on loopback, as the tests of its routes send it.
//
//   pb::GetUserRankDataReply rows;
//   ASSERT_EQ(CallServer(m_server, "brindle/getranklist", request, rows), 0);

#include "schema/protocol/UnpackReply.h"
#include "support/GameServerFake.h"

#include <google/protobuf/message.h>
#include <httplib.h>

#include <cstdint>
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

} // namespace orvel::tools::devserver
