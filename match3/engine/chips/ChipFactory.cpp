/*
 * Turns a chip id into an initialised chip taken from the pool, and sizes the pool for a level
 * beforehand. One table of rows ties a chip type to its class, and both jobs read it: creation
 * through a lookup array built from the rows, reservation by walking the rows directly. A type
 * without a row becomes a plain Chip in both, so a new chip class needs just its row here.
 */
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

// The pool picks the class from the pointer's type, so the local must be a T* and not a Chip*.
// Returning the base pointer gives every instance the same signature, which lets one table hold
// them all.
template <class T> Chip* Make(Pool& pool) {
    T* chip = nullptr;
    pool.Get(chip);
    return chip;
}

// Wraps the templated reserve in a plain function, so that a row can store it as a pointer.
template <class T> void Keep(Pool& pool, size_t count) {
    pool.Reserve<T>(count);
}

// One row of the type table. The reserve pointer defaults to null, but ReserveChips calls it
// untested, so every row has to set it.
struct ChipClass {
    EChipType type;
    ChipFactory::Create create;
    void (*reserve)(Pool& pool, size_t count) = nullptr;
};

// The chip types with a class of their own. Every other type is a plain Chip.
const ChipClass kChipClasses[] = {
    {config::EChipType_BoosterMatch, &Make<ChipBoosterMatch>, &Keep<ChipBoosterMatch>},
    {config::EChipType_H_Rocket, &Make<ChipRocket>, &Keep<ChipRocket>},
    {config::EChipType_V_Rocket, &Make<ChipRocket>, &Keep<ChipRocket>},
    {config::EChipType_Bomb, &Make<ChipBomb>, &Keep<ChipBomb>},
    {config::EChipType_Rainbow, &Make<ChipRainbow>, &Keep<ChipRainbow>},
    {config::EChipType_Jelly, &Make<ChipBox>, &Keep<ChipBox>},
    {config::EChipType_Chain, &Make<ChipChain>, &Keep<ChipChain>},
    {config::EChipType_BowlingBox, &Make<ChipBowlingBox>, &Keep<ChipBowlingBox>},
    {config::EChipType_LipstickBox, &Make<ChipLipstickBox>, &Keep<ChipLipstickBox>},
    {config::EChipType_DuckShooting, &Make<ChipDuckShooting>, &Keep<ChipDuckShooting>},
    {config::EChipType_Duck, &Make<ChipDuck>, &Keep<ChipDuck>},
    {config::EChipType_Tin, &Make<ChipTin>, &Keep<ChipTin>},
    {config::EChipType_PolarBear, &Make<ChipPolarBear>, &Keep<ChipPolarBear>},
    {config::EChipType_MagicHat, &Make<ChipMagicHat>, &Keep<ChipMagicHat>},
    {config::EChipType_Cauldron, &Make<ChipMagicHat>, &Keep<ChipMagicHat>},
    {config::EChipType_SeedBox, &Make<ChipMagicHat>, &Keep<ChipMagicHat>},
    {config::EChipType_CollectionCreator, &Make<ChipCollectionCreator>, &Keep<ChipCollectionCreator>},
    {config::EChipType_TinBox, &Make<ChipTinBox>, &Keep<ChipTinBox>},
    {config::EChipType_IceSculpture, &Make<ChipIceSculpture>, &Keep<ChipIceSculpture>},
    {config::EChipType_BubblePot, &Make<ChipIceSculpture>, &Keep<ChipIceSculpture>},
    {config::EChipType_DivingHelmet, &Make<ChipIceSculpture>, &Keep<ChipIceSculpture>},
    {config::EChipType_Pouch, &Make<ChipPouch>, &Keep<ChipPouch>},
    {config::EChipType_Continuity, &Make<ChipContinuity>, &Keep<ChipContinuity>},
    {config::EChipType_Bow, &Make<ChipBow>, &Keep<ChipBow>},
    {config::EChipType_ReceiptPrinter, &Make<ChipReceiptPrinter>, &Keep<ChipReceiptPrinter>},
    {config::EChipType_CookieJar, &Make<ChipReceiptPrinter>, &Keep<ChipReceiptPrinter>},
    {config::EChipType_Launcher, &Make<ChipReceiptPrinter>, &Keep<ChipReceiptPrinter>},
    {config::EChipType_RoadBegin, &Make<ChipRoadBegin>, &Keep<ChipRoadBegin>},
    {config::EChipType_RoadPath, &Make<ChipRoadPath>, &Keep<ChipRoadPath>},
    {config::EChipType_RoadEnd, &Make<ChipRoadEnd>, &Keep<ChipRoadEnd>},
    {config::EChipType_Kite, &Make<ChipKite>, &Keep<ChipKite>},
    {config::EChipType_Curtain, &Make<ChipCurtain>, &Keep<ChipCurtain>},
    {config::EChipType_PhotoFrame, &Make<ChipCurtain>, &Keep<ChipCurtain>},
    {config::EChipType_Drill, &Make<ChipDrill>, &Keep<ChipDrill>},
    {config::EChipType_BowTie, &Make<ChipBowTie>, &Keep<ChipBowTie>},
    {config::EChipType_Lantern, &Make<ChipLantern>, &Keep<ChipLantern>},
    {config::EChipType_MoleBox, &Make<ChipLantern>, &Keep<ChipLantern>},
    {config::EChipType_ColoredPillow, &Make<ChipColoredPillow>, &Keep<ChipColoredPillow>},
    {config::EChipType_ColoredCase, &Make<ChipColoredCase>, &Keep<ChipColoredCase>},
    {config::EChipType_ColoredCase8, &Make<ChipColoredCase>, &Keep<ChipColoredCase>},
    {config::EChipType_LightBulb, &Make<ChipLightBulb>, &Keep<ChipLightBulb>},
};

