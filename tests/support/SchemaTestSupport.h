#pragma once
// Shared pieces of the config schema tests: the message types of a set of schema files, the every-field round
// trips through the binary and JSON forms, hex texts of golden bytes and the sample tables of content/Configs.

#include "schema/MessageCodec.h"
#include "support/MessageFiller.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::test {

// ---- message types ----

// The message types declared in the named schema files, nested ones included, map<> entry types excluded (the
// entry messages of ordered maps are declared, so they are in). A file the program does not hold fails the test.
std::vector<const google::protobuf::Descriptor*> MessageTypes(const std::vector<std::string>& fileNames);

// The config message type of a name ("PBItems" is Orvel.Match3.Config.PBItems), or null.
const google::protobuf::Descriptor* ConfigMessageType(std::string_view name);

std::unique_ptr<google::protobuf::Message> NewMessage(const google::protobuf::Descriptor* type);

// A message of `type` with every field set by FillAllFields, each Timestamp inside it then holding a moment
// that the JSON form can write.
std::unique_ptr<google::protobuf::Message> FilledMessage(const google::protobuf::Descriptor* type);

// ---- round trips of one message ----

// The deterministic bytes read back equal (also by hash), write the same bytes again and leave no unknown
// field.
void ExpectBinaryRoundTrip(const google::protobuf::Message& message);
// The JSON text reads back equal, field names the message does not know rejected.
void ExpectJsonRoundTrip(const google::protobuf::Message& message);
// A field number no schema uses, as a newer writer might add, survives a read and a write byte for byte.
void ExpectUnknownFieldSurvives(const google::protobuf::Message& message);
// A copy and a merge equal their source, unknown field included, and stay so when the source is cleared.
void ExpectCopiesShareNothing(const google::protobuf::Message& message);

// ---- the same for a FilledMessage of each type, one trace per type ----

// Also checks that every field of each message is set.
void ExpectBinaryRoundTrips(const std::vector<const google::protobuf::Descriptor*>& types);
void ExpectJsonRoundTrips(const std::vector<const google::protobuf::Descriptor*>& types);
void ExpectUnknownFieldsSurvive(const std::vector<const google::protobuf::Descriptor*>& types);
void ExpectCopiesShareNothing(const std::vector<const google::protobuf::Descriptor*>& types);

// ---- fixtures ----

// "0A 03 05" <-> bytes. White space is ignored; a digit that is no hex digit, or an odd count, throws.
std::string FromHex(std::string_view hex);
std::string ToHex(std::string_view bytes);

// A message from the hex text of its bytes; bytes that do not parse fail the test.
template <class T> T ParsedHex(std::string_view hex) {
    T message;
    EXPECT_TRUE(schema::ParseBinary(FromHex(hex), message)) << hex;
    return message;
}

// ---- sample content ----

// content/ of the source tree.
std::filesystem::path ContentDir();
// The JSON file of the asset "Configs/<asset>": content/Configs/<asset>.json.
std::filesystem::path ContentTablePath(std::string_view asset);

// Reads a protobuf JSON file into `out`, rejecting field names the message does not know (a misspelt key in
// our own content is an error); false, with a test failure naming the file, when it is missing or bad.
bool LoadJsonFile(const std::filesystem::path& path, google::protobuf::Message& out);
bool LoadContentTable(std::string_view asset, google::protobuf::Message& out);

// The table of an asset, by default the one named after the message type ("Configs/PBItems" for PBItems).
template <class T> T LoadContentTable(const std::string& asset = T::descriptor()->name()) {
    T table;
    LoadContentTable(asset, table);
    return table;
}

} // namespace orvel::test
