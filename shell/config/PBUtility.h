#pragma once
// Conversions of messages to and from their binary and JSON forms, and the numbered reward columns of two
// table rows.
//
// Every config table and level file is read through Deserialize: it normalises ordered maps after parsing,
// and reads the word-filter table with the nesting limit its character tree needs.
//
//   std::string error;
//   std::unique_ptr<Message> table = PBUtility::Deserialize(type, asset.bytes, &error);
//   auto state = PBUtility::DeserializeJson<pb::PveData>(reply.data(), &error);   // unknown fields skipped

#include "schema/MessageCodec.h"
#include "schema/config/ItemTables.h"
#include "schema/config/ShopTables.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::shell {

class PBUtility {
public:
    PBUtility() = delete;

    // The binary form.
    static std::string Serialize(const google::protobuf::Message& message);

    // A new message of the type with the bytes merged into it (empty bytes: a message at its defaults).
    // Null, with the reason in `error`, for a null type, a type without generated code ("type Is Not
    // Prototbuf Model") or malformed bytes.
    static std::unique_ptr<google::protobuf::Message> Deserialize(const google::protobuf::Descriptor* type,
                                                                  std::string_view bytes, std::string* error = nullptr);
    template <class T> static std::unique_ptr<T> Deserialize(std::string_view bytes, std::string* error = nullptr) {
        std::unique_ptr<google::protobuf::Message> message = Deserialize(T::descriptor(), bytes, error);
        return std::unique_ptr<T>(static_cast<T*>(message.release()));
    }

    // Deserialize of a file's content; a file that cannot be read is an error too.
    static std::unique_ptr<google::protobuf::Message> DeserializeFromFile_PB(const google::protobuf::Descriptor* type,
                                                                             const std::filesystem::path& path,
                                                                             std::string* error = nullptr);

    // The protobuf JSON form.
    static std::string SerializeJson(const google::protobuf::Message& message) { return schema::ToJson(message); }
    // Parses JSON text, skipping fields the message does not know; nothing (with the parser's reason in
    // `error`) for malformed JSON.
    template <class T> static std::optional<T> DeserializeJson(std::string_view json, std::string* error = nullptr) {
        T message;
        if (!schema::ParseJson(json, message, schema::JsonUnknownFields::Ignore, error)) {
            return std::nullopt;
        }
        return message;
    }
};

// Reward columns item_id1..9 / item_num1..9 of a store product; another index logs an error and gives 0.
struct PBKxPayExtensions {
    static int32_t GetItemId(const ::Orvel::Match3::Config::PBKxPay& pay, int index) {
        return schema::config::PaySlot(pay, index).itemId;
    }
    static int32_t GetItemNum(const ::Orvel::Match3::Config::PBKxPay& pay, int index) {
        return schema::config::PaySlot(pay, index).count;
    }
};

// Content columns item_id1..8 / item_num1..8 of a level-fail offer package; another index logs an error and
// gives 0.
struct PBItemExtensions {
    static int32_t GetItemId(const ::Orvel::Match3::Config::PBItemPackage& package, int index) {
        return schema::config::PackageSlot(package, index).itemId;
    }
    static int32_t GetItemNum(const ::Orvel::Match3::Config::PBItemPackage& package, int index) {
        return schema::config::PackageSlot(package, index).count;
    }
};

} // namespace orvel::shell
