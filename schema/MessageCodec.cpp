/*
 * Converts protobuf messages to and from bytes and JSON, and merges them under a map-key rule.
 * Both parse paths clear the target, run the library parser, then either normalise the ordered
 * maps or, on failure, clear the target again. The writers do not normalise: they put out the
 * message as it stands. MergeChecked searches both messages for a shared map key before it lets
 * MergeFrom change anything. ReadableJsonError works on text alone, the kind ParseJson hands back
 * through `error`. No state is kept between calls.
 */
#include "schema/MessageCodec.h"

#include "platform/core/Log.h"
#include "schema/OrderedMap.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/util/json_util.h>

#include <algorithm>
#include <climits>
#include <unordered_set>
#include <vector>

namespace orvel::schema {

namespace gp = google::protobuf;
namespace log = orvel::platform::log;

namespace {

// Finds a map key of `from` already present in `into`, in the fields that MergeFrom merges rather than
// appends (maps themselves and singular message fields present on both sides).
bool FindKeyCollision(const gp::Message& into, const gp::Message& from, std::string* where) {
    const gp::Reflection* ri = into.GetReflection();
    const gp::Reflection* rf = from.GetReflection();
    std::vector<const gp::FieldDescriptor*> fields;
    // ListFields yields only fields that are set or non-empty, so whatever `from` leaves out
    // cannot collide and is not visited.
    rf->ListFields(from, &fields);
    for (const gp::FieldDescriptor* field : fields) {
        // Maps are tested first because they are repeated fields too. Other repeated fields match
        // neither branch: their elements are appended, so keys inside them never meet.
        if (IsMapLikeField(field)) {
            std::unordered_set<std::string> keys;
            for (int i = 0; i < ri->FieldSize(into, field); ++i) {
                keys.insert(MapEntryKey(ri->GetRepeatedMessage(into, field, i)));
            }
            for (int i = 0; i < rf->FieldSize(from, field); ++i) {
                std::string key = MapEntryKey(rf->GetRepeatedMessage(from, field, i));
                if (keys.count(key) != 0) {
                    *where = field->full_name() + " key " + key;
                    return true;
                }
            }
        } else if (!field->is_repeated() && field->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE &&
                   ri->HasField(into, field)) {
            // Descend only when both sides hold the message. If `into` lacks it, the merge just
            // copies it over and there is nothing to collide with.
            if (FindKeyCollision(ri->GetMessage(into, field), rf->GetMessage(from, field), where)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

bool ParseBinary(std::string_view bytes, gp::Message& out) {
    out.Clear();
    // ParseFromArray takes an int length, so the size is checked before the cast; a larger one
    // would be narrowed to a wrong length.
    if (bytes.size() > static_cast<size_t>(INT_MAX) ||
        !out.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        // The library may have filled some fields before it met the malformed part.
        out.Clear();
        return false;
    }
    NormalizeOrderedMaps(out);
    return true;
}

std::string SerializeDeterministic(const gp::Message& message) {
    std::string bytes;
    {
        // The inner scope matters: the coded stream hands back its unused buffer space when
        // destroyed, and only then does `bytes` have its final length. Returning from inside the
        // block could give a string with surplus bytes at the end.
        gp::io::StringOutputStream stream(&bytes);
        gp::io::CodedOutputStream coded(&stream);
        coded.SetSerializationDeterministic(true);
        message.SerializeToCodedStream(&coded);
    }
    return bytes;
}

bool ParseJson(std::string_view json, gp::Message& out, JsonUnknownFields unknown, std::string* error) {
    out.Clear();
    gp::util::JsonParseOptions options;
    options.ignore_unknown_fields = unknown == JsonUnknownFields::Ignore;
    const auto status = gp::util::JsonStringToMessage(gp::StringPiece(json.data(), json.size()), &out, options);
    if (!status.ok()) {
        if (error != nullptr) {
            *error = std::string(status.message().data(), status.message().size());
        }
        out.Clear();
        return false;
    }
    // JSON arrays can repeat a key just as wire data can, so the same clean-up runs here. It waits
    // for success, since a failed parse leaves nothing to normalise.
    NormalizeOrderedMaps(out);
    return true;
}

// Protobuf names an unknown field as "(items[0]) nam: Cannot find field." (no parentheses at the top level);
// say it plainly.
std::string ReadableJsonError(std::string_view message, std::string_view typeName) {
    constexpr std::string_view Suffix = ": Cannot find field.";
    std::string line(message);
    // The result has to fit one log line, so line breaks become spaces before any matching.
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::string_view text = line;
    if (text.ends_with(Suffix)) {
        text.remove_suffix(Suffix.size());
        std::string_view path;
        if (text.starts_with("(")) {
            size_t close = text.find(") ");
            if (close != std::string_view::npos) {
                // For "(items[0]) nam" the ") " is found at 9: the path is the 8 characters from
                // 1, "items[0]", and dropping 11 characters leaves "nam".
                path = text.substr(1, close - 1);
                text.remove_prefix(close + 2);
            }
        }
        // Only a single word is accepted as a field name. Anything else falls through to the
        // general handling below.
        if (!text.empty() && text.find(' ') == std::string_view::npos) {
            std::string plain = "unknown field \"" + std::string(text) + "\"";
            if (!path.empty())
                plain += " in " + std::string(path);
            return plain + " (" + std::string(typeName) + ")";
        }
    }
    // Other complaints read "(items[0].id): invalid value ..."; the path is a field path.
    if (text.starts_with("(")) {
        // "(items[0].id): invalid value" becomes "field items[0].id: invalid value"; the 3 skips
        // the "): " itself.
        size_t close = text.find("): ");
        if (close != std::string_view::npos)
            line = "field " + std::string(text.substr(1, close - 1)) + ": " + std::string(text.substr(close + 3));
    }
    // Each pass removes one type URL prefix, leaving the bare type name. The line shrinks every
    // time, so the loop ends.
    for (size_t at; (at = line.find("type.googleapis.com/")) != std::string::npos;)
        line.erase(at, std::string_view("type.googleapis.com/").size());
    return line + " (" + std::string(typeName) + ")";
}

std::string ToJson(const gp::Message& message) {
    std::string json;
    const auto status = gp::util::MessageToJsonString(message, &json, gp::util::JsonPrintOptions());
    if (!status.ok()) {
        // Only a value the JSON mapping cannot express (a timestamp out of range) gets here.
        log::Error("JSON form of {} failed: {}", message.GetDescriptor()->full_name(),
                   std::string(status.message().data(), status.message().size()));
        // An empty string marks the failure; a message with nothing set prints as "{}" instead.
        return {};
    }
    return json;
}

bool MergeChecked(gp::Message& into, const gp::Message& from) {
    // MergeFrom demands the same type on both sides, so a mismatch is turned into a logged refusal
    // here.
    if (into.GetDescriptor() != from.GetDescriptor()) {
        log::Error("MergeChecked: {} cannot merge {}", into.GetDescriptor()->full_name(),
                   from.GetDescriptor()->full_name());
        return false;
    }
    std::string where;
    // The whole tree is searched before the merge starts. Checking while merging could leave
    // `into` half changed when a collision turns up late.
    if (FindKeyCollision(into, from, &where)) {
        log::Error("MergeChecked: {} is already present", where);
        return false;
    }
    into.MergeFrom(from);
    return true;
}

} // namespace orvel::schema
