#pragma once
// Shared pieces of the protocol schema tests.

#include "schema/protocol/RequestIdentity.h"
#include "support/MessageFiller.h"
#include "support/SchemaTestSupport.h" // FromHex, ToHex

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <string>
#include <string_view>
#include <vector>

namespace orvel::test {

// The account every request test signs its requests with.
inline const schema::protocol::RequestIdentity kIdentity{"u1", "tok"};

// Every .proto file of schema/protocol.
const std::vector<const google::protobuf::FileDescriptor*>& ProtocolFiles();

// Every message type declared in those files, nested ones included, map<> entry types excluded.
std::vector<const google::protobuf::Descriptor*> ProtocolMessageTypes();

} // namespace orvel::test
