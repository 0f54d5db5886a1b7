// Chips that put new chips onto the board: magic hats, cauldrons and seed boxes with their lists, the
// collection creator, the tin box, the ice sculpture and its variants, and the pouch.

#include "match3/engine/board/level/LevelGoal.h"
#include "match3/engine/chips/groups/ChipMagicHatList.h"
#include "match3/engine/chips/spawners/ChipIceSculpture.h"
#include "match3/engine/chips/spawners/ChipMagicHat.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/TickSchedule.h"
#include "match3/support/BoardFixture.h"
#include "match3/support/SamplePlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace orvel::match3 {
namespace {

using test::BoardRun;
using test::FakeConfigProvider;
using test::kChain;
using test::kIce;
using test::kRibbon;
using test::LevelBuilder;

// The ids from here to kPouch get no definition in this file; of the chips named below,
// AddLayerChips defines only the bag, the water and the big sculpture.
constexpr uint32_t kMagicHat = 128; // colour 1: throws chip 1
constexpr uint32_t kCauldron = 129;
constexpr uint32_t kPumpkins = 130;
constexpr uint32_t kSeedBox = 131;
constexpr uint32_t kCreator = 132;
constexpr uint32_t kCreatorMark = 133;
constexpr uint32_t kTinBox = 134;
constexpr uint32_t kTinBoxMark = 135;
constexpr uint32_t kSculpture = 136;
constexpr uint32_t kBubblePot = 137;
constexpr uint32_t kDivingHelmet = 138;
constexpr uint32_t kPouch = 139;
// Layers the sample tables leave out; the tests bring their own.
constexpr uint32_t kBubbleBag = 9044;
constexpr uint32_t kWater = 9090;
constexpr uint32_t kBigSculpture = 9050; // 2 x 2

// Passed to the constructor of BoardRun, and edits the provider's chip table in place. The defined
// ids must differ from those already in the table, since each call appends an entry without
// looking for an existing one.
void AddLayerChips(FakeConfigProvider& provider) {
    PBChipDefs& chips = *provider.Mutable<PBChipDefs>();
    // One size serves as both width and height, so only square chips can be added this way; the
    // default of 1 makes a single-cell chip.
    auto add = [&](uint32_t id, EChipType type, int32_t property, int32_t group, config::EChipLayer layer,
                   uint32_t size = 1) {
        auto* entry = chips.add_chips();
        // The id is written twice, as the entry's key and as chip_id inside the value, and the two
        // have to agree for a lookup by key to give the right chip.
        entry->set_key(id);
        PBChip* chip = entry->mutable_value();
        chip->set_chip_id(id);
        chip->set_chip_type(type);
        chip->set_property_id(property);
        chip->set_group_index(group);
        chip->set_layer(layer);
        chip->set_width(size);
        chip->set_height(size);
        chip->set_res("Test/Layer");
    };
    add(kBubbleBag, config::EChipType_BubbleBag, 5, 2, config::EChipLayer_Upper);
    add(kWater, config::EChipType_GroundWater, 4, 1, config::EChipLayer_Lower);
    add(kBigSculpture, config::EChipType_IceSculpture, 3, 3, config::EChipLayer_Middle, 2);
}

// One board per instance, so cases in a loop share no state. The member initializer builds the run
// with the extra chips before the constructor body tunes the config and starts the level; tests
// then hit cells through run and read the resulting messages.
struct Spawners {
    BoardRun run{AddLayerChips};
    // The tune callback runs before Start, so the board is set up with the changed values. It may
    // be left empty, and then the config stays as the run made it.
    explicit Spawners(const LevelBuilder& level, const std::function<void(Match3Config&)>& tune = {}) {
        if (tune) {
            tune(run.Config());
        }
        // An EXPECT, because the fatal ASSERT macros return from the function and cannot be used
        // in a constructor. A failed start is therefore recorded, but the test body still runs.
        EXPECT_TRUE(run.Start(level.level));
        // Gives back the messages of the start, so that the counts in the tests cover only what
        // their own hits cause.
        run.ReturnMessages();
    }
    Chip* Get(int32_t x, int32_t y, EChipType type) { return run.At(x, y).GetChip(type); }
    // The cast is unchecked: S has to be the parameter type that belongs to the action's kind, for
    // example MagicHatSpawnChipParam for FireMagicHatSpawnChip. The reference points into the
    // action's own data and is not a copy.
    template <class S> static const S& Sub(const ChipActionParam* action) {
        return *static_cast<const S*>(action->ChipParam);
    }
    // Ticks until a chip action of the kind is emitted (at most `limit` ticks); its tick's messages stay.
    std::vector<ChipActionParam*> TickUntil(EChipActionType kind, int limit = 10) {
        // The look comes after the tick, so at least one tick passes before anything is returned,
        // and the loop stops on the very tick that emitted the action.
        for (int i = 0; i < limit; ++i) {
            run.Tick();
            auto found = run.ChipActions(kind);
            if (!found.empty()) {
                return found;
            }
        }
        // Empty means that the limit ran out. Callers assert the size before they index the
        // result, so a missing action fails the test instead of reading past the end.
        return {};
    }
};

// --- magic hats, cauldrons, seed boxes ---

TEST(SpawningChipTest, AMagicHatThrowsToOtherColoursFirstThenToEmptyCellsAndIsFullAgain) {
    LevelBuilder level(4, 2);
    // Rows are listed from the top, so the last string is y = 0: the hat stands at (0, 0), pieces
    // of colour 3 at x = 1 and 2, a box at x = 3, and the whole upper row is empty. That leaves
    // exactly two other-coloured targets for three throws.
    level.Rows({"....", ".33B"}).Layer(0, 0, kMagicHat, 0).Goal(1, 10);
    Spawners f(level);
    auto* hat = static_cast<ChipMagicHat*>(f.Get(0, 0, config::EChipType_MagicHat));
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->SpawnChipId, 1u) << "the colour chip of the hat's colour";
    EXPECT_TRUE(f.run.Board().IsFlyKiteTarget(*hat)) << "its goal is open";

