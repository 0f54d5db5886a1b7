/*
 * Serves the operation table at run time: finds a row by path, creates its messages from their
 * descriptors and packs default replies.
 */
#include "net/OperationTable.h"

#include "schema/protocol/UnpackReply.h"

#include <google/protobuf/message.h>

namespace orvel::net {

const OperationRow* FindOperationByPath(std::string_view serverPath) {
    while (serverPath.starts_with('/'))
        serverPath.remove_prefix(1);
    // The first match wins: "brindle/getranklist" yields GetRank, not GetRankAsync, which is
    // enough because both share their messages.
    for (const OperationRow& row : kOperations)
        if (row.ServerPath() == serverPath)
            return &row;
    return nullptr;
}

std::unique_ptr<google::protobuf::Message> NewMessage(DescriptorOf type) {
    const google::protobuf::Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type());
    // The factory keeps the prototype; the caller owns the new message.
    return std::unique_ptr<google::protobuf::Message>(prototype->New());
}

std::string DefaultReplyBody(const OperationRow& row, int32_t code) {
    const std::unique_ptr<google::protobuf::Message> reply = NewMessage(row.reply);
    // A reply type without a common status is packed without the code.
    if (pb::CommonReply* status = schema::protocol::MutableCommonReply(*reply))
        status->set_code(code);
    return schema::protocol::PackReply(*reply);
}

} // namespace orvel::net
