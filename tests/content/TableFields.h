#pragma once
// Walks string fields of config tables by path, for the content tests: "items.value.icon" goes through
// repeated fields element by element and through a map's entries ("infos.key" reaches a map's keys).

#include <google/protobuf/message.h>

#include <string>
#include <string_view>
#include <vector>

namespace orvel::test {

// One value as the content holds it, with the place it stands ("Configs/PBItems: items[2].value.icon").
struct FieldValue {
    std::string value;
    std::string where;
};

// The fields of `path` below `type`, root first; empty with `error` set when a name is not a field, a field
// on the way is not a message or the last one is not a string.
std::vector<const google::protobuf::FieldDescriptor*> ResolvePath(const google::protobuf::Descriptor* type,
                                                                  std::string_view path, std::string& error);

// Every non-empty string at the end of `path` below `message`; `address` starts each place. A path that is
// not a string field of the message's type fails the calling test.
std::vector<FieldValue> CollectStrings(const google::protobuf::Message& message, std::string_view path,
                                       const std::string& address);

} // namespace orvel::test
