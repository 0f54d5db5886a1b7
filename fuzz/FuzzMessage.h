#pragma once
// A message from fuzz bytes the way the game's readers take files: JSON when the bytes start with '{',
// else the binary form.

#include "schema/MessageCodec.h"

#include <string_view>

namespace orvel::fuzz {

inline bool ReadMessage(std::string_view bytes, google::protobuf::Message& out) {
    return !bytes.empty() && bytes.front() == '{' ? schema::ParseJson(bytes, out, schema::JsonUnknownFields::Ignore)
                                                  : schema::ParseBinary(bytes, out);
}

} // namespace orvel::fuzz
