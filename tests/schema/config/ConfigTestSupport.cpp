#include "ConfigTestSupport.h"

#include "platform/core/AtomicFile.h"
#include "schema/MessageCodec.h"
#include "schema/OrderedMap.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/timestamp.pb.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>

namespace orvel::test {

namespace gp = google::protobuf;
using FD = gp::FieldDescriptor;

namespace {

const char* const kConfigProtoFiles[] = {
#include "ConfigProtoFiles.inc"
};

// One counter for the whole fill, so that strings differ and map keys never collide.
struct Filler {
    int next = 1;

    void Fill(gp::Message& message, int depth) {
        if (message.GetDescriptor() == gp::Timestamp::descriptor()) {
            auto& time = static_cast<gp::Timestamp&>(message);
            time.set_seconds(1234 + next++);
            time.set_nanos(500);
            return;
        }
        const gp::Descriptor* descriptor = message.GetDescriptor();
        const gp::Reflection* r = message.GetReflection();
        for (int i = 0; i < descriptor->field_count(); ++i) {
            const FD* field = descriptor->field(i);
            if (schema::IsMapLikeField(field)) {
                const gp::Descriptor* entryType = field->message_type();
                for (int n = 0; n < 2; ++n) {
                    gp::Message* entry = r->AddMessage(&message, field);
                    Set(*entry, entryType->FindFieldByNumber(1), depth);
                    Set(*entry, entryType->FindFieldByNumber(2), depth);
                }
            } else if (field->is_repeated()) {
                for (int n = 0; n < 2; ++n) {
                    Add(message, field, depth);
                }
            } else {
                Set(message, field, depth);
            }
        }
    }

    void Set(gp::Message& m, const FD* f, int depth) {
        const gp::Reflection* r = m.GetReflection();
        const int n = next++;
        switch (f->cpp_type()) {
        case FD::CPPTYPE_INT32:
            r->SetInt32(&m, f, -n);
            break;
        case FD::CPPTYPE_INT64:
            r->SetInt64(&m, f, -(int64_t{1} << 40) - n);
            break;
        case FD::CPPTYPE_UINT32:
            r->SetUInt32(&m, f, 0x80000000u + static_cast<uint32_t>(n));
            break;
        case FD::CPPTYPE_UINT64:
            r->SetUInt64(&m, f, (uint64_t{1} << 63) + static_cast<uint64_t>(n));
            break;
        case FD::CPPTYPE_BOOL:
            r->SetBool(&m, f, true);
            break;
        case FD::CPPTYPE_FLOAT:
            r->SetFloat(&m, f, 0.5f + static_cast<float>(n));
            break;
        case FD::CPPTYPE_DOUBLE:
            r->SetDouble(&m, f, 0.25 + n);
            break;
        case FD::CPPTYPE_STRING:
            r->SetString(&m, f, Text(f, n));
            break;
        case FD::CPPTYPE_ENUM:
            r->SetEnum(&m, f, LastValue(f));
            break;
        case FD::CPPTYPE_MESSAGE: {
            gp::Message* sub = r->MutableMessage(&m, f);
            if (depth > 0) {
                Fill(*sub, depth - 1);
            }
            break;
        }
        }
    }

    void Add(gp::Message& m, const FD* f, int depth) {
        const gp::Reflection* r = m.GetReflection();
        const int n = next++;
        switch (f->cpp_type()) {
        case FD::CPPTYPE_INT32:
            r->AddInt32(&m, f, -n);
            break;
        case FD::CPPTYPE_INT64:
            r->AddInt64(&m, f, -(int64_t{1} << 40) - n);
            break;
        case FD::CPPTYPE_UINT32:
            r->AddUInt32(&m, f, 0x80000000u + static_cast<uint32_t>(n));
            break;
        case FD::CPPTYPE_UINT64:
            r->AddUInt64(&m, f, (uint64_t{1} << 63) + static_cast<uint64_t>(n));
            break;
        case FD::CPPTYPE_BOOL:
            r->AddBool(&m, f, n % 2 == 0);
            break;
        case FD::CPPTYPE_FLOAT:
            r->AddFloat(&m, f, 0.5f + static_cast<float>(n));
            break;
        case FD::CPPTYPE_DOUBLE:
            r->AddDouble(&m, f, 0.25 + n);
            break;
        case FD::CPPTYPE_STRING:
            r->AddString(&m, f, Text(f, n));
            break;
        case FD::CPPTYPE_ENUM:
            r->AddEnum(&m, f, LastValue(f));
            break;
        case FD::CPPTYPE_MESSAGE: {
            gp::Message* sub = r->AddMessage(&m, f);
            if (depth > 0) {
                Fill(*sub, depth - 1);
            }
            break;
        }
        }
    }

    static std::string Text(const FD* field, int n) {
        if (field->type() == FD::TYPE_BYTES) {
            return std::string("\x00\xff", 2) + std::to_string(n);
        }
        return field->name() + "-" + std::to_string(n) + "-\xc3\xa9";
    }

    static const gp::EnumValueDescriptor* LastValue(const FD* field) {
        const gp::EnumDescriptor* e = field->enum_type();
        return e->value(e->value_count() - 1);
    }
};

void CollectTypes(const gp::Descriptor* d, std::vector<const gp::Descriptor*>& out) {
    if (d->options().map_entry()) {
        return;
    }
    out.push_back(d);
    for (int i = 0; i < d->nested_type_count(); ++i) {
        CollectTypes(d->nested_type(i), out);
    }
}

} // namespace

std::vector<const gp::FileDescriptor*> ConfigFiles() {
    std::vector<const gp::FileDescriptor*> files;
    for (const char* name : kConfigProtoFiles) {
        const gp::FileDescriptor* file = gp::DescriptorPool::generated_pool()->FindFileByName(name);
        EXPECT_NE(file, nullptr) << name << " is not compiled into the test program";
        if (file != nullptr) {
            files.push_back(file);
        }
    }
    return files;
}

std::vector<const gp::Descriptor*> MessageTypes(const std::vector<std::string>& fileNames) {
    std::vector<const gp::Descriptor*> types;
    for (const std::string& name : fileNames) {
        const gp::FileDescriptor* file = gp::DescriptorPool::generated_pool()->FindFileByName(name);
        EXPECT_NE(file, nullptr) << name;
        if (file == nullptr) {
            continue;
        }
        for (int i = 0; i < file->message_type_count(); ++i) {
            CollectTypes(file->message_type(i), types);
        }
    }
    return types;
}

std::unique_ptr<gp::Message> NewMessage(const gp::Descriptor* type) {
    return std::unique_ptr<gp::Message>(gp::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

void FillAllFields(gp::Message& message, int depth) {
    Filler filler;
    filler.Fill(message, depth);
}

std::vector<std::string> UnsetFields(const gp::Message& message) {
    std::vector<std::string> unset;
    const gp::Descriptor* d = message.GetDescriptor();
    const gp::Reflection* r = message.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const FD* f = d->field(i);
        const bool set = f->is_repeated() ? r->FieldSize(message, f) > 0 : r->HasField(message, f);
        if (!set) {
            unset.push_back(f->name());
        }
    }
    return unset;
}

std::string FromHex(std::string_view hex) {
    std::string out;
    int high = -1;
    for (char c : hex) {
        if (c == ' ') {
            continue;
        }
        const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<char>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

std::string ToHex(std::string_view bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        char buf[4];
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", c);
        out += buf;
    }
    return out;
}

std::filesystem::path ContentDir() {
    return std::filesystem::path(ORVEL_SOURCE_DIR) / "content";
}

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

} // namespace orvel::test
