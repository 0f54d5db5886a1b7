/*
 * Runs a small charge-and-fire cycle. OnInit picks what the kind throws, Destroy turns a hit at
 * grade 0 into a DelayFire tick, and OnTick chooses up to three cells through InitTargetCells,
 * throws, refills the grade and reports to the view. Throws that replace a chip are counted in
 * FlyingCount until DelayRemoveFlyingCount takes them off again. Both delayed actions hold a
 * ChipHandle, so they do nothing once the hat has gone back to the pool. IsCompleted stops the
 * cycle at each entry.
 */
#include "match3/engine/chips/spawners/ChipMagicHat.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/groups/ChipMagicHatList.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/Random.h"
#include "match3/engine/core/runtime/TickSchedule.h"

namespace orvel::match3 {

ChipMagicHat::DelayRemoveFlyingCount ChipMagicHat::DelayRemoveFlyingCount::Instance;
ChipMagicHat::DelayFire ChipMagicHat::DelayFire::Instance;

// Takes off the whole batch of one fire at once. The floor at 0 keeps the count from going
// negative.
void ChipMagicHat::DelayRemoveFlyingCount::OnTick(ChipHandle hat, int32_t count) {
    if (Chip* chip = hat.GetChip()) {
        auto& magicHat = static_cast<ChipMagicHat&>(*chip);
        magicHat.FlyingCount = std::max(0, magicHat.FlyingCount - count);
    }
}

void ChipMagicHat::DelayFire::OnTick(ChipHandle hat) {
    if (Chip* chip = hat.GetChip()) {
        static_cast<ChipMagicHat&>(*chip).OnTick();
    }
}

// OnInit does not set IsCompleted, FlyingCount or MagicHatList, so a reused hat depends on this
// reset to start without its former list and count.
void ChipMagicHat::OnRecycle() {
    SpawnChipId = 0;
    SpawnGrade = 0;
    NeedReplace = false;
    IsCompleted = false;
    FlyingCount = 0;
    MagicHatList = nullptr;
    Chip::OnRecycle();
}

void ChipMagicHat::OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId,
                          const PBGroupInfo* group, int32_t chipKey) {
    Chip::OnInit(context, data, grade, patternId, group, chipKey);
    const Match3Config& config = Config();
    switch (ChipType()) {
    case config::EChipType_MagicHat:
        // Takes the first match in table order. If no Color chip has the hat's colour, SpawnChipId
        // keeps the 0 left by OnRecycle.
        if (const auto* colors = config.GetChips(config::EChipType_Color)) {
            for (const PBChip* color : *colors) {
                if (color->color() == Color()) {
                    SpawnChipId = color->chip_id();
                    break;
                }
            }
        }
        SpawnGrade = 0;
        NeedReplace = true;
        break;
    case config::EChipType_Cauldron:
        SpawnChipId = config.GetChipId(config::EChipType_Pumpkins);
        SpawnGrade = 1;
        NeedReplace = true;
        break;
    case config::EChipType_SeedBox:
        SpawnChipId = config.GetChipId(config::EChipType_GroundIce);
        SpawnGrade = 1;
        NeedReplace = false;
        break;
    default:
        break;
    }
}

int32_t ChipMagicHat::FlyFrame() const {
    const Match3Config& config = Config();
    switch (ChipType()) {
    case config::EChipType_Cauldron:
        return config.CauldronFlyFrame;
    case config::EChipType_SeedBox:
        return config.SeedBoxFlyFrame;
    default:
        return config.MagicHatFlyFrame;
    }
}

int32_t ChipMagicHat::DelayFlyFrame() const {
    const Match3Config& config = Config();
    switch (ChipType()) {
    case config::EChipType_Cauldron:
        return config.CauldronDelayFlyFrame;
    case config::EChipType_SeedBox:
        return config.SeedBoxDelayFlyFrame;
    default:
        return config.MagicHatDelayFlyFrame;
    }
}

bool ChipMagicHat::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    if (IsCompleted) {
        return false;
    }
    // The fire waits one frame and the hat's cell is locked for that frame. A forced hit takes
    // this path at any grade, so it fires the hat instead of removing it.
    if (Grade == 0 || forceDestroy) {
        if (Owner != nullptr) {
            Owner->LockFrame(ELockSource::MagicHat, 1);
        }
        Context& context = GetContext();
        GetTickSchedule().AddTick(context.GetPool().GetTick(DelayFire::Instance, ChipHandle(*this)), 1);
        return false;
    }
    // The base class handles the wear, but its result is dropped: the caller is told false
    // whatever happened.
    Chip::Destroy(destroyParam, directions, false);
    return false;
}