// Size of the lookup and count arrays. Types of the rows above index both without a range check,
// so each must be below this number; a type from elsewhere is checked first.
constexpr size_t kTypeCount = 128;

// Built once, on the first call, and constant afterwards. Indexing it by type replaces a search
// through the rows for every chip made.
const std::array<ChipFactory::Create, kTypeCount>& Creators() {
    static const std::array<ChipFactory::Create, kTypeCount> creators = [] {
        std::array<ChipFactory::Create, kTypeCount> table{};
        // The fill has to precede the loop: it gives every slot the plain creator, and the rows
        // then overwrite theirs. With two rows for one type, the later would win.
        table.fill(&Make<Chip>);
        for (const ChipClass& entry : kChipClasses) {
            table[static_cast<size_t>(entry.type)] = entry.create;
        }
        return table;
    }();
    return creators;
}

} // namespace

// Never returns null. A type beyond the table, including a negative value, which the cast turns
// into a huge index, gets the plain creator.
ChipFactory::Create ChipFactory::GetCreator(EChipType chipType) {
    const auto index = static_cast<size_t>(chipType);
    return index < kTypeCount ? Creators()[index] : &Make<Chip>;
}

void ChipFactory::ReserveChips(Pool& pool, const PBLevelDef& level, const Match3Config& config, int32_t cells) {
    // Live chips of a class at once: the level's own, and what play adds. Colour pieces: a board and the
    // pieces still on their way out (measured: 128 on 81 cells); specials: a board's worth.
    std::array<size_t, kTypeCount> counts{};
    // Counts layers rather than cells, so a cell with three layers adds three chips. Types outside
    // the table are not counted.
    for (const auto& cell : level.chessboard().cells()) {
        for (const auto& layer : cell.layers()) {
            const auto type = static_cast<size_t>(config.GetChipType(layer.chip_id()));
            if (type < kTypeCount) {
                ++counts[type];
            }
        }
    }
    // At least one, so that a zero or negative cell count cannot wrap round in the unsigned cast.
    const auto board = static_cast<size_t>(std::max(cells, 1));
    // Three boards' worth of plain chips plus the level's own layers of every type that has no
    // row. For 81 cells and 10 such layers that is 3 * 81 + 10 = 253.
    size_t plain = 3 * board;
    for (size_t type = 0; type < kTypeCount; ++type) {
        if (Creators()[type] == &Make<Chip>) {
            plain += counts[type];
        }
    }
    Keep<Chip>(pool, plain);
    // The floor of 16 matters on small boards: 9 cells still give 16, while 81 cells give 81.
    const size_t specials = std::max<size_t>(16, board);
    for (const ChipClass& entry : kChipClasses) {
        // Relies on the enum order: every type numbered from Kite to Rainbow counts as a special.
        // On 81 cells a special with 5 layers in the level asks for 5 + 81 = 86, and any other
        // type with 2 layers for 2 + 2 = 4.
        const bool special = entry.type >= config::EChipType_Kite && entry.type <= config::EChipType_Rainbow;
        entry.reserve(pool, counts[static_cast<size_t>(entry.type)] + (special ? specials : 2));
    }
}

ChipHandle ChipFactory::Get(uint32_t chipId, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                            int32_t chipKey) {
    // An unknown id yields an empty handle, so callers must be ready for one. The check comes
    // before the pool is touched, so a failed call takes no chip out of it.
    const PBChip* data = m_Context.Config().GetChip(chipId);
    if (data == nullptr) {
        platform::log::Error("[Match3] chip {} is not in the chip table: no chip made", chipId);
        return {};
    }
    Chip* chip = GetCreator(data->chip_type())(m_Context.GetPool());
    // The pool hands out the object; this call gives it its identity, and it runs before any
    // caller sees the chip.
    chip->OnInit(m_Context, *data, grade, patternId, group, chipKey);
    return ChipHandle(*chip);
}

} // namespace orvel::match3
