/*
 * Creates messages from a runtime descriptor and fills them from bytes or from a file. The file
 * variant reads the content and hands it to Deserialize, so both report problems the same way: a
 * null result and a text in the optional error string.
 */
#include "shell/config/PBUtility.h"

#include "platform/core/AtomicFile.h"
#include "schema/config/DirtyWordTable.h"

#include <google/protobuf/message.h>

#include "PBDirtyWord.pb.h"

namespace orvel::shell {
namespace {

// Callers may pass no error string, so every failure text goes through this null test.
void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

} // namespace

std::string PBUtility::Serialize(const google::protobuf::Message& message) {
    // Protobuf gives an empty string when serialising fails, and also for a message with nothing
    // set, so emptiness alone doesn't tell the two apart.
    return message.SerializeAsString();
}

std::unique_ptr<google::protobuf::Message> PBUtility::Deserialize(const google::protobuf::Descriptor* type,
                                                                  std::string_view bytes, std::string* error) {
    // The factory owns the prototype, which is shared and immutable; New() below makes the
    // separate instance that the caller will own.
    const google::protobuf::Message* prototype =
        type == nullptr ? nullptr : google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
    if (prototype == nullptr) {
        SetError(error, "type Is Not Prototbuf Model");
        return nullptr;
    }
    std::unique_ptr<google::protobuf::Message> message(prototype->New());
    // The word tree nests two levels per character, deeper than the default reader allows.
    const bool parsed =
        type == ::Orvel::Match3::Config::PBDirtyWord::descriptor()
            ? schema::config::ParseDirtyWordTable(bytes, static_cast<::Orvel::Match3::Config::PBDirtyWord&>(*message))
            : schema::ParseBinary(bytes, *message);
    if (!parsed) {
        SetError(error, "malformed " + type->full_name() + " (" + std::to_string(bytes.size()) + " bytes)");
        // A partly filled message is destroyed here, so callers never see half a table.
        return nullptr;
    }
    return message;
}

std::unique_ptr<google::protobuf::Message> PBUtility::DeserializeFromFile_PB(const google::protobuf::Descriptor* type,
                                                                             const std::filesystem::path& path,
                                                                             std::string* error) {
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    // This tests whether a read succeeded, not whether there was content: empty content goes on to
    // Deserialize and gives a message at its defaults.
    if (!bytes) {
        SetError(error, "cannot read " + path.string());
        return nullptr;
    }
    return Deserialize(type, *bytes, error);
}

} // namespace orvel::shell
