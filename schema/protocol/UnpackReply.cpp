/*
 * Converts between reply messages and the envelope they travel in, using protobuf reflection so
 * that one routine serves every reply type. UnpackReply goes from target type to envelope to inner
 * data, and each failure leaves through Fail, which empties the reply and logs the reason. The
 * same CommonReply lookup decides whether a type is a reply at all and where its status is found.
 */
#include "schema/protocol/UnpackReply.h"

#include "platform/core/Log.h"
#include "schema/MessageCodec.h"
#include "schema/protocol/ReplyLimits.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>

namespace orvel::schema::protocol {

namespace gp = google::protobuf;
namespace log = platform::log;

namespace {

const gp::FieldDescriptor* CommonReplyField(const gp::Descriptor* descriptor) {
    const gp::FieldDescriptor* field = descriptor->FindFieldByName("CommonReply");
    // For a scalar field message_type() is null, so the last test also refuses a field that has
    // the right name but is no message.
    if (field == nullptr || field->is_repeated() || field->message_type() != pb::CommonReply::descriptor()) {
        return nullptr;
    }
    return field;
}

// True when the message or any message inside it holds an unknown field whose number its type declares: the
// parser keeps such a field aside instead of failing, so the declared field silently stays at its default.
bool HasMistypedField(const gp::Message& message) {
    const gp::Reflection* reflection = message.GetReflection();
    const gp::Descriptor* descriptor = message.GetDescriptor();
    const gp::UnknownFieldSet& unknown = reflection->GetUnknownFields(message);
    for (int i = 0; i < unknown.field_count(); ++i) {
        // If a type declares field 3 as a string and the body sends 3 as a varint, the parser
        // files it under unknown fields; finding number 3 in the descriptor exposes that.
        if (descriptor->FindFieldByNumber(unknown.field(i).number()) != nullptr) {
            return true;
        }
    }
    std::vector<const gp::FieldDescriptor*> fields;
    // ListFields returns only fields that are present, so the recursion follows the data received
    // and ends even for a type that contains itself.
    reflection->ListFields(message, &fields);
    for (const gp::FieldDescriptor* field : fields) {
        if (field->cpp_type() != gp::FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        if (!field->is_repeated()) {
            if (HasMistypedField(reflection->GetMessage(message, field))) {
                return true;
            }
            continue;
        }
        for (int i = 0; i < reflection->FieldSize(message, field); ++i) {
            if (HasMistypedField(reflection->GetRepeatedMessage(message, field, i))) {
                return true;
            }
        }
    }
    return false;
}

ReplyError Fail(gp::Message& reply, ReplyError error, size_t bodySize) {
    reply.Clear();
    log::Warning("[Protocol] {} reply of {} bytes rejected: {}", reply.GetTypeName(), bodySize, ReplyErrorName(error));
    return error;
}

} // namespace

std::string_view ReplyErrorName(ReplyError error) {
    switch (error) {
    case ReplyError::None:
        return "none";
    case ReplyError::BadEnvelope:
        return "not a MessageReply envelope";
    case ReplyError::BadData:
        return "data is not a valid reply message";
    case ReplyError::WrongType:
        return "data holds another message type";
    case ReplyError::NotAReply:
        return "target type has no CommonReply field";
    }
    return "unknown error";
}

ReplyError UnpackReply(std::string_view body, gp::Message& reply) {
    // Checked before any parsing, since a wrong target type is a mistake whatever the body holds.
    if (CommonReplyField(reply.GetDescriptor()) == nullptr) {
        return Fail(reply, ReplyError::NotAReply, body.size());
    }
    pb::MessageReply envelope;
    if (!envelope.ParseFromArray(body.data(), static_cast<int>(body.size())) || HasMistypedField(envelope)) {
        return Fail(reply, ReplyError::BadEnvelope, body.size());
    }
    if (!ParseBinary(envelope.data(), reply)) {
        return Fail(reply, ReplyError::BadData, body.size());
    }
    if (HasMistypedField(reply)) {
        return Fail(reply, ReplyError::WrongType, body.size());
    }
    // Limits are applied last, so they touch only a reply that has passed every check.
    LimitReply(reply);
    return ReplyError::None;
}

const pb::CommonReply* FindCommonReply(const gp::Message& reply) {
    const gp::FieldDescriptor* field = CommonReplyField(reply.GetDescriptor());
    const gp::Reflection* reflection = reply.GetReflection();
    // The presence test is essential: for an unset field GetMessage returns the default instance,
    // whose code 0 would read as success. The pointer returned below refers into the reply and
    // must not outlive it.
    if (field == nullptr || !reflection->HasField(reply, field)) {
        return nullptr;
    }
    // Generated messages hold their sub-messages as the generated class.
    return dynamic_cast<const pb::CommonReply*>(&reflection->GetMessage(reply, field));
}

pb::CommonReply* MutableCommonReply(gp::Message& reply) {
    const gp::FieldDescriptor* field = CommonReplyField(reply.GetDescriptor());
    if (field == nullptr) {
        return nullptr;
    }
    // MutableMessage creates the field when it is unset, so a later FindCommonReply on this reply
    // no longer returns null.
    return dynamic_cast<pb::CommonReply*>(reply.GetReflection()->MutableMessage(&reply, field));
}

std::string PackReply(const gp::Message& reply) {
    pb::MessageReply envelope;
    // The name is filled in for the envelope's sake; UnpackReply does not read it back.
    envelope.set_messagename(reply.GetTypeName());
    envelope.set_data(reply.SerializeAsString());
    return envelope.SerializeAsString();
}

} // namespace orvel::schema::protocol
