#pragma once
// Shared pieces of the config schema tests.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::test {

// Every .proto file of schema/config, as compiled into this program.
std::vector<const google::protobuf::FileDescriptor*> ConfigFiles();

// The message types declared in the given files, nested ones included, map<> entry types excluded.
std::vector<const google::protobuf::Descriptor*> MessageTypes(const std::vector<std::string>& fileNames);

std::unique_ptr<google::protobuf::Message> NewMessage(const google::protobuf::Descriptor* type);

// Sets every field of `message`, and of the messages inside it down to `depth` levels, to a value other than
// its default: negative int32 (ten-byte varints), uint32 above 2^31, distinct UTF-8 strings, the last declared
// value of each enum, two elements per repeated field and two entries with distinct keys per map (ordered
// maps included). Timestamps get valid values.
void FillAllFields(google::protobuf::Message& message, int depth = 3);

// The fields of `message` (not of nested messages) that hold their default or are empty.
std::vector<std::string> UnsetFields(const google::protobuf::Message& message);

// "0A 03 05" <-> bytes; spaces are ignored.
std::string FromHex(std::string_view hex);
std::string ToHex(std::string_view bytes);

// content/ of the source tree.
std::filesystem::path ContentDir();

// Reads a protobuf JSON file into `out`, rejecting field names the message does not know (a misspelt key in
// our own content is an error); false, with a test failure naming the file, when it is missing or bad.
bool LoadJsonFile(const std::filesystem::path& path, google::protobuf::Message& out);

} // namespace orvel::test
