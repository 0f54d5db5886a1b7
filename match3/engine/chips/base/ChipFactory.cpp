/*
 * Turns chip ids into initialised chips and sizes the pool for a level, both driven by the one
 * table kChipClasses. Creators spreads its rows over an array indexed by chip type; Get finds the
 * definition, calls the creator for its type, runs OnInit and only then wraps the chip in a
 * handle. ReserveChips counts the level's layers by type and walks the same rows to reserve each
 * class. A type without a row silently becomes a plain Chip, so a forgotten row shows up as
 * missing behaviour and not as an error.
 */
#include "match3/engine/chips/base/ChipFactory.h"

#include "match3/engine/chips/blockers/ChipBoosterMatch.h"
#include "match3/engine/chips/blockers/ChipBowTie.h"
#include "match3/engine/chips/blockers/ChipBowlingBox.h"
#include "match3/engine/chips/blockers/ChipBox.h"
#include "match3/engine/chips/blockers/ChipChain.h"
#include "match3/engine/chips/blockers/ChipColoredCase.h"
#include "match3/engine/chips/blockers/ChipColoredPillow.h"
#include "match3/engine/chips/blockers/ChipDuck.h"
#include "match3/engine/chips/blockers/ChipDuckShooting.h"
#include "match3/engine/chips/blockers/ChipLantern.h"
#include "match3/engine/chips/blockers/ChipLightBulb.h"
#include "match3/engine/chips/blockers/ChipTin.h"
#include "match3/engine/chips/groups/ChipBow.h"
#include "match3/engine/chips/groups/ChipContinuity.h"
#include "match3/engine/chips/groups/ChipCurtain.h"
#include "match3/engine/chips/groups/ChipDrill.h"
#include "match3/engine/chips/groups/ChipLipstickBox.h"
#include "match3/engine/chips/groups/ChipPolarBear.h"
#include "match3/engine/chips/roads/ChipRoadBegin.h"
#include "match3/engine/chips/roads/ChipRoadEnd.h"
#include "match3/engine/chips/roads/ChipRoadPath.h"
#include "match3/engine/chips/spawners/ChipCollectionCreator.h"
#include "match3/engine/chips/spawners/ChipIceSculpture.h"
#include "match3/engine/chips/spawners/ChipMagicHat.h"
#include "match3/engine/chips/spawners/ChipPouch.h"
#include "match3/engine/chips/spawners/ChipReceiptPrinter.h"
#include "match3/engine/chips/spawners/ChipTinBox.h"
#include "match3/engine/chips/specials/ChipBomb.h"
#include "match3/engine/chips/specials/ChipKite.h"
#include "match3/engine/chips/specials/ChipRainbow.h"
#include "match3/engine/chips/specials/ChipRocket.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/runtime/Context.h"
#include "platform/core/Log.h"

#include <array>

namespace orvel::match3 {

namespace {

// The pointer's type tells the pool which class to hand out. Each class gets a function of its own
// with one common signature, so its address can stand in the table and be compared, as
// ReserveChips does with Make<Chip>. The chip is not usable until OnInit has run.
template <class T> Chip* Make(Pool& pool) {
    T* chip = nullptr;
    pool.Get(chip);
    return chip;
}

// Gives Reserve a plain function signature, so that a table row can hold it without naming the
// class.
template <class T> void Keep(Pool& pool, size_t count) {
    pool.Reserve<T>(count);
}

// Create and reserve of one row must name the same class, or the pool would be filled with objects
// that Get does not take. ReserveChips calls reserve for every row without a null check, so each
// row has to supply it despite the default.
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

// Must stay above every type value used in kChipClasses, because the rows index arrays of this
// size without a range check. Types beyond it that have no row are still served, as plain chips.
constexpr size_t kTypeCount = 128;

const std::array<ChipFactory::Create, kTypeCount>& Creators() {
    // Built once, on the first call; C++ makes the initialisation of a function-local static
    // thread-safe.
    static const std::array<ChipFactory::Create, kTypeCount> creators = [] {
        std::array<ChipFactory::Create, kTypeCount> table{};
        // Fills every slot before the rows overwrite theirs, so no slot is null. If a type had two
        // rows, the later one would win.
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
    // A negative type would become a huge unsigned number, so the single comparison below covers
    // both ends of the range.
    const auto index = static_cast<size_t>(chipType);
    return index < kTypeCount ? Creators()[index] : &Make<Chip>;
}

void ChipFactory::ReserveChips(Pool& pool, const PBLevelDef& level, const Match3Config& config, int32_t cells) {
    // Live chips of a class at once: the level's own, and what play adds. Colour pieces: a board and the
    // pieces still on their way out (measured: 128 on 81 cells); specials: a board's worth.
    std::array<size_t, kTypeCount> counts{};
    for (const auto& cell : level.chessboard().cells()) {
        for (const auto& layer : cell.layers()) {
            const auto type = static_cast<size_t>(config.GetChipType(layer.chip_id()));
            // Types outside the array are left out of the counts; GetCreator makes them as plain
            // chips.
            if (type < kTypeCount) {
                ++counts[type];
            }
        }
    }
    // The lower bound is applied before the cast: a negative count would otherwise turn into an
    // enormous reservation.
    const auto board = static_cast<size_t>(std::max(cells, 1));
    // A board of 81 cells starts at 243 plain chips, which leaves room above the measured 128.
    size_t plain = 3 * board;
    for (size_t type = 0; type < kTypeCount; ++type) {
        // Types without a row all draw on the one pool of plain chips, so their counts are added
        // up and reserved together. Types with a row are handled by the loop below.
        if (Creators()[type] == &Make<Chip>) {
            plain += counts[type];
        }
    }
    Keep<Chip>(pool, plain);
    // 81 cells give 81, while a small board of 9 cells still gets 16.
    const size_t specials = std::max<size_t>(16, board);
    for (const ChipClass& entry : kChipClasses) {
        const bool special = entry.type >= config::EChipType_Kite && entry.type <= config::EChipType_Rainbow;
        // On 81 cells, a special type with 3 layers in the level reserves 84; another type with 5
        // layers reserves 7, and one the level does not contain still reserves 2.
        entry.reserve(pool, counts[static_cast<size_t>(entry.type)] + (special ? specials : 2));
    }
}

ChipHandle ChipFactory::Get(uint32_t chipId, int32_t grade, uint32_t patternId, const PBGroupInfo* group,
                            int32_t chipKey) {
    const PBChip* data = m_Context.Config().GetChip(chipId);
    // Checked before the pool is touched, so a refused id takes no object that would have to be
    // given back.
    if (data == nullptr) {
        platform::log::Error("[Match3] chip {} is not in the chip table: no chip made", chipId);
        return {};
    }
    Chip* chip = GetCreator(data->chip_type())(m_Context.GetPool());
    // Virtual, so a subclass can add its own set-up. The chip keeps pointers to the definition and
    // the group record instead of copies, so both must outlive it.
    chip->OnInit(m_Context, *data, grade, patternId, group, chipKey);
    return ChipHandle(*chip);
}

} // namespace orvel::match3
