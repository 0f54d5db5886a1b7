#pragma once
// Opens the MessageReply envelope of a game API reply and parses its data as the reply type of the path.
//
//   pb::EntergameReply reply = MessageParser::Parse<pb::EntergameReply>(bytes);   // throws on a bad body
//
// Each reply is read into a fresh envelope, so a body without data never hands on the data of an earlier
// reply. A body that is not an envelope, or whose data is not the reply type, throws ReplyParseError (the
// reason is logged by UnpackReply).

#include "schema/protocol/UnpackReply.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace orvel::net {

class ReplyParseError : public std::runtime_error {
public:
    ReplyParseError(schema::protocol::ReplyError error, const std::string& type);
    schema::protocol::ReplyError Error() const { return m_error; }

private:
    schema::protocol::ReplyError m_error;
};

class MessageParser {
public:
    template <class T> static T Parse(std::string_view data) {
        T reply;
        const schema::protocol::ReplyError error = schema::protocol::UnpackReply(data, reply);
        if (error != schema::protocol::ReplyError::None)
            throw ReplyParseError(error, reply.GetTypeName());
        return reply;
    }
};

} // namespace orvel::net