    DestroyParam hit = f.run.Hit();
    f.run.At(0, 0).Destroy(hit, DestroyDirection::All);
    EXPECT_TRUE(f.run.At(0, 0).IsLock()) << "the hit at grade 0 holds its cell until the fire";
    const auto fires = f.TickUntil(EChipActionType::FireMagicHatSpawnChip);
    ASSERT_EQ(fires.size(), 1u);
    const auto& fire = Spawners::Sub<MagicHatSpawnChipParam>(fires[0]);
    const std::vector<int2> targets = {fire.TargetPos1, fire.TargetPos2, fire.TargetPos3};
    // The search covers only the first two slots, in either order: the test fixes that the
    // coloured cells come before the empty one, not which of the two is first.
    EXPECT_TRUE(std::find(targets.begin(), targets.begin() + 2, int2{1, 0}) != targets.begin() + 2);
    EXPECT_TRUE(std::find(targets.begin(), targets.begin() + 2, int2{2, 0}) != targets.begin() + 2)
        << "both other-coloured cells come first";
    const int2 third = fire.TargetPos3;
    // The x check comes first because an unused slot holds (-1, -1), which must not reach At. The
    // cell is still empty here since the thrown chip has not landed yet.
    EXPECT_TRUE(third.x >= 0 && f.run.At(third.x, third.y).Chips().empty()) << "then an empty cell";
    EXPECT_TRUE(fire.ChipKey1 > 0 && fire.ChipKey2 > 0 && fire.ChipKey3 > 0);
    EXPECT_TRUE(fire.NeedReset);
    EXPECT_EQ(fire.MagicHatGrade, 2) << "block_grade - 1";
    EXPECT_EQ(fire.FlyFrame, f.run.Config().MagicHatFlyFrame);
    EXPECT_EQ(hat->Grade, 2);
    EXPECT_EQ(hat->FlyingCount, 3);
    // Filtered by position and type, because other chips may be born in the same tick. The births
    // are reported at (0, 0), the hat's cell, and not at the three targets.
    size_t births = 0;
    for (IActionParam* param : f.run.Messages(EActionType::ChipBirth)) {
        const ChipInfo& info = static_cast<ChipBirthParam*>(param)->Info;
        births += info.Pos == int2{0, 0} && info.ChipType == config::EChipType_Color ? 1 : 0;
    }
    EXPECT_EQ(births, 3u) << "each thrown chip is born at the hat";

    // The flight and its delay add up, and the extra tick carries the run past the last frame, so
    // that all three chips have landed and FlyingCount is back at 0.
    const int32_t total = f.run.Config().MagicHatFlyFrame + f.run.Config().MagicHatDelayFlyFrame;
    f.run.Tick(total + 1);
    EXPECT_EQ(hat->FlyingCount, 0);
    for (const int2 pos : targets) {
        const Chip* landed = f.Get(pos.x, pos.y, config::EChipType_Color);
        ASSERT_NE(landed, nullptr);
        EXPECT_EQ(landed->ChipId(), 1u) << "the target's piece was replaced";
    }

