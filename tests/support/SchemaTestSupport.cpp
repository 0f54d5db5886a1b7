/*
 * Turns schema descriptors into filled messages and checks what the binary form, the JSON form and
 * copying do to them. MessageTypes collects descriptors from the generated pool, FilledMessage
 * builds an instance of a type, and ForEachFilled passes one per type to a single-message check.
 * The hex and content-table helpers stand apart from this path. Problems are reported through
 * GoogleTest, except bad hex text, which throws.
 */
#include "support/SchemaTestSupport.h"

#include "platform/core/AtomicFile.h"
#include "schema/MessageEquality.h"
#include "support/BuildDirs.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/timestamp.pb.h>
#include <google/protobuf/unknown_field_set.h>

#include <cctype>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace orvel::test {

namespace gp = google::protobuf;
using schema::MessageEquals;
using schema::SerializeDeterministic;

namespace {

// A field number that no schema uses.
constexpr int kUnknownFieldNumber = 999;

void CollectTypes(const gp::Descriptor* d, std::vector<const gp::Descriptor*>& out) {
    if (d->options().map_entry()) {
        return;
    }
    out.push_back(d);
    for (int i = 0; i < d->nested_type_count(); ++i) {
        CollectTypes(d->nested_type(i), out);
    }
}

// Seconds and nanos within the range of RFC 3339 texts, distinct per Timestamp.
void MakeTimestampsValid(gp::Message& message, int& next) {
    const gp::Descriptor* d = message.GetDescriptor();
    const gp::Reflection* r = message.GetReflection();
    if (d == gp::Timestamp::descriptor()) {
        // The filler leaves seconds near -2^40, tens of thousands of years before year 1, and
        // negative nanos, which the JSON form cannot write. The first Timestamp gets 1234
        // (00:20:34 on 1 January 1970), the second 1235.
        r->SetInt64(&message, d->FindFieldByNumber(gp::Timestamp::kSecondsFieldNumber), 1234 + next++);
        r->SetInt32(&message, d->FindFieldByNumber(gp::Timestamp::kNanosFieldNumber), 500);
        return;
    }
    std::vector<const gp::FieldDescriptor*> fields;
    // ListFields gives only fields that are present, so the walk ends where the filler stopped and
    // MutableMessage adds no new submessage. Going through the descriptor instead would never end
    // for a type that contains itself.
    r->ListFields(message, &fields);
    for (const gp::FieldDescriptor* field : fields) {
        if (field->cpp_type() != gp::FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        if (field->is_repeated()) {
            for (int i = 0; i < r->FieldSize(message, field); ++i) {
                MakeTimestampsValid(*r->MutableRepeatedMessage(&message, field, i), next);
            }
        } else {
            MakeTimestampsValid(*r->MutableMessage(&message, field), next);
        }
    }
}

std::unique_ptr<gp::Message> WithUnknownField(const gp::Message& message) {
    std::unique_ptr<gp::Message> copy(message.New());
    copy->CopyFrom(message);
    // Goes on the wire as the bytes B8 3E 2A: the tag is 999 * 8 + 0 = 7992, then comes the value
    // 42.
    copy->GetReflection()->MutableUnknownFields(copy.get())->AddVarint(kUnknownFieldNumber, 42);
    return copy;
}

template <class Check> void ForEachFilled(const std::vector<const gp::Descriptor*>& types, Check check) {
    for (const gp::Descriptor* type : types) {
        // Adds the type name to each failure of this round. A failed ASSERT inside `check` ends
        // only that check, so the remaining types still run.
        SCOPED_TRACE(type->full_name());
        check(*FilledMessage(type));
    }
}

void ExpectEveryFieldSetAndBinaryRoundTrip(const gp::Message& message) {
    ASSERT_EQ(UnsetFields(message), std::vector<std::string>{});
    ExpectBinaryRoundTrip(message);
}

} // namespace

std::vector<const gp::Descriptor*> MessageTypes(const std::vector<std::string>& fileNames) {
    std::vector<const gp::Descriptor*> types;
    for (const std::string& name : fileNames) {
        const gp::FileDescriptor* file = gp::DescriptorPool::generated_pool()->FindFileByName(name);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void;
        // the loop then goes on with the other files.
        EXPECT_NE(file, nullptr) << name << " is not compiled into the test program";
        if (file == nullptr) {
            continue;
        }
        for (int i = 0; i < file->message_type_count(); ++i) {
            CollectTypes(file->message_type(i), types);
        }
    }
    return types;
}

const gp::Descriptor* ConfigMessageType(std::string_view name) {
    return gp::DescriptorPool::generated_pool()->FindMessageTypeByName("Orvel.Match3.Config." + std::string(name));
}

std::unique_ptr<gp::Message> NewMessage(const gp::Descriptor* type) {
    // `type` must be non-null and come from the generated pool, the one this factory serves. The
    // prototype stays with the factory; New makes a separate instance that the caller owns.
    return std::unique_ptr<gp::Message>(gp::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

std::unique_ptr<gp::Message> FilledMessage(const gp::Descriptor* type) {
    auto message = NewMessage(type);
    FillAllFields(*message);
    int next = 0;
    // Has to follow FillAllFields, which would overwrite the seconds and nanos.
    MakeTimestampsValid(*message, next);
    return message;
}

void ExpectBinaryRoundTrip(const gp::Message& message) {
    const std::string bytes = SerializeDeterministic(message);
    EXPECT_EQ(message.ByteSizeLong(), bytes.size());
    std::unique_ptr<gp::Message> parsed(message.New());
    // ASSERT, as the comparisons below mean nothing on a message that failed to parse.
    ASSERT_TRUE(schema::ParseBinary(bytes, *parsed));
    EXPECT_TRUE(MessageEquals(*parsed, message));
    EXPECT_EQ(schema::MessageHash(*parsed), schema::MessageHash(message));
    EXPECT_EQ(SerializeDeterministic(*parsed), bytes);
    EXPECT_EQ(parsed->GetReflection()->GetUnknownFields(*parsed).field_count(), 0);
}

void ExpectJsonRoundTrip(const gp::Message& message) {
    const std::string json = schema::ToJson(message);
    ASSERT_FALSE(json.empty());
    std::unique_ptr<gp::Message> parsed(message.New());
    std::string error;
    // With Reject, a key that the writer spells differently from the reader fails here instead of
    // being dropped silently.
    ASSERT_TRUE(schema::ParseJson(json, *parsed, schema::JsonUnknownFields::Reject, &error)) << error;
    EXPECT_TRUE(MessageEquals(*parsed, message)) << json;
}

void ExpectUnknownFieldSurvives(const gp::Message& message) {
    const auto withUnknown = WithUnknownField(message);
    const std::string bytes = SerializeDeterministic(*withUnknown);
    std::unique_ptr<gp::Message> parsed(message.New());
    ASSERT_TRUE(schema::ParseBinary(bytes, *parsed));
    // Expects exactly the field added above, so `message` must bring no unknown fields of its own.
    EXPECT_EQ(parsed->GetReflection()->GetUnknownFields(*parsed).field_count(), 1);
    EXPECT_TRUE(MessageEquals(*parsed, *withUnknown)) << "the unknown field survives the wire";
    EXPECT_EQ(SerializeDeterministic(*parsed), bytes);
}

void ExpectCopiesShareNothing(const gp::Message& message) {
    const auto source = WithUnknownField(message);
    std::unique_ptr<gp::Message> copy(message.New());
    copy->CopyFrom(*source);
    EXPECT_TRUE(MessageEquals(*copy, *source));
    std::unique_ptr<gp::Message> merged(message.New());
    merged->MergeFrom(*source);
    EXPECT_TRUE(MessageEquals(*merged, *source));

    // Storage shared with the source would be emptied along with it. The added unknown field gives
    // even a type without fields something to lose here.
    source->Clear();
    EXPECT_FALSE(MessageEquals(*copy, *source)) << "clearing the source leaves the copy alone";
    EXPECT_TRUE(MessageEquals(*copy, *merged));
    EXPECT_EQ(copy->GetReflection()->GetUnknownFields(*copy).field_count(), 1);
}

void ExpectBinaryRoundTrips(const std::vector<const gp::Descriptor*>& types) {
    ForEachFilled(types, ExpectEveryFieldSetAndBinaryRoundTrip);
}

void ExpectJsonRoundTrips(const std::vector<const gp::Descriptor*>& types) {
    ForEachFilled(types, [](const gp::Message& message) { ExpectJsonRoundTrip(message); });
}

void ExpectUnknownFieldsSurvive(const std::vector<const gp::Descriptor*>& types) {
    ForEachFilled(types, ExpectUnknownFieldSurvives);
}

void ExpectCopiesShareNothing(const std::vector<const gp::Descriptor*>& types) {
    // The lambda picks the single-message overload; the bare name is overloaded, and the template
    // could not deduce `Check` from it.
    ForEachFilled(types, [](const gp::Message& message) { ExpectCopiesShareNothing(message); });
}

std::string FromHex(std::string_view hex) {
    std::string bytes;
    // First digit of the pair being read, or -1 when none is pending; 0 cannot mark that, being a
    // digit itself. For "0A" it holds 0, then A completes the byte as 0 * 16 + 10 = 10.
    int high = -1;
    for (char c : hex) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            continue;
        }
        const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        if (v < 0 || v > 15) {
            throw std::invalid_argument("bad hex text");
        }
        if (high < 0) {
            high = v;
        } else {
            bytes.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    if (high >= 0) {
        throw std::invalid_argument("odd number of hex digits");
    }
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    std::string hex;
    // unsigned char keeps a byte such as C3 from widening to a negative int, which %X would format
    // as FFFFFFC3.
    for (unsigned char c : bytes) {
        char buf[4];
        std::snprintf(buf, sizeof buf, hex.empty() ? "%02X" : " %02X", c);
        hex += buf;
    }
    return hex;
}

std::filesystem::path ContentDir() {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "content";
}

std::filesystem::path ContentTablePath(std::string_view asset) {
    return ContentDir() / "Configs" / (std::string(asset) + ".json");
}

// ADD_FAILURE marks the test failed without ending it, so a caller that needs the content has to
// look at the result.
bool LoadJsonFile(const std::filesystem::path& path, gp::Message& out) {
    const std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text) {
        ADD_FAILURE() << "cannot read " << path;
        return false;
    }
    std::string error;
    if (!schema::ParseJson(*text, out, schema::JsonUnknownFields::Reject, &error)) {
        ADD_FAILURE() << path << ": " << error;
        return false;
    }
    return true;
}

bool LoadContentTable(std::string_view asset, gp::Message& out) {
    return LoadJsonFile(ContentTablePath(asset), out);
}

} // namespace orvel::test
