#pragma once
// Lookup tables over the chip configuration tables, built once from the config provider: the chip
// definitions, their behaviour properties, the chips that block a bubble pot and the group layer map.
//
// The tables are checked as they are built. A missing table, a chip table without a Color row, a chip id
// listed twice or a group map whose rows are shorter than its first make the configuration invalid
// (IsValid false, Error the one line that says why): a level is never started on such tables.

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/util/Enums.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orvel::match3 {

class IConfigProvider;

class ConfigBase {
public:
    explicit ConfigBase(IConfigProvider& configProvider);
    virtual ~ConfigBase() = default;
    ConfigBase(const ConfigBase&) = delete;
    ConfigBase& operator=(const ConfigBase&) = delete;

    bool IsValid() const { return m_Error.empty(); }
    const std::string& Error() const { return m_Error; }

    // The types that mark cells and are never made into chips.
    static const std::vector<EChipType>& MarkChipTypes();

    // --- lookups: a missing id or type answers null, 0 or None ---

    const PBChip* GetChip(uint32_t chipId) const;
    // The first definition of the type in table order.
    const PBChip* GetChip(EChipType chipType) const;
    const std::vector<const PBChip*>& GetChips() const { return m_AllChips; }
    // The chip's place in GetChips(), or -1 for an id the table does not list.
    int32_t GetChipIndex(uint32_t chipId) const;
    // The type's definitions in table order, or null.
    const std::vector<const PBChip*>* GetChips(EChipType chipType) const;
    uint32_t GetChipId(EChipType chipType) const;
    // The bonus types are chip types of the same numbers.
    uint32_t GetChipId(EBonusType bonusType) const;
    // The piece a board booster drops (Missile drops a Kite); any other booster is refused with
    // std::logic_error.
    uint32_t GetChipId(EPropId propId) const;
    EChipType GetChipType(uint32_t chipId) const;
    EColor GetChipColor(uint32_t chipId) const;
    int32_t GetChipGroupIndex(EChipType chipType) const;
    std::string GetGoalRes(uint32_t chipId) const;
    EGoalType GetGoalType(uint32_t chipId) const;
    // Gold goals count up.
    bool IsCollectGoalIncrease(uint32_t chipId) const;
    // The chip type whose pieces produce a goal of the given type.
    static EChipType GetDependGoalChipType(EChipType chipType);
    const PBProperty* GetProperty(int32_t propertyId) const;
    // Chips of these two group layers may not share a cell. A layer outside the map counts as mutex.
    bool IsMutex(int32_t layer0, int32_t layer1) const;
    bool IsBlockBubblePot(uint32_t chipId) const { return m_BlockBubblePotChips.count(chipId) != 0; }

    // The group_index of the first Color definition.
    int32_t ColorChipGroupIndex = 0;

private:
    void Fail(std::string error);

    PBChipDefs m_ChipTable; // own copy; sizes of 0 are read as 1
    std::vector<const PBChip*> m_AllChips;
    // Chip id to its place in m_AllChips.
    std::unordered_map<uint32_t, int32_t> m_ChipIndexDicts;
    std::unordered_map<int32_t, std::vector<const PBChip*>> m_TypeChipsDicts;
    std::unordered_map<int32_t, PBProperty> m_PropertyDicts;
    std::unordered_set<uint32_t> m_BlockBubblePotChips;
    std::vector<std::vector<int32_t>> m_GroupLayerMap;
    std::string m_Error;
};

} // namespace orvel::match3