    // Below grade 0 a hit only wears it down.
    f.run.ReturnMessages();
    // The hat was reset to grade 2 by its fire, so this hit takes it to 1 and must not fire. The
    // messages were returned just before, or the first fire could be mistaken for a new one.
    DestroyParam again = f.run.Hit();
    f.run.At(0, 0).Destroy(again, DestroyDirection::All);
    EXPECT_EQ(hat->Grade, 1);
    f.run.Tick(3);
    EXPECT_TRUE(f.run.ChipActions(EChipActionType::FireMagicHatSpawnChip).empty());
}

TEST(SpawningChipTest, AHatWithoutTargetsStaysAtZeroUnlessItPlacesAtOnce) {
    struct Case {
        const char* what;
        uint32_t hat;
        bool reset;
    };
    // Every other cell holds a piece of the hat's colour on ice: no target for any kind.
    const Case cases[] = {
        {"magic hat", kMagicHat, false},
        {"seed box", kSeedBox, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBuilder level(3, 1);
        // Each 'i' cell has both a piece of colour 1 and ice, which rules it out for the hat that
        // throws chip 1 and for the seed box that lays ice. No cell is left for either of them.
        level.Rows({".ii"}).Layer(0, 0, c.hat, 0).Goal(1, 20).Goal(kIce, 20);
        Spawners f(level);
        // Taken as the first chip of the cell and not by type, because the two cases have
        // different chip types. It works since the hat is the only chip in its cell.
        auto* hat = static_cast<ChipMagicHat*>(f.run.At(0, 0).Chips().front().GetChip());
        DestroyParam hit = f.run.Hit();
        f.run.At(0, 0).Destroy(hit, DestroyDirection::All);
        const auto fires = f.TickUntil(EChipActionType::FireMagicHatSpawnChip);
        ASSERT_EQ(fires.size(), 1u);
        const auto& fire = Spawners::Sub<MagicHatSpawnChipParam>(fires[0]);
        // A fire without targets is still reported: the positions stay at (-1, -1) and the chip
        // key at 0.
        EXPECT_EQ(fire.TargetPos1, (int2{-1, -1}));
        EXPECT_EQ(fire.TargetPos3, (int2{-1, -1}));
        EXPECT_EQ(fire.ChipKey1, 0);
        EXPECT_EQ(fire.NeedReset, c.reset);
        // The seed box goes back to grade 2 although it found nothing, while the magic hat keeps
        // grade 0. NeedReset in the message has to tell the same story as the grade.
        EXPECT_EQ(hat->Grade, c.reset ? 2 : 0);
    }
}

TEST(SpawningChipTest, ASeedBoxLaysIceAtOnceOnEveryKindOfCellWithoutIce) {
    LevelBuilder level(4, 1);
    // Cell 1 has a plain piece, cell 2 a piece already on ice and cell 3 a piece that gets locked
    // below. Cells 1 and 3 qualify, so the third target slot stays unused.
    level.Rows({".1i2"}).Layer(0, 0, kSeedBox, 0).Goal(kIce, 20);
    Spawners f(level);
    f.run.At(3, 0).Lock(ELockSource::Bomb); // a locked cell can still receive ice
    DestroyParam hit = f.run.Hit();
    f.run.At(0, 0).Destroy(hit, DestroyDirection::All);
    const auto fires = f.TickUntil(EChipActionType::FireMagicHatSpawnChip);
    ASSERT_EQ(fires.size(), 1u);
    const auto& fire = Spawners::Sub<MagicHatSpawnChipParam>(fires[0]);
    EXPECT_EQ(fire.TargetPos3, (int2{-1, -1})) << "two cells qualify";
    for (const int2 pos : {int2{1, 0}, int2{3, 0}}) {
        // Read in the tick of the fire, with no wait for a flight: the ice is on the board
        // already, and only its protection covers the time the flight takes to show.
        const Chip* ice = f.Get(pos.x, pos.y, config::EChipType_GroundIce);
        ASSERT_NE(ice, nullptr) << pos.x;
        EXPECT_EQ(ice->Grade, 1);
        // DestroyProtectFrame is an absolute frame number, not a duration, so it is compared with
        // the schedule's current frame.
        EXPECT_GT(ice->DestroyProtectFrame, f.run.Ctx().GetTickSchedule().Frame()) << "protected for the flight";
    }
    EXPECT_EQ(f.Get(2, 0, config::EChipType_GroundIce)->Grade, 0) << "ice already there is left alone";
    EXPECT_TRUE(fire.NeedReset);
}

TEST(SpawningChipTest, ACauldronListCompletesWithWhatIsOnTheBoardAndInFlightAndAnnouncesOnceItLands) {
    // Needs 4 pumpkins: 3 stand on the board, the one colour piece is the only target.
    LevelBuilder level(6, 1);
    level.Rows({"....2."})
        .Layer(0, 0, kCauldron, 0)
        .Layer(1, 0, kCauldron, 2)
        .Layer(2, 0, kPumpkins)
        .Layer(3, 0, kPumpkins)
        .Layer(5, 0, kPumpkins)
        .Goal(kPumpkins, 4);
    Spawners f(level);
    // One list holds both cauldrons, so progress and completion belong to the group: filling the
    // need through the first one also completes the second.
    ChipMagicHatList* list = f.run.Board().GetMagicHatList(config::EChipType_Cauldron);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->List().size(), 2u);
    auto* second = static_cast<ChipMagicHat*>(f.Get(1, 0, config::EChipType_Cauldron));
    // Three of the four needed pumpkins are there, so the group is still open and its cauldrons
    // are valid targets.
    EXPECT_FALSE(list->GetIsCompleted());
    EXPECT_TRUE(f.run.Board().IsFlyKiteTarget(*second));
    Chip* pumpkin = f.Get(2, 0, config::EChipType_Pumpkins);
    Chip* source = nullptr;
    EXPECT_TRUE(f.run.Board().TryGetFlyKiteSource(*pumpkin, source));
    EXPECT_EQ(source, f.Get(0, 0, config::EChipType_Cauldron)) << "a pumpkin feeds the first cauldron";

    DestroyParam hit = f.run.Hit();
    f.run.At(0, 0).Destroy(hit, DestroyDirection::All);
    const auto fires = f.TickUntil(EChipActionType::FireMagicHatSpawnChip);
    ASSERT_EQ(fires.size(), 1u);
    EXPECT_EQ(Spawners::Sub<MagicHatSpawnChipParam>(fires[0]).TargetPos1, (int2{4, 0}));
    // Completion is decided at the throw, before the landing: 3 + 1 reaches the goal of 4. The
    // announcement is a separate, later step, which the loop below waits for.
    EXPECT_TRUE(list->GetIsCompleted()) << "3 on the board and 1 in flight";
    EXPECT_TRUE(second->IsCompleted);
    EXPECT_FALSE(f.run.Board().IsFlyKiteTarget(*second));
    EXPECT_FALSE(f.run.Board().TryGetFlyKiteSource(*pumpkin, source)) << "nothing left to feed";
    // The second cauldron stands at grade 2, so a hit that counted would leave it at 1.
    DestroyParam ignored = f.run.Hit();
    f.run.At(1, 0).Destroy(ignored, DestroyDirection::All);
    EXPECT_EQ(second->Grade, 2) << "a completed cauldron takes no hits";

    int completes = 0;
    int completeTick = -1;
    const int32_t total = f.run.Config().CauldronFlyFrame + f.run.Config().CauldronDelayFlyFrame;
    // Ticks one by one because the messages have to be read after each tick. With a total of 60,
    // for example, i runs from 0 to 64 and the announcement may not come before i = 58; the spare
    // ticks would also catch an announcement made twice.
    for (int i = 0; i < total + 5; ++i) {
        f.run.Tick();
        const auto found = f.run.ChipActions(EChipActionType::FireMagicHatComplete);
        if (!found.empty()) {
            completes += static_cast<int>(found.size());
            completeTick = i;
        }
    }
    EXPECT_EQ(completes, 2) << "once for every cauldron";
    EXPECT_GE(completeTick, total - 2) << "not before the pumpkin has landed";
    ASSERT_NE(f.Get(4, 0, config::EChipType_Pumpkins), nullptr);
    EXPECT_EQ(f.Get(4, 0, config::EChipType_Pumpkins)->Grade, 1);
}

