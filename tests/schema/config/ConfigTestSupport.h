#pragma once
// Shared pieces of the config schema tests; the generic ones are in support/SchemaTestSupport.h.

#include "support/SchemaTestSupport.h"

#include <google/protobuf/descriptor.h>

#include <vector>

namespace orvel::test {

// Every .proto file of schema/config, as compiled into this program.
std::vector<const google::protobuf::FileDescriptor*> ConfigFiles();

} // namespace orvel::test
