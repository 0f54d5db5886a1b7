/*
 * Serves config tables, levels and text assets from one folder on disk. Tables and levels share a
 * route: a stem is resolved to a file under Configs/ and parsed by ReadMessage, which picks JSON
 * or binary by the extension. Tables requested through Get stay cached for the folder's lifetime,
 * whereas LoadLevel and Load read the disk again on each call.
 */
#include "tools/m3sim/AssetFolder.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "schema/MessageCodec.h"

#include <google/protobuf/message.h>

#include <algorithm>
#include <cctype>

namespace orvel::tools::m3sim {

namespace log = platform::log;

namespace {

// A load that is already finished when constructed, since the file was read beforehand. No value
// means failure; an empty string still counts as success. Text views into this object, so the view
// must not outlive the load.
class FileLoad final : public match3::IAssetLoad {
public:
    explicit FileLoad(std::optional<std::string> text) : m_Text(std::move(text)) {}
    bool IsDone() const override { return true; }
    bool IsSucceeded() const override { return m_Text.has_value(); }
    std::string_view Text() const override { return m_Text ? std::string_view(*m_Text) : std::string_view(); }

private:
    std::optional<std::string> m_Text;
};

bool IsDigits(std::string_view text) {
    // The cast matters: std::isdigit is undefined for negative char values.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Asset addresses and level names name files inside the folder only.
bool IsPlainName(std::string_view name) {
    // Refuses ".." anywhere, so even "a..b" fails, but later forward slashes pass and reach
    // subfolders.
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
           name.find('\\') == std::string_view::npos;
}

} // namespace

AssetFolder::AssetFolder(std::filesystem::path root) : m_Root(std::move(root)) {}

bool AssetFolder::ReadMessage(const std::filesystem::path& path, google::protobuf::Message& out, std::string& error) {
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes) {
        error = "cannot read " + path.string();
        return false;
    }
    if (path.extension() == ".json") {
        // As the content build reads it: a misspelt field is refused, not left at its default.
        std::string parseError;
        if (!schema::ParseJson(*bytes, out, schema::JsonUnknownFields::Reject, &parseError)) {
            error = path.string() + ": " + schema::ReadableJsonError(parseError, out.GetDescriptor()->full_name());
            return false;
        }
        return true;
    }
    if (!schema::ParseBinary(*bytes, out)) {
        error = "cannot parse " + path.string() + " as " + out.GetDescriptor()->full_name();
        return false;
    }
    return true;
}

std::filesystem::path AssetFolder::FindConfig(std::string_view stem) const {
    // Binary is tried first, so it wins when both forms exist. With the error_code overload, a
    // path that cannot be checked counts as absent instead of throwing.
    for (const char* extension : {".pb", ".json"}) {
        std::filesystem::path path = m_Root / "Configs" / (std::string(stem) + extension);
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            return path;
        }
    }
    return {};
}

// The cache key is the full type name but the file is found by the short one, so same-named types
// of two packages read the same file. Null results are cached too: a file that fails to parse is
// logged once and not retried.
const google::protobuf::Message* AssetFolder::Get(const google::protobuf::Descriptor& type) {
    auto it = m_Tables.find(type.full_name());
    if (it != m_Tables.end()) {
        return it->second.get();
    }
    std::unique_ptr<google::protobuf::Message> table;
    const std::filesystem::path path = FindConfig(type.name());
    const google::protobuf::Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(&type);
    if (!path.empty() && prototype != nullptr) {
        table.reset(prototype->New());
        std::string error;
        if (!ReadMessage(path, *table, error)) {
            log::Error("[m3sim] {}", error);
            table.reset();
        }
    }
    // Taken before the move empties `table`. The message keeps its heap address, so the pointer
    // stays good while this AssetFolder lives.
    const google::protobuf::Message* result = table.get();
    m_Tables.emplace(type.full_name(), std::move(table));
    return result;
}

std::unique_ptr<match3::IAssetLoad> AssetFolder::Load(std::string_view address) {
    if (!IsPlainName(address)) {
        log::Error("[m3sim] asset address {} refused: it leaves the asset folder", address);
        return std::make_unique<FileLoad>(std::nullopt);
    }
    return std::make_unique<FileLoad>(platform::ReadWholeFile(m_Root / (std::string(address) + ".json")));
}

std::string AssetFolder::LevelName(std::string_view nameOrPath) {
    const std::filesystem::path path(nameOrPath);
    // An extension alone makes the argument a path: "main_3.json" gives "main_3", with no prefix
    // added.
    if (path.has_extension() || nameOrPath.find('/') != std::string_view::npos) {
        return path.stem().string();
    }
    std::string name(nameOrPath);
    if (IsDigits(name)) {
        return "PBLevelDef_main_" + name;
    }
    if (name.rfind("PBLevelDef_", 0) != 0) {
        return "PBLevelDef_" + name;
    }
    return name;
}

std::optional<match3::PBLevelDef> AssetFolder::LoadLevel(std::string_view nameOrPath, std::string& error) const {
    std::filesystem::path path(nameOrPath);
    // Must stay the same test as in LevelName. A path is opened as given, relative to the working
    // directory and not to m_Root.
    if (!path.has_extension() && nameOrPath.find('/') == std::string_view::npos) {
        const std::string name = LevelName(nameOrPath);
        path = FindConfig(name);
        if (path.empty()) {
            error = "no level " + name + " in " + (m_Root / "Configs").string();
            return std::nullopt;
        }
    }
    match3::PBLevelDef level;
    if (!ReadMessage(path, level, error)) {
        return std::nullopt;
    }
    return level;
}

} // namespace orvel::tools::m3sim