// --- collection creator and tin box ---

TEST(SpawningChipTest, ACollectionCreatorSendsItsPiecesToTheHighestMarksFirst) {
    LevelBuilder level(5, 2);
    // The last two Layer arguments are grade and pattern. For a mark the grade is its priority and
    // the pattern ties it to a creator: the mark with 9 ranks highest but has pattern 2, so this
    // creator of pattern 1 passes it over.
    level.Rows({"12312", "23123"})
        .Layer(0, 0, kCreator, 0, 1)
        .Layer(1, 0, kCreatorMark, 5, 1)
        .Layer(2, 1, kCreatorMark, 2, 1)
        .Layer(3, 0, kCreatorMark, 5, 1)
        .Layer(4, 1, kCreatorMark, 9, 2) // another creator's
        .Goal(kRibbon, 2);
    // The creator stands alone in its cell.
    level.FindCell(0, 0)->mutable_layers()->DeleteSubrange(0, 1);
    Spawners f(level);
    DestroyParam hit = f.run.Hit();
    f.run.At(0, 0).Destroy(hit, DestroyDirection::All);
    ASSERT_EQ(f.Get(0, 0, config::EChipType_CollectionCreator), nullptr);
    // No tick lies between the hit and this query: the creator vanishes and sends its pieces
    // within the Destroy call.
    const auto sent = f.run.ChipActions(EChipActionType::CollectionCreator_SpawnCollection);
    ASSERT_EQ(sent.size(), 3u);
    std::vector<int2> cells;
    for (int i = 0; i < 3; ++i) {
        const auto& piece = Spawners::Sub<CollectionCreatorSpawnCollection>(sent[i]);
        EXPECT_EQ(piece.Index, i);
        EXPECT_EQ(piece.FlyFrame, f.run.Config().CollectionCreatorFlyFrame);
        EXPECT_GT(piece.ChipKey, 0);
        cells.push_back(piece.TargetPos);
    }
    EXPECT_TRUE((cells[0] == int2{1, 0} && cells[1] == int2{3, 0}) ||
                (cells[0] == int2{3, 0} && cells[1] == int2{1, 0}))
        << "the two priority-5 marks, in a random order";
    // The mark of priority 2 comes last, after both marks of priority 5 are taken.
    EXPECT_EQ(cells[2], (int2{2, 1}));
    // The goal grows as soon as the pieces are sent, from 2 to 2 + 3 = 5, before any of them has
    // landed.
    EXPECT_EQ(f.run.Board().LevelGoals()[0].Number, 5u) << "three more pieces to bring down";
    f.run.Tick(f.run.Config().CollectionCreatorFlyFrame + 1);
    for (const int2 pos : cells) {
        EXPECT_TRUE(f.run.At(pos.x, pos.y).HasChip(config::EChipType_Collection)) << pos.x << "," << pos.y;
    }
}

