#include "ProtocolTestSupport.h"

#include "PBActivity.pb.h"
#include "PBActivitySharedToken.pb.h"
#include "PBCharge.pb.h"
#include "PBCommon.pb.h"
#include "PBGuild.pb.h"
#include "PBHttp.pb.h"
#include "PBLive.pb.h"
#include "PBLottery.pb.h"
#include "PBMail.pb.h"
#include "PBMatchContest.pb.h"
#include "PBRanklist.pb.h"
#include "PBUser.pb.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>

namespace orvel::test {

namespace gp = google::protobuf;

namespace {

// One counter for the whole fill, so that every string differs and map keys never collide.
struct Filler {
    int next = 1;

    void Fill(gp::Message& message, int depth) {
        const gp::Descriptor* descriptor = message.GetDescriptor();
        for (int i = 0; i < descriptor->field_count(); ++i) {
            const gp::FieldDescriptor* field = descriptor->field(i);
            if (field->is_map()) {
                for (int n = 0; n < 2; ++n) {
                    gp::Message* entry = message.GetReflection()->AddMessage(&message, field);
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
        if (field->type() == gp::FieldDescriptor::TYPE_BYTES) {
            return std::string("\x00\xff", 2) + std::to_string(n); // not UTF-8, with a zero byte
        }
        return field->name() + "-" + std::to_string(n) + "-\xc3\xa9"; // ends in a two-byte UTF-8 letter
    }

    static const gp::EnumValueDescriptor* LastValue(const gp::FieldDescriptor* field) {
        const gp::EnumDescriptor* e = field->enum_type();
        return e->value(e->value_count() - 1);
    }
};

void CollectTypes(const gp::Descriptor* d, std::vector<const gp::Descriptor*>& out) {
    if (d->map_key() != nullptr) { // a map<> entry type
        return;
    }
    out.push_back(d);
    for (int i = 0; i < d->nested_type_count(); ++i) {
        CollectTypes(d->nested_type(i), out);
    }
}

} // namespace

const std::vector<const gp::FileDescriptor*>& ProtocolFiles() {
    // Through one generated class per file: the static library's objects (and their descriptors) are linked in
    // only when something refers to them.
    static const std::vector<const gp::FileDescriptor*> files = {
        pb::Reward::descriptor()->file(),
        pb::PersonRank::descriptor()->file(),
        pb::ActivitySharedToken::descriptor()->file(),
        pb::UserDB::descriptor()->file(),
        pb::PayVarifyRequest::descriptor()->file(),
        Orvel::PBReq::descriptor()->file(),
        pb::Guild::descriptor()->file(),
        pb::GetLiveStreamingDataReply::descriptor()->file(),
        pb::DrawLotteryReply::descriptor()->file(),
        pb::Mail::descriptor()->file(),
        pb::GetMatchContestDataReply::descriptor()->file(),
        pb::GetUserRankDataReply::descriptor()->file(),
    };
    return files;
}

std::vector<const gp::Descriptor*> ProtocolMessageTypes() {
    std::vector<const gp::Descriptor*> types;
    for (const gp::FileDescriptor* file : ProtocolFiles()) {
        for (int i = 0; i < file->message_type_count(); ++i) {
            CollectTypes(file->message_type(i), types);
        }
    }
    return types;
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
        const gp::FieldDescriptor* field = d->field(i);
        const bool set = field->is_repeated() ? r->FieldSize(message, field) > 0 : r->HasField(message, field);
        if (!set) {
            unset.push_back(field->name());
        }
    }
    return unset;
}

std::string FromHex(std::string_view hex) {
    std::string bytes;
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
    for (unsigned char c : bytes) {
        char buf[4];
        std::snprintf(buf, sizeof buf, hex.empty() ? "%02X" : " %02X", c);
        hex += buf;
    }
    return hex;
}

} // namespace orvel::test
