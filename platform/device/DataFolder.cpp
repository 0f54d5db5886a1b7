#include "platform/device/DataFolder.h"

#include "platform/core/Log.h"

namespace orvel::platform::device {

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& given, const Environment& env) {
    if (given && !given->empty())
        return *given;
    if (auto xdg = env("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "orvel";
    if (auto home = env("HOME"))
        return std::filesystem::path(*home) / ".local" / "share" / "orvel";
    log::Warning("[Device] neither XDG_DATA_HOME nor HOME is set; using ./orvel-data as the data folder");
    return "orvel-data";
}

bool EnsureDataFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        log::Error("[Device] cannot create the data folder {}: {}", folder.string(),
                   ec ? ec.message() : std::string("not a folder"));
        return false;
    }
    return true;
}

} // namespace orvel::platform::device
