/*
 * Rewrites finished replies instead of the seeded data, so the routes themselves know nothing of
 * the markup. AddWorldMarkup puts a wrapper around each registered path of the operation table; on
 * a request the wrapper runs the old handler, unpacks its answer and lets MarkUpTexts walk the
 * message by reflection. TakesMarkup decides for each text found. The wrappers capture the
 * handlers present at the time of the call, so routes registered afterwards are not covered.
 */
#include "WorldMarkup.h"

#include "net/OperationTable.h"
#include "schema/protocol/UnpackReply.h"

#include <google/protobuf/descriptor.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <set>
#include <vector>

namespace orvel::tools::devserver {

namespace gp = google::protobuf;

// The name must match exactly, case included: "Name" qualifies, "name" does not.
bool TakesMarkup(std::string_view fieldName, std::string_view text) {
    static constexpr std::array<std::string_view, 7> kTextFields = {"Name",  "GuildName", "SenderName", "AttackName",
                                                                    "Title", "Desc",      "Content"};
    if (std::find(kTextFields.begin(), kTextFields.end(), fieldName) == kTextFields.end()) {
        return false;
    }
    // The check for the opening tag makes marking repeatable: a text already wrapped is not
    // wrapped again.
    if (text.starts_with('{') || text.starts_with('[') || text.starts_with(kMarkupOpen)) {
        return false;
    }
    // "250" has no letter and stays, "3 roses" is wrapped. The cast matters because isalpha is
    // undefined for negative values, which bytes of UTF-8 text can be where char is signed.
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Calls itself for nested messages and adds their counts to its own; 0 tells the caller that
// nothing changed.
size_t MarkUpTexts(gp::Message& message) {
    const gp::Reflection* reflection = message.GetReflection();
    std::vector<const gp::FieldDescriptor*> fields;
    // Lists the fields that are set, so the walk never creates an absent submessage by asking for
    // a mutable one.
    reflection->ListFields(message, &fields);
    size_t marked = 0;
    const auto wrap = [](const std::string& text) {
        return std::string(kMarkupOpen) + text + std::string(kMarkupClose);
    };
    for (const gp::FieldDescriptor* field : fields) {
        if (field->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
            if (!field->is_repeated()) {
                marked += MarkUpTexts(*reflection->MutableMessage(&message, field));
                continue;
            }
            for (int i = 0; i < reflection->FieldSize(message, field); ++i) {
                marked += MarkUpTexts(*reflection->MutableRepeatedMessage(&message, field, i));
            }
            continue;
        }
        // Bytes fields share the string C++ type, so they need their own test; tags inside binary
        // data would corrupt it.
        if (field->cpp_type() != gp::FieldDescriptor::CPPTYPE_STRING || field->type() == gp::FieldDescriptor::TYPE_BYTES) {
            continue;
        }
        if (!field->is_repeated()) {
            // A copy, because the field it came from is overwritten below.
            const std::string text = reflection->GetString(message, field);
            if (TakesMarkup(field->name(), text)) {
                reflection->SetString(&message, field, wrap(text));
                ++marked;
            }
            continue;
        }
        for (int i = 0; i < reflection->FieldSize(message, field); ++i) {
            const std::string text = reflection->GetRepeatedString(message, field, i);
            if (TakesMarkup(field->name(), text)) {
                reflection->SetRepeatedString(&message, field, i, wrap(text));
                ++marked;
            }
        }
    }
    return marked;
}

void AddWorldMarkup(test::GameServerFake& server) {
    std::set<std::string_view> wrapped;
    for (const net::OperationRow& row : net::kOperations) {
        const std::string_view path = row.ServerPath();
        test::GameServerFake::Handler inner = server.HandlerOf(path);
        // Rows may share a server path; the set lets the first one wrap it, so a reply is not
        // unpacked and walked twice. A path without a handler stays without one.
        if (!inner || !wrapped.insert(path).second) {
            continue;
        }
        // The reply type is taken from the table, since the handler's answer is just packed bytes.
        const net::DescriptorOf type = row.reply;
        server.Handle(path, [inner = std::move(inner), type](const test::GameServerFake::Received& request) {
            test::GameServerFake::Answer answer = inner(request);
            const std::unique_ptr<gp::Message> reply = net::NewMessage(type);
            // The kind and status are tested first, so unpacking is tried only on a normal body.
            if (answer.kind != test::GameServerFake::Answer::Kind::Body || answer.status != 200 ||
                schema::protocol::UnpackReply(answer.body, *reply) != schema::protocol::ReplyError::None) {
                return answer;
            }
            // Repacked only after a change; otherwise the handler's original bytes go out.
            if (MarkUpTexts(*reply) > 0) {
                answer.body = schema::protocol::PackReply(*reply);
            }
            return answer;
        });
    }
}

} // namespace orvel::tools::devserver
