#include "match3/engine/chips/ChipFactory.h"

#include "match3/engine/chips/ChipBomb.h"
#include "match3/engine/chips/ChipBoosterMatch.h"
#include "match3/engine/chips/ChipBow.h"
#include "match3/engine/chips/ChipBowTie.h"
#include "match3/engine/chips/ChipBowlingBox.h"
#include "match3/engine/chips/ChipBox.h"
#include "match3/engine/chips/ChipChain.h"
#include "match3/engine/chips/ChipCollectionCreator.h"
#include "match3/engine/chips/ChipColoredCase.h"
#include "match3/engine/chips/ChipColoredPillow.h"
#include "match3/engine/chips/ChipContinuity.h"
#include "match3/engine/chips/ChipCurtain.h"
#include "match3/engine/chips/ChipDrill.h"
#include "match3/engine/chips/ChipDuck.h"
#include "match3/engine/chips/ChipDuckShooting.h"
#include "match3/engine/chips/ChipIceSculpture.h"
#include "match3/engine/chips/ChipKite.h"
#include "match3/engine/chips/ChipLantern.h"
#include "match3/engine/chips/ChipLightBulb.h"
#include "match3/engine/chips/ChipLipstickBox.h"
#include "match3/engine/chips/ChipMagicHat.h"
#include "match3/engine/chips/ChipPolarBear.h"
#include "match3/engine/chips/ChipPouch.h"
#include "match3/engine/chips/ChipRainbow.h"
#include "match3/engine/chips/ChipReceiptPrinter.h"
#include "match3/engine/chips/ChipRoadBegin.h"
#include "match3/engine/chips/ChipRoadEnd.h"
#include "match3/engine/chips/ChipRoadPath.h"
#include "match3/engine/chips/ChipRocket.h"
#include "match3/engine/chips/ChipTin.h"
#include "match3/engine/chips/ChipTinBox.h"
#include "match3/engine/core/Context.h"
#include "match3/engine/core/Match3Config.h"
#include "platform/core/Log.h"

#include <array>

namespace orvel::match3 {

namespace {

template <class T> Chip* Make(Pool& pool) {
    T* chip = nullptr;
    pool.Get(chip);
    return chip;
}

struct ChipClass {
    EChipType type;
    ChipFactory::Create create;
};

// The chip types with a class of their own. Every other type is a plain Chip.
const ChipClass kChipClasses[] = {
    {config::EChipType_BoosterMatch, &Make<ChipBoosterMatch>},
    {config::EChipType_H_Rocket, &Make<ChipRocket>},
    {config::EChipType_V_Rocket, &Make<ChipRocket>},
    {config::EChipType_Bomb, &Make<ChipBomb>},
    {config::EChipType_Rainbow, &Make<ChipRainbow>},
    {config::EChipType_Jelly, &Make<ChipBox>},
    {config::EChipType_Chain, &Make<ChipChain>},
    {config::EChipType_BowlingBox, &Make<ChipBowlingBox>},
    {config::EChipType_LipstickBox, &Make<ChipLipstickBox>},
    {config::EChipType_DuckShooting, &Make<ChipDuckShooting>},
    {config::EChipType_Duck, &Make<ChipDuck>},
    {config::EChipType_Tin, &Make<ChipTin>},
    {config::EChipType_PolarBear, &Make<ChipPolarBear>},
    {config::EChipType_MagicHat, &Make<ChipMagicHat>},
    {config::EChipType_Cauldron, &Make<ChipMagicHat>},
    {config::EChipType_SeedBox, &Make<ChipMagicHat>},
    {config::EChipType_CollectionCreator, &Make<ChipCollectionCreator>},
    {config::EChipType_TinBox, &Make<ChipTinBox>},
    {config::EChipType_IceSculpture, &Make<ChipIceSculpture>},
    {config::EChipType_BubblePot, &Make<ChipIceSculpture>},
    {config::EChipType_DivingHelmet, &Make<ChipIceSculpture>},
    {config::EChipType_Pouch, &Make<ChipPouch>},
    {config::EChipType_Continuity, &Make<ChipContinuity>},
    {config::EChipType_Bow, &Make<ChipBow>},
    {config::EChipType_ReceiptPrinter, &Make<ChipReceiptPrinter>},
    {config::EChipType_CookieJar, &Make<ChipReceiptPrinter>},
    {config::EChipType_Launcher, &Make<ChipReceiptPrinter>},
    {config::EChipType_RoadBegin, &Make<ChipRoadBegin>},
    {config::EChipType_RoadPath, &Make<ChipRoadPath>},
    {config::EChipType_RoadEnd, &Make<ChipRoadEnd>},
    {config::EChipType_Kite, &Make<ChipKite>},
    {config::EChipType_Curtain, &Make<ChipCurtain>},
    {config::EChipType_PhotoFrame, &Make<ChipCurtain>},
    {config::EChipType_Drill, &Make<ChipDrill>},
    {config::EChipType_BowTie, &Make<ChipBowTie>},
    {config::EChipType_Lantern, &Make<ChipLantern>},
    {config::EChipType_MoleBox, &Make<ChipLantern>},
    {config::EChipType_ColoredPillow, &Make<ChipColoredPillow>},
    {config::EChipType_ColoredCase, &Make<ChipColoredCase>},
    {config::EChipType_ColoredCase8, &Make<ChipColoredCase>},
    {config::EChipType_LightBulb, &Make<ChipLightBulb>},
};

constexpr size_t kTypeCount = 128;

const std::array<ChipFactory::Create, kTypeCount>& Creators() {
    static const std::array<ChipFactory::Create, kTypeCount> creators = [] {
        std::array<ChipFactory::Create, kTypeCount> table{};
        table.fill(&Make<Chip>);
        for (const ChipClass& entry : kChipClasses) {
            table[static_cast<size_t>(entry.type)] = entry.create;
        }
        return table;
    }();
    return creators;
}

} // namespace

ChipFactory::Create ChipFactory::GetCreator(EChipType chipType) {
    const auto index = static_cast<size_t>(chipType);
    return index < kTypeCount ? Creators()[index] : &Make<Chip>;
}

ChipHandle ChipFactory::Get(uint32_t chipId, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                            int32_t chipKey) {
    const PBChip* data = m_Context.Config().GetChip(chipId);
    if (data == nullptr) {
        platform::log::Error("[Match3] chip {} is not in the chip table: no chip made", chipId);
        return {};
    }
    Chip* chip = GetCreator(data->chip_type())(m_Context.GetPool());
    chip->OnInit(m_Context, *data, grade, patternId, group, chipKey);
    return ChipHandle(*chip);
}

} // namespace orvel::match3
