/*
 * Builds the exception text from the error's name and the expected reply type.
 */
#include "net/MessageParser.h"

namespace orvel::net {

ReplyParseError::ReplyParseError(schema::protocol::ReplyError error, const std::string& type)
    : std::runtime_error(std::string(schema::protocol::ReplyErrorName(error)) + " reply for " + type), m_error(error) {}

} // namespace orvel::net