TEST(SpawningChipTest, ACollectionCreatorWithoutMarksSendsNothing) {
    LevelBuilder level(3, 1);
    level.Rows({".12"}).Layer(0, 0, kCreator, 0, 1).Goal(kRibbon, 2);
    Spawners f(level);
    DestroyParam hit = f.run.Hit();
    f.run.At(0, 0).Destroy(hit, DestroyDirection::All);
    EXPECT_TRUE(f.run.ChipActions(EChipActionType::CollectionCreator_SpawnCollection).empty());
    // The goal may grow only by pieces that were really sent; with no mark it stays at 2, or the
    // level would ask for ribbons that do not exist.
    EXPECT_EQ(f.run.Board().LevelGoals()[0].Number, 2u);
}

TEST(SpawningChipTest, ATinBoxSendsTinsOpenToItsPatternsSideAndPrefersCellsOffItsMarks) {
    struct Case {
        const char* what;
        const char* row;
        int offMarks; // the first pieces; the rest go to the marks at x 3 and 4
    };
    // The box's own cell is free once it has gone.
    const Case cases[] = {
        {"cells off the marks first", ".1212", 3},
        {"the marks once nothing else is left", ".BB12", 1},
    };
    // With ".1212" the cells 0, 1 and 2 lie off the marks and take all three pieces. With ".BB12"
    // the boxes block 1 and 2, so only cell 0 is left and the other two pieces go to x = 3 and 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBuilder level(5, 1);
        level.Rows({c.row}).Layer(0, 0, kTinBox, 0, 1).Layer(3, 0, kTinBoxMark, 0, 1).Layer(4, 0, kTinBoxMark, 0, 1);
        level.Pattern(config::EChipType_TinBox, 1, {});
        // The width set here is the number expected as the tin's PatternId at the end of the test;
        // the box's own pattern id is 1, so the two cannot be confused.
        level.level.mutable_pattern_group(0)->mutable_patterns(0)->set_width(3);
        Spawners f(level);
        DestroyParam hit = f.run.Hit();
        f.run.At(0, 0).Destroy(hit, DestroyDirection::All);
        const auto sent = f.run.ChipActions(EChipActionType::CollectionCreator_SpawnCollection);
        ASSERT_EQ(sent.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const int2 pos = Spawners::Sub<CollectionCreatorSpawnCollection>(sent[i]).TargetPos;
            // Both sides are conditions: the piece lies on a mark exactly when its index has
            // reached offMarks. For offMarks = 1, piece 0 must be left of x = 3 and pieces 1 and 2
            // must not.
            EXPECT_EQ(pos.x >= 3, i >= c.offMarks) << i << ": " << pos.x;
        }
        // Copied before the ticks below, so that the position does not depend on the message
        // lasting through them.
        const int2 first = Spawners::Sub<CollectionCreatorSpawnCollection>(sent[0]).TargetPos;
        f.run.Tick(f.run.Config().CollectionCreatorFlyFrame + 1);
        const Chip* tin = f.Get(first.x, first.y, config::EChipType_Tin);
        ASSERT_NE(tin, nullptr);
        EXPECT_EQ(tin->PatternId, 3u) << "open to the left";
    }
}

