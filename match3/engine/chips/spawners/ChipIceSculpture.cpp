/*
 * Turns one destroyed object into a patch of new layers. OnDestroyed hands the owner's position to
 * SpawnChips, which takes the kind's offset table, filters the cells through CouldSpawnChip and
 * runs DelaySpawnChipAction for those that pass, at once or through the tick schedule. The action
 * picks the layer by chip type, and the spawn methods look at the cell again because it may have
 * changed during the delay. One message with the mask ends the call, before any delayed layer is
 * laid.
 */
#include "match3/engine/chips/spawners/ChipIceSculpture.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"
#include "match3/engine/core/runtime/TickSchedule.h"

#include <algorithm>

namespace orvel::match3 {

ChipIceSculpture::DelaySpawnChipAction ChipIceSculpture::DelaySpawnChipAction::Instance;

namespace {

// Areas and Frames point into the config's own tables and run parallel by index; the other fields
// feed the layer's grade and the mask arithmetic in SpawnChips.
struct Shape {
    const std::vector<int2>* Areas;
    const std::vector<int32_t>* Frames;
    int32_t Grade;
    int32_t Columns;
    int32_t ShiftX;
    int32_t TopY;
};

Shape GetShape(const Match3Config& config, EChipType chipType, uint32_t width, uint32_t height) {
    switch (chipType) {
    case config::EChipType_BubblePot:
        return {&config.BubblePotShapeAreas, &config.BubblePotShapeFrames, 0, 3, 1, 1};
    case config::EChipType_DivingHelmet:
        return {&config.DivingHelmetShapeAreas, &config.DivingHelmetShapeFrames, 0, 5, 2, 2};
    default:
        // The 2x2 grid is 4 columns wide, so offset (-1, 2) is bit 0 and offset (2, -1) is bit 3 +
        // 4 * 3 = 15. The ice grade is stored one lower than configured: 3 becomes 2, while 0 and
        // 1 both give 0.
        if (width == 2 && height == 2) {
            return {&config.IceSculptureShape2x2Areas,
                    &config.IceSculptureShape2x2Frames,
                    std::max(0, config.IceSculptureShape2x2IceGrade - 1),
                    4,
                    1,
                    2};
        }
        return {&config.IceSculptureShape1x1Areas,
                &config.IceSculptureShape1x1Frames,
                std::max(0, config.IceSculptureShape1x1IceGrade - 1),
                3,
                1,
                1};
    }
}

// A newly laid chip is one more to collect. A level without a goal for this chip is left
// unchanged.
void IncreaseGoal(Chessboard& board, uint32_t chipId) {
    LevelGoal* goal = nullptr;
    if (board.TryGetLevelGoal(chipId, goal)) {
        goal->Increase();
    }
}

} // namespace

// The shared instance keeps no state. A tick carries the cell, grade and key as arguments but not
// the sculpture, so it does not depend on the sculpture still existing when the delay ends.
void ChipIceSculpture::DelaySpawnChipAction::OnTick(EChipType chipType, Cell* cell, int32_t grade, int32_t destroyKey) {
    switch (chipType) {
    case config::EChipType_IceSculpture:
        SpawnGroundChip(*cell, config::EChipType_GroundIce, grade, destroyKey);
        break;
    case config::EChipType_BubblePot:
        SpawnBubbleBag(*cell);
        break;
    case config::EChipType_DivingHelmet:
        SpawnGroundChip(*cell, config::EChipType_GroundWater, grade, destroyKey);
        break;
    default:
        break;
    }
}

void ChipIceSculpture::OnDestroyed(DestroyParam& destroyParam) {
    if (Owner != nullptr) {
        SpawnChips(Owner->Pos(), destroyParam.DestroyKey);
    }
}

void ChipIceSculpture::SpawnChips(int2 origin, int32_t destroyKey) {
    const Shape shape = GetShape(Config(), ChipType(), Width(), Height());
    Chessboard& board = GetChessboard();
    Context& context = GetContext();
    int32_t mask = 0;
    for (size_t i = 0; i < shape.Areas->size(); ++i) {
        const int2 offset = (*shape.Areas)[i];
        Cell* cell = board.GetCell(origin + offset);
        if (cell == nullptr || !CouldSpawnChip(*cell, ChipType())) {
            continue;
        }
        // In the helmet's 5-column grid the centre offset (0, 0) gives 2 + 5 * 2 = 12. The range
        // check keeps the shift within the positive int32 bits; a cell outside it is still laid,
        // only its bit is left out.
        const int32_t bit = (offset.x + shape.ShiftX) + shape.Columns * (shape.TopY - offset.y);
        if (bit >= 0 && bit < 31) {
            mask |= 1 << bit;
        }
        // An offset without an entry in Frames counts as delay 0 and is laid right here.
        const int32_t delay = i < shape.Frames->size() ? (*shape.Frames)[i] : 0;
        if (delay > 0) {
            GetTickSchedule().AddTick(
                context.GetPool().GetTick(DelaySpawnChipAction::Instance, ChipType(), cell, shape.Grade, destroyKey),
                delay);
        } else {
            DelaySpawnChipAction::Instance.OnTick(ChipType(), cell, shape.Grade, destroyKey);
        }
    }
    ChipActionParam::Get(context, *this, EChipActionType::FireIceSculpture).AddParam<FireIceSculptureParam>().Shape =
        mask;
}

bool ChipIceSculpture::CouldSpawnChip(const Cell& cell, EChipType chipType) {
    const Match3Config& config = cell.Config();
    switch (chipType) {
    case config::EChipType_DivingHelmet:
        return !cell.HasMutexChip(config.GetChipGroupIndex(config::EChipType_GroundWater));
    case config::EChipType_IceSculpture:
        return !cell.HasMutexChip(config.GetChipGroupIndex(config::EChipType_GroundIce));
    case config::EChipType_BubblePot:
        // A cell takes one bag at most, and a single chip the config lists as blocking, anywhere
        // in the cell's stack, is enough to refuse it.
        if (cell.HasChip(config::EChipType_BubbleBag) ||
            cell.HasMutexChip(config.GetChipGroupIndex(config::EChipType_BubbleBag))) {
            return false;
        }
        return std::none_of(cell.Chips().begin(), cell.Chips().end(),
                            [&](const ChipHandle& chip) { return config.IsBlockBubblePot(chip->ChipId()); });
    default:
        return true;
    }
}

void ChipIceSculpture::SpawnGroundChip(Cell& cell, EChipType chipType, int32_t grade, int32_t destroyKey) {
    const Match3Config& config = cell.Config();
    Chip* chip = cell.GetChip(chipType);
    if (chip != nullptr) {
        // An existing layer is only ever raised: grade 0 hit by grade 1 becomes 1, grade 2 stays
        // 2. The goal is not touched on this path, since no chip was added.
        if (chip->Grade < grade) {
            chip->UpdateGrade(grade);
        }
    } else if (!cell.HasMutexChip(config.GetChipGroupIndex(chipType))) {
        SpawnParam spawn;
        spawn.ChipId = config.GetChipId(chipType);
        spawn.Grade = grade;
        // A table without the layer's chip lays nothing.
        chip = spawn.ChipId != 0 ? cell.Spawn(spawn) : nullptr;
        if (chip != nullptr) {
            IncreaseGoal(cell.GetChessboard(), spawn.ChipId);
        }
    }
    if (chip == nullptr) {
        return;
    }
    // The cascade of the blast that broke the sculpture passes the new layer by.
    chip->CascadeIgnoreDestroyKey = destroyKey;
}

void ChipIceSculpture::SpawnBubbleBag(Cell& cell) {
    // The check made in SpawnChips may be out of date after a delay, for example when another pot
    // has put a bag here meanwhile.
    if (!CouldSpawnChip(cell, config::EChipType_BubblePot)) {
        return;
    }
    SpawnParam spawn;
    spawn.ChipId = cell.Config().GetChipId(config::EChipType_BubbleBag);
    if (spawn.ChipId != 0 && cell.Spawn(spawn) != nullptr) {
        IncreaseGoal(cell.GetChessboard(), spawn.ChipId);
    }
}

} // namespace orvel::match3
