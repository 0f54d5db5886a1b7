/*
 * Turns a level type into a level set name, the set name into an asset name, and the asset bytes
 * into a protobuf message. GetLevelFolder makes the first step, GetLevelConfigName the second and
 * ReadPB the third, so level lists, definitions and tutorials share one read path and one set of
 * outcomes. Lists are kept in m_LevelLists by set name, and GetLevelCount and GetLevelInfo answer
 * from them. Since the set is worked out on each call, a changed treatment leads to another cache
 * entry without a Reset.
 */
#include "shell/config/LevelDataProvider.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "schema/config/LevelListRules.h"
#include "shell/config/PBUtility.h"

#include <algorithm>

namespace orvel::shell {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;

constexpr std::string_view kConfigsPrefix = "Configs/";
constexpr std::string_view kLevelListName = "PBLevelList";
constexpr std::string_view kLevelDefName = "PBLevelDef";
constexpr std::string_view kFrontPropTutorialsName = "PBTutorialList_frontprop";

// Moves ownership from the base message to its concrete type. The static_cast is unchecked, so the
// read must have been made with T's own descriptor. A read without a message gives a null pointer,
// which is how a missing asset reaches the callers.
template <class T> std::unique_ptr<T> Take(TableRead read) {
    return std::unique_ptr<T>(static_cast<T*>(read.message.release()));
}

} // namespace

LevelDataProviderBundle::LevelDataProviderBundle(platform::assets::AssetCatalog& catalog) : m_catalog(catalog) {}

std::string LevelDataProviderBundle::GetLevelConfigName(std::string_view name, std::string_view levelSet) {
    std::string result(name);
    result += '_';
    result += levelSet;
    return result;
}

// The ranges are spelled out, so the result doesn't depend on the locale. "main4" and "set_2"
// pass; "", "main-4" and "a/b" do not, which keeps separators out of asset addresses.
bool LevelDataProviderBundle::IsPlainLevelSetName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string LevelDataProviderBundle::GetLevelFolder(ELevelType type) {
    switch (type) {
    case ELevelType::Infinity:
        return std::string(InfinityLevelFolder);
    case ELevelType::Gold:
        return std::string(GoldLevelFolder);
    case ELevelType::Main:
        break;
    default:
        // An empty name tells GetLevelList and GetLevel to stop before they build an address.
        log::Error("GetLevelFolder: level type {} is not implemented", static_cast<int32_t>(type));
        return {};
    }
    if (!IsAbEnabled()) {
        return std::string(MainLevelFolder);
    }
    // With treatment "main5", the set is used when "Configs/PBLevelList_main5" is in the catalog.
    // The name test comes first, so an unfit name never becomes part of a lookup.
    const std::string& treatment = Feature()->treatment();
    // The treatment comes from the server: it must name a level set that ships, nothing else.
    if (IsPlainLevelSetName(treatment) &&
        m_catalog.Find(std::string(kConfigsPrefix) + GetLevelConfigName(kLevelListName, treatment)) != nullptr) {
        return treatment;
    }
    // Callers come through here on every level query, so remembering the refused name keeps the
    // warning from repeating. One name is remembered: two bad names in turn would each be logged
    // again. An empty treatment equals the initial value and falls back silently.
    if (treatment != m_refusedTreatment) {
        m_refusedTreatment = treatment;
        log::Warning("[ABTest] LvTest treatment \"{}\" names no level set of this build; main levels come from \"{}\"",
                     treatment, MainLevelFolder);
    }
    return std::string(MainLevelFolder);
}

TableRead LevelDataProviderBundle::ReadPB(const google::protobuf::Descriptor* type, std::string_view name) {
    // The status starts as Missing and stays so on both failure paths below; it changes once there
    // are bytes to parse.
    TableRead read;
    const std::string address = std::string(kConfigsPrefix) + std::string(name);
    if (m_catalog.Find(address) == nullptr) {
        log::Error("Get Config {} null", name);
        return read;
    }
    // The load is asynchronous by interface, but WaitForCompletion makes this call block until it
    // ends.
    platform::assets::AssetHandle handle = m_catalog.LoadAssetAsync(address);
    const std::shared_ptr<const platform::assets::Asset>& asset = handle.WaitForCompletion();
    if (handle.Status() != platform::assets::AsyncStatus::Succeeded || asset == nullptr) {
        log::Error("Get Config {} null", name);
    } else {
        // The bytes belong to the loaded asset, so they are parsed into a separate message before
        // the handle is released.
        read.message = PBUtility::Deserialize(type, asset->bytes, &read.error);
        read.status = read.message ? TableRead::Status::Ok : TableRead::Status::Malformed;
    }
    // Reached after a failed load as well as a good one, so each handle obtained here is given
    // back.
    m_catalog.Release(handle);
    return read;
}

