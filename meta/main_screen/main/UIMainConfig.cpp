/*
 * Turns the JSON icon table into a list of panel names with their icon flags. Load fetches the
 * asset's bytes and hands them to Parse, which reads each entry's flags through ReadIcons, and
 * that looks names up with IconByName. A bad entry costs only itself, while text without a usable
 * list gives an empty config.
 */
#include "meta/main_screen/main/UIMainConfig.h"

#include "meta/main_screen/main/MainIcons.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace orvel::meta::main_screen {

namespace {

using ui::EUIMainIcon;

// The size is written out: a row added without raising it does not compile, and a size above the
// row count leaves rows with an empty name, which a lookup of "" would match.
constexpr std::array<std::pair<std::string_view, EUIMainIcon>, 22> kNames{{
    {"None", EUIMainIcon::None},
    {"Diamond", EUIMainIcon::Diamond},
    {"Life", EUIMainIcon::Life},
    {"Setting", EUIMainIcon::Setting},
    {"Play", EUIMainIcon::Play},
    {"Star", EUIMainIcon::Star},
    {"Task", EUIMainIcon::Task},
    {"Chapter", EUIMainIcon::Chapter},
    {"Mail", EUIMainIcon::Mail},
    {"Collect", EUIMainIcon::Collect},
    {"LimitedRoomMoney", EUIMainIcon::LimitedRoomMoney},
    {"Player", EUIMainIcon::Player},
    {"Live", EUIMainIcon::Live},
    {"MakeUpMoney", EUIMainIcon::MakeUpMoney},
    {"TopLeft", EUIMainIcon::TopLeft},
    {"Glamroom", EUIMainIcon::Glamroom},
    {"Pegeant", EUIMainIcon::Pegeant},
    {"All", EUIMainIcon::All},
    {"LuckyCharm", EUIMainIcon::LuckyCharm},
    {"PurpleMoney", EUIMainIcon::PurpleMoney},
    {"StarCoin", EUIMainIcon::StarCoin},
    {"Ignore", EUIMainIcon::Ignore},
}};

// An empty list is valid and gives None. One unknown or non-string name rejects the whole list, so
// a panel never gets half its icons.
std::optional<EUIMainIcon> ReadIcons(const nlohmann::json& icons) {
    if (icons.is_number_integer()) {
        const int64_t value = icons.get<int64_t>();
        if (value < INT32_MIN || value > UINT32_MAX) {
            return std::nullopt;
        }
        // Signed and unsigned spellings of the same 32 bits give the same flags: -1 and 4294967295
        // both end as -1.
        return static_cast<EUIMainIcon>(static_cast<int32_t>(static_cast<uint32_t>(value)));
    }
    if (!icons.is_array()) {
        return std::nullopt;
    }
    EUIMainIcon all = EUIMainIcon::None;
    for (const nlohmann::json& name : icons) {
        const std::optional<EUIMainIcon> icon =
            name.is_string() ? UIMainConfig::IconByName(name.get<std::string>()) : std::nullopt;
        if (!icon) {
            return std::nullopt;
        }
        all = all | *icon;
    }
    return all;
}

} // namespace

// The match is exact, case included: "diamond" finds nothing. "None" finds a value,
// EUIMainIcon::None, which is not the same as nullopt.
std::optional<EUIMainIcon> UIMainConfig::IconByName(std::string_view name) {
    for (const auto& [text, icon] : kNames) {
        if (text == name) {
            return icon;
        }
    }
    return std::nullopt;
}

UIMainConfig UIMainConfig::Parse(std::string_view json, std::string_view source) {
    UIMainConfig config;
    // With exceptions off, malformed text gives a discarded value that is not an object, so it
    // ends in the same error as a missing list.
    const nlohmann::json root = nlohmann::json::parse(json, nullptr, false);
    const auto configs = root.is_object() ? root.find("Configs") : root.end();
    if (!root.is_object() || configs == root.end() || !configs->is_array()) {
        platform::log::Error("[UIMainConfig] {}: no \"Configs\" list: no panel shows HUD icons", source);
        return config;
    }
    for (size_t i = 0; i < configs->size(); ++i) {
        const nlohmann::json& entry = (*configs)[i];
        const auto name = entry.is_object() ? entry.find("Name") : entry.end();
        const auto icons = entry.is_object() ? entry.find("Icons") : entry.end();
        std::optional<EUIMainIcon> value;
        if (icons != entry.end()) {
            value = ReadIcons(*icons);
        }
        if (name == entry.end() || !name->is_string() || !value) {
            platform::log::Error("[UIMainConfig] {}: entry {} needs a \"Name\" and \"Icons\" (flags or flag names): "
                                 "skipped",
                                 source, i);
            continue;
        }
        // Repeated names are all kept, in file order.
        config.Configs.push_back({name->get<std::string>(), *value});
    }
    return config;
}

std::optional<UIMainConfig> UIMainConfig::Load(platform::assets::AssetCatalog* catalog, std::string_view address) {
    if (catalog == nullptr) {
        platform::log::Error("[UIMainConfig] no asset catalog: no panel shows HUD icons");
        return std::nullopt;
    }
    platform::assets::AssetHandle handle = catalog->LoadAssetAsync(std::string(address));
    handle.WaitForCompletion();
    std::optional<UIMainConfig> config;
    if (handle.Status() == platform::assets::AsyncStatus::Succeeded && handle.Result()) {
        config = Parse(handle.Result()->bytes, address);
    } else {
        platform::log::Error("[UIMainConfig] {} cannot be loaded: no panel shows HUD icons", address);
    }
    // Reached on success and on failure. It has to come after Parse, which reads the loaded bytes
    // but copies the names it keeps.
    catalog->Release(handle);
    return config;
}

} // namespace orvel::meta::main_screen
