// Config tables as they arrive from the asset folder or a download: the first line names a table type of
// the config schemas ("PBItems"), the rest is the table, as JSON when it starts with '{', else binary; a
// table that reads goes through the checks the content build and the game run on it.

#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzMessage.h"
#include "schema/MessageCodec.h"
#include "schema/config/ItemTables.h"
#include "schema/config/LevelValidation.h"

#include "PBChipDefs.pb.h"
#include "PBGroupDef.pb.h"
#include "PBItem.pb.h"
#include "PBPropertyDefs.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>
#include <vector>

namespace {

namespace cfg = ::Orvel::Match3::Config;

// The schema files, written by the build ("PBItem.proto", ...).
constexpr const char* kConfigProtoFiles[] = {
#include "FuzzConfigProtoFiles.inc"
};

std::vector<const google::protobuf::Message*> TableTypes() {
    std::vector<const google::protobuf::Message*> types;
    const google::protobuf::DescriptorPool* pool = google::protobuf::DescriptorPool::generated_pool();
    for (const char* name : kConfigProtoFiles) {
        const google::protobuf::FileDescriptor* file = pool->FindFileByName(name);
        if (file == nullptr) {
            continue;
        }
        for (int i = 0; i < file->message_type_count(); ++i) {
            types.push_back(google::protobuf::MessageFactory::generated_factory()->GetPrototype(file->message_type(i)));
        }
    }
    return types;
}

void Check(google::protobuf::Message& table) {
    if (auto* items = dynamic_cast<cfg::PBItems*>(&table)) {
        std::string error;
        orvel::schema::config::NormalizeItems(*items, &error);
    } else if (const auto* chips = dynamic_cast<const cfg::PBChipDefs*>(&table)) {
        static const cfg::PBPropertyDefs properties;
        static const cfg::PBGroupDef groups;
        orvel::schema::config::ValidateChipTable(*chips, properties, groups);
    }
    orvel::schema::ToJson(table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    static const std::vector<const google::protobuf::Message*> types = TableTypes();
    if (size == 0 || types.empty()) {
        return 0;
    }
    std::string_view bytes;
    const std::unique_ptr<google::protobuf::Message> table(
        orvel::fuzz::PickType(types, orvel::fuzz::Text(data, size), bytes)->New());
    const bool read = orvel::fuzz::ReadMessage(bytes, *table);
    if (read) {
        Check(*table);
    }
    return 0;
}
