/*
 * Fills the sender's account id and token into a request of any type, finding the fields by name
 * through the message's descriptor.
 */
#include "schema/protocol/RequestIdentity.h"

#include <google/protobuf/descriptor.h>

namespace orvel::schema::protocol {

namespace gp = google::protobuf;

namespace {

void SetTextField(gp::Message& message, const char* name, const std::string& value) {
    const gp::FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(name);
    // Reflection's SetString may only be used on a singular string field, so a missing or
    // differently typed field is skipped without an error.
    if (field == nullptr || field->is_repeated() || field->type() != gp::FieldDescriptor::TYPE_STRING) {
        return;
    }
    message.GetReflection()->SetString(&message, field, value);
}

} // namespace

void StampIdentity(gp::Message& request, const RequestIdentity& identity) {
    SetTextField(request, "AccountID", identity.accountId);
    SetTextField(request, "UserToken", identity.userToken);
}

} // namespace orvel::schema::protocol
