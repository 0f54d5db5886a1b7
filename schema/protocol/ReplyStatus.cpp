/*
 * Reads a reply's status code through FindCommonReply and reduces it to success or failure.
 */
#include "schema/protocol/ReplyStatus.h"

#include "schema/protocol/UnpackReply.h"

namespace orvel::schema::protocol {

std::optional<int32_t> ReplyCode(const google::protobuf::Message& reply) {
    const pb::CommonReply* status = FindCommonReply(reply);
    if (status == nullptr) {
        return std::nullopt;
    }
    return status->code();
}

bool ReplySucceeded(const google::protobuf::Message& reply) {
    // An empty optional never equals 0, so a missing status is a failure.
    return ReplyCode(reply) == 0;
}

} // namespace orvel::schema::protocol
