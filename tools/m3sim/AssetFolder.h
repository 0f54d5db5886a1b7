#pragma once
// The engine's providers over one asset folder, for headless runs outside the game: config tables and level
// files from "Configs/" (binary ".pb" as the content builder writes them, or the ".json" source form), and
// the tuning assets from "Match3Datas/" (".json"). Works on the built asset folder and on the content folder.

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/interface/Providers.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::tools::m3sim {

class AssetFolder final : public match3::IConfigProvider, public match3::IAssetSource {
public:
    explicit AssetFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return m_Root; }

    // Tables are read on first request and kept; a table without a file is null (the engine logs it).
    const google::protobuf::Message* Get(const google::protobuf::Descriptor& type) override;
    std::string GetText(std::string_view key) override { return std::string(key); }
    std::unique_ptr<match3::IAssetLoad> Load(std::string_view address) override;

    // A level by name ("PBLevelDef_main_3", "main_3" or "3" for a main level) from Configs/, or by the path
    // of a level file (.pb or .json). Empty with `error` set when it cannot be read.
    std::optional<match3::PBLevelDef> LoadLevel(std::string_view nameOrPath, std::string& error) const;
    // The level name a level argument stands for ("PBLevelDef_main_3" for "3"), its file stem for a path.
    static std::string LevelName(std::string_view nameOrPath);

    // Reads a message from a file: ".json" as the protobuf JSON mapping, anything else as binary.
    static bool ReadMessage(const std::filesystem::path& path, google::protobuf::Message& out, std::string& error);

private:
    // Configs/<stem>.pb, else Configs/<stem>.json; empty when neither exists.
    std::filesystem::path FindConfig(std::string_view stem) const;

    std::filesystem::path m_Root;
    std::map<std::string, std::unique_ptr<google::protobuf::Message>, std::less<>> m_Tables;
};

} // namespace orvel::tools::m3sim
