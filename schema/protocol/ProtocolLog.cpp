/*
 * Produces the JSON text of a message for the log with its secrets masked. RedactedJson copies the
 * message, Redact walks the copy through reflection, and IsSecret decides for each text field
 * whether its value is replaced.
 */
#include "schema/protocol/ProtocolLog.h"

#include "schema/MessageCodec.h"

#include "PBCharge.pb.h"

#include <google/protobuf/descriptor.h>

#include <memory>

namespace orvel::schema::protocol {

namespace gp = google::protobuf;

namespace {

bool IsSecret(const gp::FieldDescriptor& field) {
    if (field.type() != gp::FieldDescriptor::TYPE_STRING) {
        return false;
    }
    if (field.name() == "UserToken") {
        return true;
    }
    // Token is a common word, so it counts as secret only inside PayVarifyRequest; the same name
    // in another message type keeps its text.
    return field.containing_type() == pb::PayVarifyRequest::descriptor() && field.name() == "Token";
}

void Redact(gp::Message& message) {
    const gp::Reflection* reflection = message.GetReflection();
    std::vector<const gp::FieldDescriptor*> fields;
    // ListFields returns only fields that are set, so the walk neither creates submessages nor
    // writes the mask into an empty singular text.
    reflection->ListFields(message, &fields);
    for (const gp::FieldDescriptor* field : fields) {
        if (field->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
            if (field->is_repeated()) {
                for (int i = 0; i < reflection->FieldSize(message, field); ++i) {
                    Redact(*reflection->MutableRepeatedMessage(&message, field, i));
                }
            } else {
                Redact(*reflection->MutableMessage(&message, field));
            }
            continue;
        }
        if (!IsSecret(*field)) {
            continue;
        }
        if (field->is_repeated()) {
            for (int i = 0; i < reflection->FieldSize(message, field); ++i) {
                reflection->SetRepeatedString(&message, field, i, kRedactedText);
            }
        } else {
            reflection->SetString(&message, field, kRedactedText);
        }
    }
}

} // namespace

std::string RedactedJson(const gp::Message& message) {
    // Redact overwrites in place, so it must work on a copy or the caller's own message would lose
    // its token. New gives an empty message of the same concrete type, owned by the unique_ptr.
    std::unique_ptr<gp::Message> copy(message.New());
    copy->CopyFrom(message);
    Redact(*copy);
    return ToJson(*copy);
}

} // namespace orvel::schema::protocol