// --- ice sculpture and its variants ---

TEST(SpawningChipTest, AnIceSculptureLaysItsShapeCellByCellAndReportsTheMask) {
    struct Case {
        const char* what;
        bool iceRight;
        int32_t mask;
        uint32_t goal;
    };
    // The mask has three columns around the sculpture and starts at the row above it, so bit = (dx
    // + 1) + (1 - dy) * 3. The offset (0, 1) gives bit 1 and (1, 0) gives bit 5. Each new ice adds
    // one to the goal of 5, hence 7 or 6.
    const Case cases[] = {
        {"two free cells", false, (1 << 1) | (1 << 5), 7},
        {"ice already to the right", true, 1 << 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBuilder level(3, 3);
        level.Rows({"312", "..3", "123"}).Layer(0, 1, kSculpture, 0).Goal(kIce, 5);
        if (c.iceRight) {
            level.Layer(1, 1, kIce, 2);
        }
        // Areas and frames are parallel lists: the cell above gets its ice with delay 0, the cell
        // to the right with delay 6.
        Spawners f(level, [](Match3Config& config) {
            config.IceSculptureShape1x1Areas = {{0, 1}, {1, 0}};
            config.IceSculptureShape1x1Frames = {0, 6};
            config.IceSculptureShape1x1IceGrade = 2;
        });
        DestroyParam hit = f.run.Hit();
        f.run.At(0, 1).Destroy(hit, DestroyDirection::All);
        const auto fired = f.run.ChipActions(EChipActionType::FireIceSculpture);
        ASSERT_EQ(fired.size(), 1u);
        // The mask is complete at the hit, including the cell whose ice comes only after its
        // delay. A cell that already has ice is left out of it.
        EXPECT_EQ(Spawners::Sub<FireIceSculptureParam>(fired[0]).Shape, c.mask);
        const Chip* above = f.Get(0, 2, config::EChipType_GroundIce);
        ASSERT_NE(above, nullptr) << "delay 0: at once";
        EXPECT_EQ(above->Grade, 1) << "the tuned grade less one";
        EXPECT_EQ(above->CascadeIgnoreDestroyKey, hit.DestroyKey) << "the blast's cascade passes it by";
        // Before its delay has passed, the right cell must still be bare. The other case starts
        // with ice there, so the check would not hold for it.
        if (!c.iceRight) {
            EXPECT_EQ(f.Get(1, 1, config::EChipType_GroundIce), nullptr);
        }
        // One tick more than the delay of 6, so the second cell has had its turn.
        f.run.Tick(7);
        const Chip* right = f.Get(1, 1, config::EChipType_GroundIce);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(right->Grade, c.iceRight ? 2 : 1) << "a cell with ice keeps its own";
        EXPECT_EQ(f.run.Board().LevelGoals()[0].Number, c.goal);
    }
}

TEST(SpawningChipTest, EachKindLaysItsOwnLayerOnItsOwnShapeGrid) {
    // One offset, straight above the anchor, on each kind's grid.
    struct Case {
        const char* what;
        uint32_t chip;
        EChipType layer;
        int32_t grade;
        int32_t bit;
    };
    // With dx and dy from the anchor, the 2 x 2 grid gives (0 + 1) + (2 - 2) * 4 = 1 for offset
    // (0, 2), the helmet (0 + 2) + (2 - 1) * 5 = 7 and the pot (0 + 1) + (1 - 1) * 3 = 1 for
    // offset (0, 1).
    const Case cases[] = {
        {"a 2 x 2 sculpture: four columns, top row 2", kBigSculpture, config::EChipType_GroundIce, 2, 1},
        {"a diving helmet: five columns, top row 2", kDivingHelmet, config::EChipType_GroundWater, 0, 2 + 5},
        {"a bubble pot: three columns, top row 1", kBubblePot, config::EChipType_BubbleBag, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelBuilder level(2, 5);
        level.Rows({"12", "21", "..", "..", "12"}).Layer(0, 1, c.chip, 0);
        Spawners f(level, [](Match3Config& config) {
            config.IceSculptureShape2x2Areas = {{0, 2}};
            config.IceSculptureShape2x2Frames = {0};
            config.IceSculptureShape2x2IceGrade = 3;
            // A different offset for the 1 x 1 shape: if the big sculpture used this list by
            // mistake, its ice would not appear at (0, 3) and the mask would differ.
            config.IceSculptureShape1x1Areas = {{1, 0}};
            config.DivingHelmetShapeAreas = {{0, 1}};
            config.DivingHelmetShapeFrames = {0};
            config.BubblePotShapeAreas = {{0, 1}};
            config.BubblePotShapeFrames = {0};
        });
        DestroyParam hit = f.run.Hit();
        f.run.At(0, 1).Destroy(hit, DestroyDirection::All);
        const auto fired = f.run.ChipActions(EChipActionType::FireIceSculpture);
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_EQ(Spawners::Sub<FireIceSculptureParam>(fired[0]).Shape, 1 << c.bit);
        // All anchors are at y = 1. The big sculpture also covers y = 2, so its offset of 2 leads
        // to the first cell above it, y = 3; the single-cell kinds reach y = 2.
        const int32_t y = c.chip == kBigSculpture ? 3 : 2;
        const Chip* laid = f.Get(0, y, c.layer);
        ASSERT_NE(laid, nullptr);
        EXPECT_EQ(laid->Grade, c.grade);
    }
}

TEST(SpawningChipTest, GroundLayersAreRaisedNotStackedAndMutexCellsAreSkipped) {
    LevelBuilder level(3, 1);
    level.Rows({"1.B"}).Layer(0, 0, kIce, 0).Goal(kIce, 5);
    Spawners f(level);
    Cell& iced = f.run.At(0, 0);
    // Called directly, without a sculpture, on a cell whose ice has grade 0: the existing layer is
    // raised to 1.
    ChipIceSculpture::SpawnGroundChip(iced, config::EChipType_GroundIce, 1, 7);
    ASSERT_NE(iced.GetChip(config::EChipType_GroundIce), nullptr);
    EXPECT_EQ(iced.GetChip(config::EChipType_GroundIce)->Grade, 1);
    // The grade alone would not reveal a second layer, so the ice chips in the cell are counted
    // too.
    EXPECT_EQ(std::count_if(iced.Chips().begin(), iced.Chips().end(),
                            [](const ChipHandle& chip) { return chip.ChipType() == config::EChipType_GroundIce; }),
              1);
    ChipIceSculpture::SpawnGroundChip(f.run.At(2, 0), config::EChipType_GroundIce, 1, 7);
    EXPECT_EQ(f.Get(2, 0, config::EChipType_GroundIce), nullptr) << "ice and boxes do not share a cell";
    ChipIceSculpture::SpawnGroundChip(f.run.At(1, 0), config::EChipType_GroundWater, 0, 7);
    EXPECT_NE(f.Get(1, 0, config::EChipType_GroundWater), nullptr);
    // None of the three calls adds to the ice goal: the first raised old ice, the second was
    // refused by the box and the third laid water.
    EXPECT_EQ(f.run.Board().LevelGoals()[0].Number, 5u) << "no new ice was laid";
    // The type passed here is the spawner's, not the layer's. The cell has just received water,
    // which rules out a diving helmet, while a bubble pot lays bags and is still welcome.
    EXPECT_FALSE(ChipIceSculpture::CouldSpawnChip(f.run.At(1, 0), config::EChipType_DivingHelmet));
    EXPECT_TRUE(ChipIceSculpture::CouldSpawnChip(f.run.At(1, 0), config::EChipType_BubblePot));
}

TEST(SpawningChipTest, ABubblePotSkipsCellsWithABagOrABlockingChip) {
    LevelBuilder level(3, 2);
    // The pot at (1, 0) has a chained cell to its left and a bag to its right, so only the cell
    // above it, (1, 1), can take a bag.
    level.Rows({"123", "C.2"}).Layer(1, 0, kBubblePot, 0).Layer(2, 0, kBubbleBag);
    Spawners f(level, [](Match3Config& config) {
        // Left, up, right of the pot.
        config.BubblePotShapeAreas = {{-1, 0}, {0, 1}, {1, 0}};
        // One delay for each area, in the same order; with zeros the results can be checked right
        // after the hit, without a tick.
        config.BubblePotShapeFrames = {0, 0, 0};
    });
    DestroyParam hit = f.run.Hit();
    f.run.At(1, 0).Destroy(hit, DestroyDirection::All);
    const auto fired = f.run.ChipActions(EChipActionType::FireIceSculpture);
    ASSERT_EQ(fired.size(), 1u);
    // Grid of three columns, top row y = 1: (0, 1) is bit 1.
    EXPECT_EQ(Spawners::Sub<FireIceSculptureParam>(fired[0]).Shape, 1 << 1) << "the chain and the bag block";
    EXPECT_NE(f.Get(1, 1, config::EChipType_BubbleBag), nullptr);
    EXPECT_EQ(f.Get(0, 0, config::EChipType_BubbleBag), nullptr);
}

// --- pouch ---

TEST(SpawningChipTest, APouchLeavesAProtectedChipOfItsPattern) {
    LevelBuilder level(3, 1);
    // The pouch carries pattern 4, and that pattern's only entry is chip 2, so the random draw has
    // a single outcome.
    level.Rows({"3.3"}).Layer(1, 0, kPouch, 0, 4).Pattern(config::EChipType_Pouch, 4, {{2, 100}});
    Spawners f(level);
    DestroyParam hit = f.run.Hit();
    f.run.At(1, 0).Destroy(hit, DestroyDirection::All);
    Chip* left = f.Get(1, 0, config::EChipType_Color);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->ChipId(), 2u);
    const int32_t protect = f.run.Config().PouchSpawnDestroyProtectFrame;
    // Makes sure that the protection is long enough to matter, since the next checks hit the chip
    // without a tick in between.
    ASSERT_GT(protect, 1);
    // An absolute frame again: the current frame plus the configured duration.
    EXPECT_EQ(left->DestroyProtectFrame, f.run.Ctx().GetTickSchedule().Frame() + protect);
    DestroyParam blast = f.run.Hit();
    f.run.At(1, 0).Destroy(blast, DestroyDirection::All);
    EXPECT_EQ(f.Get(1, 0, config::EChipType_Color), left) << "the same blast cannot take it";
    // The same blast is used a second time, so what differs is the explicit chip and the last
    // argument, which forces the hit through the protection that held a moment ago.
    f.run.At(1, 0).Destroy(ChipHandle(*left), blast, DestroyDirection::All, true);
    EXPECT_EQ(f.Get(1, 0, config::EChipType_Color), nullptr) << "a forced hit can";
}

// --- the sample level ---

TEST(SpawningChipTest, TheSampleLevelIsWonByTheHintPlayer) {
    // A magic hat, a seed box, a collection creator with its marks, an ice sculpture and a pouch.
    BoardRun run;
    // Plays the whole level on this run, and the run keeps its log, which is read below after the
    // end.
    const test::SamplePlay play = test::PlaySampleLevel(run, "PBLevelDef_main_34");
    EXPECT_EQ(play.result.End, test::HintBot::EEnd::Success) << play.Describe();
    EXPECT_EQ(play.goalsLeft, 0u) << "goals left" << play.goals;
    // Ribbons and ice are never drawn by the level's spawn pattern: each one born came from a spawner.
    int ribbons = 0;
    int ice = 0;
    for (const std::string& line : run.Log()) {
        int32_t frame = 0;
        int32_t type = 0;
        int32_t detail = 0;
        // Only lines that begin with three integers are counted, and of these only births.
        if (std::sscanf(line.c_str(), "%d %d %d", &frame, &type, &detail) == 3 &&
            type == static_cast<int32_t>(EActionType::ChipBirth)) {
            // The remainder keeps the last three decimal digits of the detail as the chip id, so
            // 2007 would count as chip 7. This works only for ids below 1000.
            ribbons += detail % 1000 == static_cast<int32_t>(kRibbon) ? 1 : 0;
            ice += detail % 1000 == static_cast<int32_t>(kIce) ? 1 : 0;
        }
    }
    // Three is the number of pieces one broken creator sends when it has enough marks, so fewer
    // births would mean that it never delivered in full.
    EXPECT_GE(ribbons, 3) << "the creator was broken and sent its pieces";
    EXPECT_GE(ice, 1) << "the seed box or the sculpture laid ice";
}

} // namespace
} // namespace orvel::match3
