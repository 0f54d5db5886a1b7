/*
 * Searches a save record for the first value that breaks a rule and returns a text with its path,
 * or nothing when all checks pass. The walk uses protobuf reflection: CheckMessage and CheckField
 * call each other down through sub-messages, repeated fields and map entries, testing texts,
 * timestamps and unknown fields on the way. The number ranges of the player are tested after that
 * walk has found nothing. The record itself is not changed.
 */
#include "schema/player/SaveInvariants.h"

#include "platform/core/Utf8.h"

#include <fmt/format.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace orvel::schema::player {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace gp = google::protobuf;

// Seconds of 0001-01-01 and of 9999-12-31 23:59:59 from the Unix epoch, the range of a Timestamp.
constexpr int64_t kMinTimestampSeconds = -62'135'596'800;
constexpr int64_t kMaxTimestampSeconds = 253'402'300'799;

// Whether the text is UTF-8 (shortest forms, no surrogates, at most U+10FFFF) with no control character
// other than tab, line feed and carriage return.
bool IsCleanText(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const platform::utf8::CodePoint cp = platform::utf8::DecodeAt(text, at);
        // A length of 0 marks bytes that do not decode. It must end the loop here, because adding
        // 0 to the position would repeat the same step forever.
        if (cp.length == 0 || (cp.value < 0x20 && cp.value != '\t' && cp.value != '\n' && cp.value != '\r') ||
            cp.value == 0x7F) {
            return false;
        }
        at += cp.length;
    }
    return true;
}

// Declared ahead because CheckField and CheckMessage call each other.
std::optional<std::string> CheckMessage(const gp::Message& message, const std::string& path);

// Takes the maximum over all fields because descriptors list them in declaration order, which need
// not follow their numbers. A message without fields gives 0.
int HighestFieldNumber(const gp::Descriptor& descriptor) {
    int highest = 0;
    for (int i = 0; i < descriptor.field_count(); ++i) {
        highest = std::max(highest, descriptor.field(i)->number());
    }
    return highest;
}

// Unknown fields are accepted within limits, so a record holding some fields that this schema
// lacks still passes. If the highest known number is 40, unknown numbers up to 40 +
// kNewFieldNumbers pass, as do unused ones below 40.
std::optional<std::string> CheckUnknownFields(const gp::Message& message, const std::string& path) {
    const gp::UnknownFieldSet& unknown = message.GetReflection()->GetUnknownFields(message);
    for (int i = 0; i < unknown.field_count(); ++i) {
        const gp::UnknownField& field = unknown.field(i);
        if (field.type() == gp::UnknownField::TYPE_GROUP) {
            return fmt::format("{}: field {} is a group", path, field.number());
        }
        // The parser keeps a known number among the unknown fields when its wire type does not fit
        // the declaration. The typed getter would then show the default and hide the stored value.
        if (message.GetDescriptor()->FindFieldByNumber(field.number()) != nullptr) {
            return fmt::format("{}: field {} has another wire type than its own", path, field.number());
        }
        if (field.number() > HighestFieldNumber(*message.GetDescriptor()) + kNewFieldNumbers) {
            return fmt::format("{}: field {} is far past the message's fields", path, field.number());
        }
    }
    return std::nullopt;
}

// The cast holds because CheckMessage has compared the descriptor first; another message type must
// not be passed in. Nanos stay non-negative for times before 1970 too, since they count forward
// from the second.
std::optional<std::string> CheckTimestamp(const gp::Message& message, const std::string& path) {
    const auto& time = static_cast<const gp::Timestamp&>(message);
    if (time.seconds() < kMinTimestampSeconds || time.seconds() > kMaxTimestampSeconds || time.nanos() < 0 ||
        time.nanos() > 999'999'999) {
        return fmt::format("{}: {}.{} is no time", path, time.seconds(), time.nanos());
    }
    return std::nullopt;
}

std::optional<std::string> CheckField(const gp::Message& message, const gp::FieldDescriptor& field,
                                      const std::string& path) {
    const gp::Reflection& reflection = *message.GetReflection();
    // A singular field takes one pass through the loop. A map counts as repeated here, its entries
    // being messages with a key and a value, so texts inside maps are tested as well.
    const int count = field.is_repeated() ? reflection.FieldSize(message, &field) : 1;
    for (int i = 0; i < count; ++i) {
        const std::string at = field.is_repeated() ? fmt::format("{}.{}[{}]", path, field.name(), i)
                                                   : fmt::format("{}.{}", path, field.name());
        // Compares type() and not cpp_type(), which is the same for strings and bytes: a bytes
        // field may hold any values and must not be tested as text.
        if (field.type() == gp::FieldDescriptor::TYPE_STRING) {
            // Reflection may return a reference to this buffer when the field is not stored as a
            // std::string, so it has to live as long as `text`.
            std::string scratch;
            const std::string& text = field.is_repeated()
                                          ? reflection.GetRepeatedStringReference(message, &field, i, &scratch)
                                          : reflection.GetStringReference(message, &field, &scratch);
            if (!IsCleanText(text)) {
                return fmt::format("{}: the text is not clean UTF-8", at);
            }
        } else if (field.cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
            const gp::Message& inner = field.is_repeated() ? reflection.GetRepeatedMessage(message, &field, i)
                                                           : reflection.GetMessage(message, &field);
            if (auto broken = CheckMessage(inner, at)) {
                return broken;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> CheckMessage(const gp::Message& message, const std::string& path) {
    if (message.GetDescriptor() == gp::Timestamp::descriptor()) {
        return CheckTimestamp(message, path);
    }
    if (auto broken = CheckUnknownFields(message, path)) {
        return broken;
    }
    std::vector<const gp::FieldDescriptor*> fields;
    // Lists the fields that are set, so absent sub-messages are not entered and the recursion goes
    // no deeper than the stored data.
    message.GetReflection()->ListFields(message, &fields);
    for (const gp::FieldDescriptor* field : fields) {
        if (auto broken = CheckField(message, *field, path)) {
            return broken;
        }
    }
    return std::nullopt;
}

// Both bounds are inclusive. Level 0 is accepted here, and CompleteLoadedRecord raises it to 1.
// For diamonds and stars the upper bound is the type's own maximum, so just a negative value can
// fail.
std::optional<std::string> CheckPlayer(const cfg::PBKxPlayer& player) {
    const struct {
        const char* name;
        int32_t value;
        int32_t least;
        int32_t most;
    } numbers[] = {
        {"level", player.level(), 0, kMaxLevel},
        {"gold_level", player.gold_level(), 0, kMaxLevel},
        {"infinity_level", player.infinity_level(), 0, kMaxLevel},
        {"diamond", player.diamond(), 0, INT32_MAX},
        {"star", player.star(), 0, INT32_MAX},
    };
    for (const auto& n : numbers) {
        if (n.value < n.least || n.value > n.most) {
            return fmt::format("localdata.player_data.{}: {} is out of {} .. {}", n.name, n.value, n.least, n.most);
        }
    }
    for (const auto& [id, count] : player.props()) {
        // A count of 0 is valid: CreateDefaultPlayerData writes an entry even for items that start
        // at 0.
        if (id < 1 || count < 0) {
            return fmt::format("localdata.player_data.props: item {} counts {}", id, count);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> FindBrokenInvariant(const cfg::PBLocalData& record) {
    if (auto broken = CheckMessage(record, "localdata")) {
        return broken;
    }
    // A record without player data has no ranges to test and passes. With both a bad text and a
    // negative diamond count, the text is the one reported.
    return record.has_player_data() ? CheckPlayer(record.player_data()) : std::nullopt;
}

} // namespace orvel::schema::player
