/*
 * Sizes a level's object pools from one table of measured live-object counts. ReserveLevelPools
 * takes the board's cell count, builds a Scale from it and hands that to two helpers: Reserve also
 * passes the cell count on as list room, while ReserveRoom passes only a number of objects. Each
 * call names one exact type with its own count, so changing a figure affects that type alone. Fall
 * messages depend on a flag in the context and tutorial messages on the level. The tick schedule,
 * the action list and the chips come last.
 */
#include "match3/engine/core/runtime/PoolTuning.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/chessboard/DestroyParam.h"
#include "match3/engine/board/matching/MatchResult.h"
#include "match3/engine/chips/base/ChipFactory.h"
#include "match3/engine/chips/roads/ChipRoadBegin.h"
#include "match3/engine/chips/specials/ChipKite.h"
#include "match3/engine/chips/specials/ChipRocket.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/LevelEvent.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/Context.h"

#include <algorithm>

namespace orvel::match3 {

namespace {

// Objects per measured object, for a board of `cells` cells.
struct Scale {
    int32_t cells;
    size_t operator()(int32_t highWater) const {
        // Rounds up to whole measured boards: 81 cells give 161 / 81 = 1, and 82 cells give 162 /
        // 81 = 2. An empty board would give 0, which would cancel every count, so the result is
        // raised to 1.
        const int32_t boards = std::max(1, (cells + PoolTuning::kMeasuredCells - 1) / PoolTuning::kMeasuredCells);
        // On one measured board a count of 360 becomes 360 * 4 * 1 = 1440, and on two boards 2880.
        // The lower limit only matters for a count of 0, because a count of 1 already gives 4.
        return static_cast<size_t>(std::max(PoolTuning::kLeast, highWater * PoolTuning::kHeadroom * boards));
    }
};

// The object count is scaled but the cell count is passed on as it is: the first says how many
// objects, the second how much room the lists in each one need on this board.
template <class T> void Reserve(Pool& pool, const Scale& scale, int32_t highWater, int32_t cells) {
    pool.Reserve<T>(scale(highWater), static_cast<size_t>(cells));
}

// For kinds that allocate nothing when constructed: each object is made when first taken.
template <class T> void ReserveRoom(Pool& pool, const Scale& scale, int32_t highWater) {
    pool.ReserveRoom<T>(scale(highWater));
}

} // namespace

void ReserveLevelPools(Context& context, const PBLevelDef& level) {
    const auto& board = level.chessboard();
    // The larger of the two figures wins, so a board whose size or cell list is unset or short is
    // still sized by the other: 9 x 9 with 70 listed cells counts as 81.
    const int32_t cells = std::max(board.width() * board.height(), board.cells_size());
    const Scale scale{cells};
    Pool& pool = context.GetPool();
    // The same 360 sizes the tick schedule near the end of this function; change the two together
    // so that items and schedule entries keep matching room.
    ReserveRoom<TickItem>(pool, scale, 360);
    // Each distinct argument list makes RecycleTick a separate type with its own reservation. If
    // the code that creates such a tick changes an argument type or the order, this line no longer
    // covers it and must change too.
    ReserveRoom<RecycleTick<int2, ListHandle<Cell*>, int32_t, uint64_t, ELockSource, DestroyParam,
                            Handle<RecycleList<Cell*>>, bool>>(pool, scale, 32);
    Reserve<RecycleList<ChipHandle>>(pool, scale, 72, cells);
    // Fall messages only for a run that builds them (Context::WantsFallMessages).
    if (context.WantsFallMessages) {
        // The flag is read once, here, so it has to be set before this call; turning it on later
        // leaves both fall message types without a reservation.
        Reserve<ChipFallingParam>(pool, scale, 73, cells);
        Reserve<ChipFallStableParam>(pool, scale, 13, cells);
    }
    ReserveRoom<MatchActionParam>(pool, scale, 66);
    ReserveRoom<MatchChipParam>(pool, scale, 64);
    ReserveRoom<ChipGradeParam>(pool, scale, 64);
    ReserveRoom<ChipDestroyParam>(pool, scale, 64);
    ReserveRoom<ChipActionParam>(pool, scale, 64);
    Reserve<RecycleList<int2>>(pool, scale, 48, cells);
    ReserveRoom<BonusActionParam>(pool, scale, 215);
    Reserve<RecycleList<Cell*>>(pool, scale, 50, cells);
    Reserve<CellSet>(pool, scale, 4, cells);
    ReserveRoom<RecycleTick<Context*, Cell*, EBonusType, int, bool>>(pool, scale, 26);
    // The tick holds only a handle to its data, so the tick and ChipRocket::TickData are separate
    // pooled objects. Both need a line, with the same count of 23.
    ReserveRoom<RecycleTick<Handle<ChipRocket::TickData>>>(pool, scale, 23);
    ReserveRoom<ChipRocket::TickData>(pool, scale, 23);
    Reserve<RocketParam>(pool, scale, 21, cells);
    Reserve<MatchResult>(pool, scale, 16, cells);
    ReserveRoom<GoalActionParam>(pool, scale, 13);
    ReserveRoom<ChipBirthParam>(pool, scale, 21);
    ReserveRoom<RecycleTick<ChipHandle, ITick<>*>>(pool, scale, 8);
    Reserve<KiteParam>(pool, scale, 38, cells);
    Reserve<MatchReactDialogParam>(pool, scale, 7, cells);
    ReserveRoom<RecycleTick<Cell*, ELockSource>>(pool, scale, 19);
    ReserveRoom<RecycleTick<Cell*, ChipHandle, DestroyParam>>(pool, scale, 6);
    ReserveRoom<RecycleTick<ChipKite::TickData*>>(pool, scale, 19);
    Reserve<CollectChipParam>(pool, scale, 6, cells);
    // The ticks that point to this data are reserved above with the same count, 19. This type goes
    // through Reserve and so gets list room, while its tick does not.
    Reserve<ChipKite::TickData>(pool, scale, 19, cells);
    Reserve<MatchIncreaseGoalParam>(pool, scale, 4, cells);
    ReserveRoom<RecycleTick<Cell*, ELockSource, SpawnParam>>(pool, scale, 3);
    ReserveRoom<RecycleTick<Cell*, ELockSource, ChipHandle, DestroyParam, int>>(pool, scale, 3);
    Reserve<RainbowLightningReachParam>(pool, scale, 5, cells);
    Reserve<LevelEventParam>(pool, scale, 3, cells);
    Reserve<CollectionCreatorSpawnCollection>(pool, scale, 3, cells);
    // Tutorial messages come only from the level's tutorial steps.
    if (level.has_tutorial() && level.tutorial().steps_size() > 0) {
        Reserve<TutorialActionParam>(pool, scale, 2, cells);
    }
    Reserve<SwapTipsParam>(pool, scale, 2, cells);
    Reserve<SpawnBonusParam>(pool, scale, 2, cells);
    ReserveRoom<RecycleTick<Context*, Cell*, int, ListHandle<Cell*>, ELockSource, EBonusType, DestroyParam, int>>(
        pool, scale, 3);
    Reserve<RecycleList<int>>(pool, scale, 2, cells);
    Reserve<FireReceiptPrinterParam>(pool, scale, 2, cells);
    Reserve<FireLightBulbChangeColorParam>(pool, scale, 2, cells);
    Reserve<DestroyCounter>(pool, scale, 2, cells);
    Reserve<BombParam>(pool, scale, 19, cells);
    Reserve<SpawnDiamondActionParam>(pool, scale, 2, cells);
    // The smallest count in the table still gives four objects on a board of up to 81 cells, and
    // eight from 82 to 162.
    Reserve<RoadBeginMoveParam>(pool, scale, 1, cells);
    ReserveRoom<RecycleTick<Handle<ChipRoadBegin::FireData>>>(pool, scale, 1);
    ReserveRoom<RecycleTick<Chessboard*, int2, DestroyParam>>(pool, scale, 1);
    ReserveRoom<RecycleTick<Chessboard*, Cell*, Cell*, Handle<MatchResult>, Handle<MatchResult>, int2, Cell*>>(
        pool, scale, 1);
    ReserveRoom<RecycleTick<Chessboard*, Cell*, Cell*, DestroyParam>>(pool, scale, 1);
    // The trailing EDirection makes this a different type from the tick above, so neither
    // reservation serves the other.
    ReserveRoom<RecycleTick<Chessboard*, Cell*, Cell*, DestroyParam, EDirection>>(pool, scale, 2);
    // The delayed fire of an emptied eight-colour case (ChipColoredCase::DelayFire).
    ReserveRoom<RecycleTick<Chessboard*, ChipHandle>>(pool, scale, 1);
    Reserve<RecycleList<unsigned int>>(pool, scale, 1, cells);
    Reserve<RecycleList<int4>>(pool, scale, 1, cells);
    Reserve<RainbowEndParam>(pool, scale, 1, cells);
    Reserve<RainbowBeginParam>(pool, scale, 2, cells);
    Reserve<MatchUseStepActionParam>(pool, scale, 1, cells);
    Reserve<MatchSuccessParam>(pool, scale, 1, cells);
    Reserve<MatchSettlementParam>(pool, scale, 1, cells);
    Reserve<MatchFailParam>(pool, scale, 1, cells);
    Reserve<FireIceSculptureParam>(pool, scale, 1, cells);
    Reserve<ChipSwapParam>(pool, scale, 1, cells);
    Reserve<ChipRoadBegin::FireData>(pool, scale, 1, cells);
    // Once or twice a level at most (a combination, a tool, a reshuffle, a request of the view), each.
    Reserve<RainbowRainbowParam>(pool, scale, 1, cells);
    Reserve<ReshuffleParam>(pool, scale, 1, cells);
    Reserve<UsePropParam>(pool, scale, 1, cells);
    Reserve<WinningStreakParam>(pool, scale, 1, cells);
    Reserve<MagicHatSpawnChipParam>(pool, scale, 1, cells);
    Reserve<CollectTipsParam>(pool, scale, 1, cells);
    Reserve<MatchPropParam>(pool, scale, 1, cells);
    Reserve<MatchReshuffleFailParam>(pool, scale, 1, cells);
    Reserve<MatchTipsParam>(pool, scale, 1, cells);
    Reserve<MatchSaveRecoverParam>(pool, scale, 1, cells);
    Reserve<MatchUploadReplayParam>(pool, scale, 1, cells);
    Reserve<MatchAllCellDatasParam>(pool, scale, 1, cells);
    Reserve<MatchBirthRuleDatasParam>(pool, scale, 1, cells);
    // Every entry of the schedule and every message of a frame in place.
    context.GetTickSchedule().Reserve(scale(360));
    // Asking for at least the present capacity means the request never goes below what the list
    // already has. On a measured board 512 becomes 2048 entries.
    context.Actions.reserve(std::max(context.Actions.capacity(), scale(512)));
    ChipFactory::ReserveChips(pool, level, context.Config(), cells);
}

} // namespace orvel::match3