void ChipMagicHat::InitTargetCells(PoolVector<Cell*>& list, PoolVector<Cell*>& emptyList) const {
    const Chessboard& board = GetChessboard();
    // The seed box looks only for room for the ice layer. Locks, cell state and the chips on top
    // do not matter, and emptyList stays empty.
    if (ChipType() == config::EChipType_SeedBox) {
        const int32_t iceGroup = Config().GetChipGroupIndex(config::EChipType_GroundIce);
        for (Cell* cell : board.Cells()) {
            if (!cell->HasChip(config::EChipType_GroundIce) && !cell->HasMutexChip(iceGroup)) {
                list.push_back(cell);
            }
        }
        return;
    }
    // Cells in any other state are passed over, unless they hold no chips at all; those were
    // already sorted into emptyList above.
    constexpr auto kSettledStates = Cell::EState::Falling | Cell::EState::FallEnd | Cell::EState::Stable;
    for (Cell* cell : board.Cells()) {
        if (cell->IsLock()) {
            continue;
        }
        if (cell->Chips().empty()) {
            emptyList.push_back(cell);
            continue;
        }
        ChipHandle top;
        // A piece of the hat's own colour is no target, so a throw does not replace a piece with
        // the same colour.
        if (cell->IsState(kSettledStates) && cell->TryGetFristDestroyableChip(top) &&
            top->ChipType() == config::EChipType_Color && top->Color() != Color()) {
            list.push_back(cell);
        }
    }
}

void ChipMagicHat::OnTick() {
    if (IsCompleted) {
        return;
    }
    Context& context = GetContext();
    Pool& pool = context.GetPool();
    Random& random = GetRandom();
    // One duration serves the hit, the landing, the protection and the flight count. With 10
    // frames of delay and 20 of flight, all of them use 30.
    const int32_t total = FlyFrame() + DelayFlyFrame();

    ListHandle<Cell*> list = pool.GetList<Cell*>();
    ListHandle<Cell*> emptyList = pool.GetList<Cell*>();
    InitTargetCells(list.List(), emptyList.List());
    Cell* targets[3] = {nullptr, nullptr, nullptr};
    // Preferred cells are used up before empty ones: with two preferred and five empty cells, the
    // third target is an empty one. Each pick is removed from its list, so no cell is aimed at
    // twice, and targets that find no cell stay null.
    for (Cell*& target : targets) {
        if (list.Count() > 0) {
            target = random.GetAndRemove(list.List());
        }
    }
    for (Cell*& target : targets) {
        if (target == nullptr && emptyList.Count() > 0) {
            target = random.GetAndRemove(emptyList.List());
        }
    }
    list.RemoveReference();
    emptyList.RemoveReference();

    const int2 origin = Owner != nullptr ? Owner->Pos() : int2{-1, -1};
    int32_t keys[3] = {0, 0, 0};
    int32_t replaced = 0;
    for (int i = 0; i < 3; ++i) {
        Cell* target = targets[i];
        // IsCompleted is read again for each target, because the list's OnTick below runs after
        // each throw; once the hat is completed, the remaining targets are skipped and keep key 0.
        if (target == nullptr || IsCompleted) {
            continue;
        }
        SpawnParam spawn;
        spawn.ChipId = SpawnChipId;
        spawn.Grade = SpawnGrade;
        spawn.ChipKey = context.ChipKeyGenerator.Generate();
        if (NeedReplace) {
            // Counted before the list's OnTick, so the list can already see this chip as in
            // flight.
            ++FlyingCount;
            // Destroy and spawn are queued with the same delay, destroy first, so that the old top
            // chip makes way for the new one.
            target->DelayDestroy(ELockSource::MagicHat, total, DestroyParam{}, 0);
            target->DelaySpawn(ELockSource::MagicHat, total, spawn);
            ++replaced;
        } else {
            spawn.ProtectFrame = total;
            target->Spawn(spawn);
        }
        ChipBirthParam::Execute(context, ChipInfo::FromSpawn(spawn, config::EChipType_Color, Color(), origin));
        keys[i] = spawn.ChipKey;
        if (MagicHatList != nullptr) {
            MagicHatList->OnTick();
        }
    }

    // A hat or cauldron that found no target keeps its grade, so at grade 0 the next hit tries
    // again. A seed box refills even when it threw nothing.
    const bool reset = replaced > 0 || !NeedReplace;
    if (reset) {
        // Grades count down to 0, so a block_grade of 4 refills to 3, and the kite priority is
        // updated to the new grade.
        Grade = Data().block_grade() - 1;
        UpdateFlyKitePriority();
    }

    auto& message = ChipActionParam::Get(context, *this, EChipActionType::FireMagicHatSpawnChip);
    auto& fire = message.AddParam<MagicHatSpawnChipParam>();
    int2* positions[3] = {&fire.TargetPos1, &fire.TargetPos2, &fire.TargetPos3};
    int32_t* chipKeys[3] = {&fire.ChipKey1, &fire.ChipKey2, &fire.ChipKey3};
    for (int i = 0; i < 3; ++i) {
        *positions[i] = targets[i] != nullptr ? targets[i]->Pos() : int2{-1, -1};
        *chipKeys[i] = keys[i];
    }
    // The view gets the flight time alone, without the delay, and the grade as it stands after the
    // refill.
    fire.FlyFrame = FlyFrame();
    fire.MagicHatGrade = Grade;
    fire.NeedReset = reset;

    if (replaced > 0) {
        GetTickSchedule().AddTick(pool.GetTick(DelayRemoveFlyingCount::Instance, ChipHandle(*this), replaced), total);
    }
}

} // namespace orvel::match3
