#pragma once
// Binary and JSON forms of any message, in the one way the whole program reads and writes them.
//
// Both parsers normalise ordered maps after reading (OrderedMap.h), so a message handed on is always a
// proper map again; a failed parse leaves the message empty, never half filled. None of these functions
// logs a parse failure: the caller knows what was being read and logs its own line.

#include <google/protobuf/message.h>

#include <string>
#include <string_view>

namespace orvel::schema {

// Clears `out`, reads the published wire format into it and normalises its ordered maps. Empty input is a
// valid message with every field at its default. False (and `out` cleared) on malformed bytes.
bool ParseBinary(std::string_view bytes, google::protobuf::Message& out);

// The wire form with map<> entries sorted by key, so equal messages give equal bytes (golden files,
// content hashes). Ordered maps keep their own order, which is part of their content.
std::string SerializeDeterministic(const google::protobuf::Message& message);

enum class JsonUnknownFields {
    Ignore, // the config reader: fields the message does not know are skipped
    Reject, // the library default: an unknown field is a parse error
};

// Clears `out` and reads the protobuf JSON mapping (field JSON names or schema names, enum names or
// numbers; ordered maps as arrays of {"key", "value"} objects). On failure `out` is cleared and `error`, when
// given, receives the parser's message.
bool ParseJson(std::string_view json, google::protobuf::Message& out,
               JsonUnknownFields unknown = JsonUnknownFields::Ignore, std::string* error = nullptr);

// The JSON parser's complaint as one plain line for a person fixing the file: "unknown field \"nam\" in
// items[0] (<typeName>)", "field items[0].id: invalid value ... (<typeName>)".
std::string ReadableJsonError(std::string_view parserMessage, std::string_view typeName);

// The protobuf JSON mapping at the library's default settings: JSON names in field-number order, fields at
// their default left out, enums by name, 64-bit integers as strings, timestamps as RFC 3339 texts in UTC.
// This is the text of replay uploads and of diagnostic log lines.
std::string ToJson(const google::protobuf::Message& message);

// MergeFrom with the map rule of config messages: when `from` holds a map key (map<> or ordered map, at any
// depth that is merged field by field) that `into` already holds, nothing changes, one error line names the
// field and key, and the result is false. Otherwise the protobuf MergeFrom: non-default scalars and
// non-empty strings overwrite, bools only with true, message fields merge, repeated fields and map entries
// append, unknown fields append.
bool MergeChecked(google::protobuf::Message& into, const google::protobuf::Message& from);

} // namespace orvel::schema
