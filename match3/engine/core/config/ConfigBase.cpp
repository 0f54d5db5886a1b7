/*
 * Copies and indexes the chip configuration once, then answers lookups from memory. The
 * constructor fills the tables in order and stops at the first fault through Fail; afterwards the
 * getters only read. Most getters that take a chip id or type rest on the two GetChip overloads,
 * one through the id index and one through the lists by type, and turn a missing chip into a
 * neutral value instead of an error.
 */
#include "match3/engine/core/config/ConfigBase.h"

#include "match3/engine/core/interface/Providers.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <stdexcept>

namespace orvel::match3 {

// Bad tables are reported through Fail and not by an exception. The constructor then returns with
// whatever was filled up to that point, so IsValid has to be checked before any lookup is relied
// on.
ConfigBase::ConfigBase(IConfigProvider& configProvider) {
    const auto* chips = configProvider.Get<PBChipDefs>();
    const auto* properties = configProvider.Get<PBPropertyDefs>();
    const auto* bubblePot = configProvider.Get<PBBubblePot>();
    const auto* groups = configProvider.Get<PBGroupDef>();
    if (chips == nullptr || properties == nullptr || bubblePot == nullptr || groups == nullptr) {
        // Only the first missing table is named, in the order of the test above.
        const char* missing = chips == nullptr        ? "PBChipDefs"
                              : properties == nullptr ? "PBPropertyDefs"
                              : bubblePot == nullptr  ? "PBBubblePot"
                                                      : "PBGroupDef";
        Fail(fmt::format("the config table {} is not loaded", missing));
        return;
    }

    // The copy is needed twice over: the loop writes default sizes into it, and m_AllChips and
    // m_TypeChipsDicts keep pointers to its entries. It must not be replaced or cleared while
    // those are in use.
    m_ChipTable = *chips;
    for (auto& entry : *m_ChipTable.mutable_chips()) {
        PBChip* chip = entry.mutable_value();
        // The size is read before the push_back below, so it is the place this chip is about to
        // take, 0 for the first. emplace leaves a known id untouched and returns false, which is
        // how a duplicate shows.
        if (!m_ChipIndexDicts.emplace(entry.key(), static_cast<int32_t>(m_AllChips.size())).second) {
            Fail(fmt::format("the chip table lists chip {} twice", entry.key()));
            return;
        }
        if (chip->width() == 0) {
            chip->set_width(1);
        }
        if (chip->height() == 0) {
            chip->set_height(1);
        }
        m_AllChips.push_back(chip);
        m_TypeChipsDicts[chip->chip_type()].push_back(chip);
    }
    for (const auto& [id, property] : properties->propertys()) {
        // Stored by value, so the pointers GetProperty returns do not depend on the provider's
        // table.
        m_PropertyDicts.emplace(id, property);
    }
    for (const PBChipInfo& info : bubblePot->block_chips()) {
        m_BlockBubblePotChips.insert(info.chip_id());
    }
    // An EChipType argument picks the lookup by type, which works only after the loop above has
    // filled the type lists.
    const PBChip* color = GetChip(config::EChipType_Color);
    if (color == nullptr) {
        Fail("the chip table has no Color chip");
        return;
    }
    ColorChipGroupIndex = color->group_index();

    // The first row sets the width. Longer rows are cut to it and shorter ones refused, so every
    // stored row has the same length. With no rows the map stays empty and IsMutex answers true
    // for all layers.
    const size_t columns = groups->map_size() > 0 ? groups->map(0).size() : 0;
    for (int r = 0; r < groups->map_size(); ++r) {
        const std::string& row = groups->map(r);
        if (row.size() < columns) {
            Fail(fmt::format("row {} of the group map has {} entries, the first row {}", r, row.size(), columns));
            return;
        }
        std::vector<int32_t>& cells = m_GroupLayerMap.emplace_back(columns, 0);
        for (size_t c = 0; c < columns; ++c) {
            // Only the character 1 allows sharing; anything else is stored as 0. The row 101
            // becomes {1, 0, 1}, which makes layer 0 mutex with layer 1 but not with layer 2.
            cells[c] = row[c] == '1' ? 1 : 0;
        }
    }
}

// The text must not be empty, since IsValid takes an empty error for success. Fail does not stop
// the constructor, so each call there is followed by a return.
void ConfigBase::Fail(std::string error) {
    m_Error = std::move(error);
    platform::log::Error("[Match3] chip configuration refused: {}", m_Error);
}

const std::vector<EChipType>& ConfigBase::MarkChipTypes() {
    static const std::vector<EChipType> types = {config::EChipType_CollectionCreatorMark,
                                                 config::EChipType_MatchableMark, config::EChipType_TinBoxMark};
    return types;
}

// The result points into m_ChipTable and is valid for as long as this object lives.
const PBChip* ConfigBase::GetChip(uint32_t chipId) const {
    const int32_t index = GetChipIndex(chipId);
    return index >= 0 ? m_AllChips[static_cast<size_t>(index)] : nullptr;
}

int32_t ConfigBase::GetChipIndex(uint32_t chipId) const {
    auto it = m_ChipIndexDicts.find(chipId);
    return it == m_ChipIndexDicts.end() ? -1 : it->second;
}

const PBChip* ConfigBase::GetChip(EChipType chipType) const {
    const auto* chips = GetChips(chipType);
    return chips == nullptr || chips->empty() ? nullptr : chips->front();
}

const std::vector<const PBChip*>* ConfigBase::GetChips(EChipType chipType) const {
    auto it = m_TypeChipsDicts.find(chipType);
    return it == m_TypeChipsDicts.end() ? nullptr : &it->second;
}

uint32_t ConfigBase::GetChipId(EChipType chipType) const {
    const PBChip* chip = GetChip(chipType);
    return chip == nullptr ? 0 : chip->chip_id();
}

uint32_t ConfigBase::GetChipId(EBonusType bonusType) const {
    return GetChipId(static_cast<EChipType>(bonusType));
}

// There are two kinds of failure here: a booster that is not listed throws, while a listed one
// whose chip type is not in the table gives 0.
uint32_t ConfigBase::GetChipId(EPropId propId) const {
    switch (propId) {
    case EPropId::HRocket:
        return GetChipId(config::EChipType_H_Rocket);
    case EPropId::VRocket:
        return GetChipId(config::EChipType_V_Rocket);
    case EPropId::Bomb:
        return GetChipId(config::EChipType_Bomb);
    case EPropId::Rainbow:
        return GetChipId(config::EChipType_Rainbow);
    case EPropId::Missile:
        return GetChipId(config::EChipType_Kite);
    default:
        throw std::logic_error(fmt::format("GetChipId: booster {} drops no piece", static_cast<int>(propId)));
    }
}

EChipType ConfigBase::GetChipType(uint32_t chipId) const {
    const PBChip* chip = GetChip(chipId);
    return chip == nullptr ? config::EChipType_None : chip->chip_type();
}

EColor ConfigBase::GetChipColor(uint32_t chipId) const {
    const PBChip* chip = GetChip(chipId);
    return chip == nullptr ? config::EColor_None : chip->color();
}

// A missing type gives 0, which the caller cannot tell from a real group index of 0.
int32_t ConfigBase::GetChipGroupIndex(EChipType chipType) const {
    const PBChip* chip = GetChip(chipType);
    return chip == nullptr ? 0 : chip->group_index();
}

std::string ConfigBase::GetGoalRes(uint32_t chipId) const {
    const PBChip* chip = GetChip(chipId);
    return chip == nullptr ? std::string() : chip->goal_res();
}

// An unknown id has the type None and so falls to Destroy like any ordinary chip; the answer does
// not show that the chip exists.
EGoalType ConfigBase::GetGoalType(uint32_t chipId) const {
    switch (GetChipType(chipId)) {
    case config::EChipType_LipstickBox:
    case config::EChipType_ReceiptPrinter:
    case config::EChipType_ColoredCase:
    case config::EChipType_CookieJar:
    case config::EChipType_Launcher:
    case config::EChipType_MoleBox:
        return config::EGoalType_MinusGrade;
    case config::EChipType_YogaMat:
    case config::EChipType_MetalTube:
        return config::EGoalType_GroupHead;
    default:
        return config::EGoalType_Destroy;
    }
}

bool ConfigBase::IsCollectGoalIncrease(uint32_t chipId) const {
    return GetChipType(chipId) == config::EChipType_Gold;
}

// The mapping goes one step only: Tin gives TinBox, and TinBox itself gives None.
EChipType ConfigBase::GetDependGoalChipType(EChipType chipType) {
    switch (chipType) {
    case config::EChipType_Collection:
        return config::EChipType_CollectionCreator;
    case config::EChipType_GroundIce:
        return config::EChipType_IceSculpture;
    case config::EChipType_BubbleBag:
        return config::EChipType_BubblePot;
    case config::EChipType_Tin:
        return config::EChipType_TinBox;
    case config::EChipType_GroundWater:
        return config::EChipType_DivingHelmet;
    default:
        return config::EChipType_None;
    }
}

const PBProperty* ConfigBase::GetProperty(int32_t propertyId) const {
    auto it = m_PropertyDicts.find(propertyId);
    return it == m_PropertyDicts.end() ? nullptr : &it->second;
}

// layer0 picks the row and layer1 the column, so swapping the arguments gives the same answer only
// if the table is symmetric. The row is checked before it is indexed for its length.
bool ConfigBase::IsMutex(int32_t layer0, int32_t layer1) const {
    if (layer0 < 0 || layer1 < 0 || static_cast<size_t>(layer0) >= m_GroupLayerMap.size() ||
        static_cast<size_t>(layer1) >= m_GroupLayerMap[layer0].size()) {
        return true;
    }
    return m_GroupLayerMap[layer0][layer1] == 0;
}

} // namespace orvel::match3