TableRead LevelDataProviderBundle::Get(const google::protobuf::Descriptor* type) {
    if (type == nullptr) {
        return {TableRead::Status::Malformed, nullptr, "type Is Not Prototbuf Model"};
    }
    // name() is the short message name without its package, such as "PBLevelList", and that is
    // what the assets are called. The null test above must come first because this dereferences
    // the type.
    return ReadPB(type, type->name());
}

std::shared_ptr<const cfg::PBLevelList> LevelDataProviderBundle::GetLevelList(ELevelType type) {
    const std::string levelSet = GetLevelFolder(type);
    if (levelSet.empty()) {
        return nullptr;
    }
    // A hit may be a null entry, left by an asset that was missing. It is returned as it is,
    // without another lookup or log line, until Reset clears the map.
    if (const auto it = m_LevelLists.find(levelSet); it != m_LevelLists.end()) {
        return it->second;
    }
    const std::string name = GetLevelConfigName(kLevelListName, levelSet);
    TableRead read = ReadPB(cfg::PBLevelList::descriptor(), name);
    if (read.status == TableRead::Status::Malformed) {
        // Not cached: the error is reported on every use rather than hidden behind an empty list.
        log::Error("GetLevelList: {} cannot be read: {}", name, read.error);
        return nullptr;
    }
    // Missing and Ok both arrive here. For Missing the result is null and is cached like a real
    // list.
    std::shared_ptr<const cfg::PBLevelList> list = Take<cfg::PBLevelList>(std::move(read));
    m_LevelLists.emplace(levelSet, list);
    return list;
}

int32_t LevelDataProviderBundle::GetLevelCount(ELevelType type) {
    const auto list = GetLevelList(type);
    return list ? list->levels_size() : 0;
}

std::shared_ptr<const cfg::PBLevelInfo> LevelDataProviderBundle::GetLevelInfo(ELevelType type, int32_t number) {
    auto list = GetLevelList(type);
    if (!list) {
        return nullptr;
    }
    // The row points into the list and is looked up before the list pointer is moved into the
    // result.
    const cfg::PBLevelInfo* row = schema::config::FindLevelInfo(*list, number);
    // The row shares the list's lifetime, so a Reset cannot pull it from under its holder.
    return row ? std::shared_ptr<const cfg::PBLevelInfo>(std::move(list), row) : nullptr;
}

std::unique_ptr<cfg::PBLevelDef> LevelDataProviderBundle::GetLevel(ELevelType type, int32_t number,
                                                                   std::string& levelSetName) {
    // Written before anything is read, so the caller gets the set name even when the definition
    // turns out missing or malformed. The same string builds the asset name, so the two agree.
    levelSetName = GetLevelFolder(type);
    if (levelSetName.empty()) {
        return nullptr;
    }
    // The helper is applied twice: "PBLevelDef" with "main4" gives "PBLevelDef_main4", and that
    // with level 12 gives "PBLevelDef_main4_12".
    const std::string name =
        GetLevelConfigName(GetLevelConfigName(kLevelDefName, levelSetName), std::to_string(number));
    TableRead read = ReadPB(cfg::PBLevelDef::descriptor(), name);
    if (read.status == TableRead::Status::Malformed) {
        log::Error("GetLevel: {} cannot be read: {}", name, read.error);
        return nullptr;
    }
    return Take<cfg::PBLevelDef>(std::move(read));
}

std::unique_ptr<cfg::PBTutorialList> LevelDataProviderBundle::GetFrontPropTutorials() {
    TableRead read = ReadPB(cfg::PBTutorialList::descriptor(), kFrontPropTutorialsName);
    if (read.status == TableRead::Status::Malformed) {
        log::Error("GetFrontPropTutorials: {} cannot be read: {}", kFrontPropTutorialsName, read.error);
        return nullptr;
    }
    return Take<cfg::PBTutorialList>(std::move(read));
}

} // namespace orvel::shell
