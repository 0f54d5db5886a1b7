/*
 * Walks a message's descriptor and writes each field through reflection; a separate check lists
 * the top-level fields still unset. Fill hands singular fields and both halves of map entries to
 * SetSingular and other repeated fields to AddRepeated. Those two call Fill again for submessages
 * with depth one lower, which ends the recursion for types that contain themselves. One counter
 * runs through the whole walk, so values depend on the order in which fields are visited.
 */
#include "support/MessageFiller.h"

#include <google/protobuf/descriptor.h>

#include <cstdint>
#include <string>

namespace orvel::test {

namespace gp = google::protobuf;

namespace {

// One counter for the whole fill, so that every string differs and map keys never collide.
struct Filler {
    // Starts at 1 because int32 fields get -n: with n = 0 the value would be the default, which a
    // field without presence tracking reports as unset.
    int next = 1;

    void Fill(gp::Message& message, int depth) {
        const gp::Descriptor* descriptor = message.GetDescriptor();
        for (int i = 0; i < descriptor->field_count(); ++i) {
            const gp::FieldDescriptor* field = descriptor->field(i);
            // Tested before is_repeated, which is also true for maps. Treated as plain repeated
            // messages at depth 0, both entries would stay empty and share the default key.
            if (field->is_map()) {
                for (int n = 0; n < 2; ++n) {
                    gp::Message* entry = message.GetReflection()->AddMessage(&message, field);
                    // Key and value each take a number: a map<int32, string> filled first gets
                    // keys -1 and -3. Depth is passed on unchanged, so the entry itself costs no
                    // level.
                    SetSingular(*entry, entry->GetDescriptor()->map_key(), depth);
                    SetSingular(*entry, entry->GetDescriptor()->map_value(), depth);
                }
            } else if (field->is_repeated()) {
                for (int n = 0; n < 2; ++n) {
                    AddRepeated(message, field, depth);
                }
            } else {
                SetSingular(message, field, depth);
            }
        }
    }

    void SetSingular(gp::Message& message, const gp::FieldDescriptor* field, int depth) {
        const gp::Reflection* r = message.GetReflection();
        const int n = next++;
        switch (field->cpp_type()) {
        case gp::FieldDescriptor::CPPTYPE_INT32:
            r->SetInt32(&message, field, -n);
            break;
        case gp::FieldDescriptor::CPPTYPE_INT64:
            r->SetInt64(&message, field, -(int64_t{1} << 40) - n);
            break;
        case gp::FieldDescriptor::CPPTYPE_UINT32:
            r->SetUInt32(&message, field, 0x80000000u + static_cast<uint32_t>(n));
            break;
        case gp::FieldDescriptor::CPPTYPE_UINT64:
            r->SetUInt64(&message, field, (uint64_t{1} << 63) + static_cast<uint64_t>(n));
            break;
        case gp::FieldDescriptor::CPPTYPE_BOOL:
            r->SetBool(&message, field, true);
            break;
        case gp::FieldDescriptor::CPPTYPE_FLOAT:
            // Halves are exact in binary floating point while n stays below 2^23, so a round trip
            // can be compared for equality.
            r->SetFloat(&message, field, 0.5f + static_cast<float>(n));
            break;
        case gp::FieldDescriptor::CPPTYPE_DOUBLE:
            r->SetDouble(&message, field, 0.25 + n);
            break;
        case gp::FieldDescriptor::CPPTYPE_STRING:
            r->SetString(&message, field, Text(field, n));
            break;
        case gp::FieldDescriptor::CPPTYPE_ENUM:
            r->SetEnum(&message, field, LastValue(field));
            break;
        case gp::FieldDescriptor::CPPTYPE_MESSAGE: {
            // Runs at depth 0 too: MutableMessage makes the submessage present, so HasField is
            // true even when it is left empty.
            gp::Message* sub = r->MutableMessage(&message, field);
            if (depth > 0) {
                Fill(*sub, depth - 1);
            }
            break;
        }
        }
    }

    void AddRepeated(gp::Message& message, const gp::FieldDescriptor* field, int depth) {
        const gp::Reflection* r = message.GetReflection();
        const int n = next++;
        switch (field->cpp_type()) {
        case gp::FieldDescriptor::CPPTYPE_INT32:
            r->AddInt32(&message, field, -n);
            break;
        case gp::FieldDescriptor::CPPTYPE_INT64:
            r->AddInt64(&message, field, -(int64_t{1} << 40) - n);
            break;
        case gp::FieldDescriptor::CPPTYPE_UINT32:
            r->AddUInt32(&message, field, 0x80000000u + static_cast<uint32_t>(n));
            break;
        case gp::FieldDescriptor::CPPTYPE_UINT64:
            r->AddUInt64(&message, field, (uint64_t{1} << 63) + static_cast<uint64_t>(n));
            break;
        case gp::FieldDescriptor::CPPTYPE_BOOL:
            // The two elements take adjacent numbers, so one is true and the other false (n = 7
            // gives false, n = 8 true).
            r->AddBool(&message, field, n % 2 == 0);
            break;
        case gp::FieldDescriptor::CPPTYPE_FLOAT:
            r->AddFloat(&message, field, 0.5f + static_cast<float>(n));
            break;
        case gp::FieldDescriptor::CPPTYPE_DOUBLE:
            r->AddDouble(&message, field, 0.25 + n);
            break;
        case gp::FieldDescriptor::CPPTYPE_STRING:
            r->AddString(&message, field, Text(field, n));
            break;
        case gp::FieldDescriptor::CPPTYPE_ENUM:
            r->AddEnum(&message, field, LastValue(field));
            break;
        case gp::FieldDescriptor::CPPTYPE_MESSAGE: {
            gp::Message* sub = r->AddMessage(&message, field);
            if (depth > 0) {
                Fill(*sub, depth - 1);
            }
            break;
        }
        }
    }

    static std::string Text(const gp::FieldDescriptor* field, int n) {
        // Fields of type bytes share CPPTYPE_STRING with string fields, so type() has to tell them
        // apart.
        if (field->type() == gp::FieldDescriptor::TYPE_BYTES) {
            // The length 2 is needed: built from the pointer alone, the string would end at the
            // leading zero byte.
            return std::string("\x00\xff", 2) + std::to_string(n); // not UTF-8, with a zero byte
        }
        return field->name() + "-" + std::to_string(n) + "-\xc3\xa9"; // ends in a two-byte UTF-8 letter
    }

    static const gp::EnumValueDescriptor* LastValue(const gp::FieldDescriptor* field) {
        const gp::EnumDescriptor* e = field->enum_type();
        return e->value(e->value_count() - 1);
    }
};

} // namespace

// A new Filler restarts the numbers at 1, so two empty messages of one type and depth get equal
// values. Nothing is cleared first: repeated elements are added behind those already there.
void FillAllFields(gp::Message& message, int depth) {
    Filler filler;
    filler.Fill(message, depth);
}

std::vector<std::string> UnsetFields(const gp::Message& message) {
    std::vector<std::string> unset;
    const gp::Descriptor* d = message.GetDescriptor();
    const gp::Reflection* r = message.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const gp::FieldDescriptor* field = d->field(i);
        // HasField must not be called on a repeated field, hence the size test. For a singular
        // field without presence tracking it means a value other than the default.
        const bool set = field->is_repeated() ? r->FieldSize(message, field) > 0 : r->HasField(message, field);
        if (!set) {
            unset.push_back(field->name());
        }
    }
    return unset;
}

} // namespace orvel::test
