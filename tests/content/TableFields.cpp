/*
 * Reads string values out of a protobuf message by a dotted field path, using descriptors and
 * reflection, so no config type needs code of its own. CollectStrings has ResolvePath turn the
 * path into a list of field descriptors, then CollectKeys descends along that list, one field per
 * call, and records each non-empty string with its place. A path that does not resolve fails the
 * running test and yields an empty result.
 */
#include "content/TableFields.h"

#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <span>

namespace orvel::test {

namespace gp = google::protobuf;

std::vector<const gp::FieldDescriptor*> ResolvePath(const gp::Descriptor* type, std::string_view path,
                                                    std::string& error) {
    std::vector<const gp::FieldDescriptor*> fields;
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string name(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        // message_type() is null for a scalar field. That is fine for the last name, which leaves
        // the loop, but not when another name follows.
        if (type == nullptr) {
            error = "\"" + name + "\" follows a field that is not a message";
            return {};
        }
        const gp::FieldDescriptor* field = type->FindFieldByName(name);
        if (field == nullptr) {
            error = type->full_name() + " has no field \"" + name + "\"";
            return {};
        }
        fields.push_back(field);
        type = field->message_type();
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    // The walk reads the last field with string accessors, which reflection permits on string
    // fields only.
    if (fields.back()->type() != gp::FieldDescriptor::TYPE_STRING) {
        error = fields.back()->full_name() + " is not a string field";
        return {};
    }
    return fields;
}

namespace {

// Appends every non-empty string at the end of `path` below `message`.
void CollectKeys(const gp::Message& message, std::span<const gp::FieldDescriptor* const> path, const std::string& where,
                 std::vector<FieldValue>& out) {
    const gp::FieldDescriptor* field = path.front();
    const gp::Reflection* reflection = message.GetReflection();
    const bool last = path.size() == 1;
    // CollectStrings passes a prefix ending in a space, so the first field gets no dot:
    // "Configs/PBItems: items", then "items[0].value".
    std::string here = where + (where.back() == ' ' ? "" : ".") + field->name();
    if (field->is_repeated()) {
        const int size = reflection->FieldSize(message, field);
        for (int i = 0; i < size; ++i) {
            std::string element = here + "[" + std::to_string(i) + "]";
            if (last) {
                if (std::string text = reflection->GetRepeatedString(message, field, i); !text.empty())
                    out.push_back({text, element});
            } else {
                CollectKeys(reflection->GetRepeatedMessage(message, field, i), path.subspan(1), element, out);
            }
        }
    } else if (last) {
        if (std::string text = reflection->GetString(message, field); !text.empty())
            out.push_back({text, here});
    } else if (reflection->HasField(message, field)) {
        // Entered just for a submessage that is set, so an absent branch yields no strings.
        CollectKeys(reflection->GetMessage(message, field), path.subspan(1), here, out);
    }
}

} // namespace

std::vector<FieldValue> CollectStrings(const gp::Message& message, std::string_view path, const std::string& address) {
    std::string error;
    auto fields = ResolvePath(message.GetDescriptor(), path, error);
    EXPECT_FALSE(fields.empty()) << error;
    std::vector<FieldValue> uses;
    if (!fields.empty())
        CollectKeys(message, fields, address + ": ", uses);
    return uses;
}

} // namespace orvel::test
