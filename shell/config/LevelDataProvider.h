#pragma once
// Level lists, level definitions and plain tables from the asset catalog.
//
// Assets (each the binary form of one message):
//   "Configs/" + type name                               a config table             Get
//   "Configs/PBLevelList_" + level set                   PBLevelList                GetLevelList
//   "Configs/PBLevelDef_" + level set + "_" + number     PBLevelDef                 GetLevel
//   "Configs/PBTutorialList_frontprop"                   PBTutorialList             GetFrontPropTutorials
// Level sets: "main" for main levels, "main4" for gold levels, "main3" for infinity levels. Main levels come
// from the set the "LvTest" test names (its `Treatment`) while that test is on; the name comes from the
// server, so it is used only when it is a plain name (letters, digits, '_') whose level list the catalog
// holds, and "main" otherwise.
//
// Every read blocks the calling frame until the asset is read and parsed (the files are local). Level
// lists are cached by level set until Reset; definitions and tutorials are read anew on every call and
// belong to the caller. A missing asset logs "Get Config <name> null".
//
// Main thread only.

#include "match3/engine/core/util/Enums.h"
#include "shell/config/ABFeatureManager.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "PBLevelDef.pb.h"
#include "PBLevelList.pb.h"
#include "PBTutorialDef.pb.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace orvel::platform::assets {
class AssetCatalog;
}

namespace orvel::shell {

using match3::ELevelType;

// The outcome of reading one table asset.
struct TableRead {
    enum class Status { Ok, Missing, Malformed };
    Status status = Status::Missing;
    std::unique_ptr<google::protobuf::Message> message; // set when Ok
    std::string error;                                  // why, when Malformed
};

class ILevelDataProvider {
public:
    virtual ~ILevelDataProvider() = default;

    // Levels in the list of the type's level set; 0 when the list is missing.
    virtual int32_t GetLevelCount(ELevelType type) = 0;
    // Row `number` (from 1) of the list; null below 1, above the count or without a list. The row stays
    // valid as long as the caller holds it, also across Reset.
    virtual std::shared_ptr<const ::Orvel::Match3::Config::PBLevelInfo> GetLevelInfo(ELevelType type,
                                                                                     int32_t number) = 0;
    // A new definition of the level, read now; `levelSetName` receives the level set it was read from. Null
    // when it is missing or malformed (logged).
    virtual std::unique_ptr<::Orvel::Match3::Config::PBLevelDef> GetLevel(ELevelType type, int32_t number,
                                                                          std::string& levelSetName) = 0;
    // The booster tutorials, read now; null when missing or malformed.
    virtual std::unique_ptr<::Orvel::Match3::Config::PBTutorialList> GetFrontPropTutorials() = 0;
    // The table asset named after the type, read now.
    virtual TableRead Get(const google::protobuf::Descriptor* type) = 0;
    // Drops the cached level lists.
    virtual void Reset() = 0;
};

class LevelDataProviderBundle final : public ABFeature, public ILevelDataProvider {
public:
    static constexpr std::string_view MainLevelFolder = "main";
    static constexpr std::string_view GoldLevelFolder = "main4";
    static constexpr std::string_view InfinityLevelFolder = "main3";

    explicit LevelDataProviderBundle(platform::assets::AssetCatalog& catalog);

    int32_t GetLevelCount(ELevelType type) override;
    std::shared_ptr<const ::Orvel::Match3::Config::PBLevelInfo> GetLevelInfo(ELevelType type, int32_t number) override;
    std::unique_ptr<::Orvel::Match3::Config::PBLevelDef> GetLevel(ELevelType type, int32_t number,
                                                                  std::string& levelSetName) override;
    std::unique_ptr<::Orvel::Match3::Config::PBTutorialList> GetFrontPropTutorials() override;
    TableRead Get(const google::protobuf::Descriptor* type) override;
    void Reset() override { m_LevelLists.clear(); }

    // The level set of the type (worked out on every call); empty, with an error line, for a value outside
    // the three level types.
    std::string GetLevelFolder(ELevelType type);
    // The list of the type's level set, read on first use; null when missing or malformed.
    std::shared_ptr<const ::Orvel::Match3::Config::PBLevelList> GetLevelList(ELevelType type);
    // Reads "Configs/" + name as a message of the type.
    TableRead ReadPB(const google::protobuf::Descriptor* type, std::string_view name);

    // name + "_" + level set.
    static std::string GetLevelConfigName(std::string_view name, std::string_view levelSet);
    // Letters, digits and '_' only, and not empty.
    static bool IsPlainLevelSetName(std::string_view name);

private:
    platform::assets::AssetCatalog& m_catalog;
    // By level set; a null entry records a list that could not be read.
    std::map<std::string, std::shared_ptr<const ::Orvel::Match3::Config::PBLevelList>, std::less<>> m_LevelLists;
    std::string m_refusedTreatment; // the last treatment refused, so it is logged once
};

} // namespace orvel::shell
