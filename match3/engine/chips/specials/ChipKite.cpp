#include "match3/engine/chips/specials/ChipKite.h"

#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/board/matching/KitePriorityData.h"
#include "match3/engine/chips/specials/ChipBomb.h"
#include "match3/engine/chips/specials/ChipRocket.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace orvel::match3 {

ChipKite::TickFly ChipKite::TickFly::Instance;

namespace {

// Path arithmetic in single precision throughout: the frame count of a flight depends on it.
float3 Add(float3 a, float3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
float3 Sub(float3 a, float3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float3 Scale(float3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
float Dot(float3 a, float3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float SqrMagnitude(float3 a) {
    return Dot(a, a);
}
float Magnitude(float3 a) {
    return std::sqrt(SqrMagnitude(a));
}
float Distance(float3 a, float3 b) {
    return Magnitude(Sub(a, b));
}
// The unit vector, or zero for a vector too short to have a direction.
float3 Normalized(float3 a) {
    const float length = Magnitude(a);
    return length > 1e-5f ? Scale(a, 1.0f / length) : float3{};
}
// The up vector turned about z by `degrees`.
float3 Heading(float degrees) {
    const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
    return {-std::sin(radians), std::cos(radians), 0.0f};
}

// The first flight paths turn by this many degrees a point, one way or the other.
constexpr float kTurnStep = 20.0f;
constexpr size_t kTurnPoints = 48;

// Heading (i * step - 45) for the turning points of a path, for both turns of kTurnStep: the same values,
// to the last bit, as the per-point computation, which they replace.
struct TurnHeadings {
    std::array<float3, kTurnPoints> Right;
    std::array<float3, kTurnPoints> Left;
};

TurnHeadings MakeHeadings() {
    TurnHeadings table{};
    // Read at run time: the table comes from the same library calls as a heading computed per point.
    volatile float turn = kTurnStep;
    const float step = turn;
    for (size_t i = 0; i < kTurnPoints; ++i) {
        table.Right[i] = Heading(static_cast<float>(i) * step - 45.0f);
        table.Left[i] = Heading(static_cast<float>(i) * -step - 45.0f);
    }
    return table;
}

// Made when the program starts, so that no flight pays for it.
const TurnHeadings kHeadings = MakeHeadings();

// Heading (i * angleStep - 45), from the table where it has the value.
float3 TurnHeading(int32_t i, float angleStep) {
    if (static_cast<size_t>(i) < kTurnPoints) {
        if (angleStep == kTurnStep) {
            return kHeadings.Right[static_cast<size_t>(i)];
        }
        if (angleStep == -kTurnStep) {
            return kHeadings.Left[static_cast<size_t>(i)];
        }
    }
    return Heading(static_cast<float>(i) * angleStep - 45.0f);
}

// Whether Angle(from, to) <= maxDegrees. acos is only called for a cosine within a tenth of a degree of the
// limit: outside that band the answer is plain from the cosine (any acos is far closer than that).
struct AngleLimit {
    float MaxDegrees = 0.0f;
    float SureCosine = 0.0f;  // a cosine above this is within the limit
    float NeverCosine = 0.0f; // a cosine below this is past it
    // A thousandth below NeverCosine, squared: far beyond the rounding of any cosine computed here. 0 when the
    // limit is too wide (or too narrow) for IsSurelyPast.
    float RejectCosineSquared = 0.0f;
    explicit AngleLimit(float maxDegrees) : MaxDegrees(maxDegrees) {
        constexpr double kRadians = std::numbers::pi / 180.0;
        SureCosine = static_cast<float>(std::cos((static_cast<double>(maxDegrees) - 0.1) * kRadians));
        NeverCosine = static_cast<float>(std::cos((static_cast<double>(maxDegrees) + 0.1) * kRadians));
        const float reject = NeverCosine - 1e-3f;
        if (MaxDegrees > 0.1f && MaxDegrees < 179.9f && reject > 0.0f) {
            RejectCosineSquared = reject * reject;
        }
    }
    // True only when IsWithin(from, Normalized(toTarget)) is surely false, told without normalising: a
    // toTarget at least a hundredth long whose angle to `from` is clearly past the limit. False says nothing.
    bool IsSurelyPast(float3 from, float3 toTarget) const {
        const float targetSquared = SqrMagnitude(toTarget);
        if (RejectCosineSquared <= 0.0f || targetSquared < 1e-4f) {
            return false;
        }
        const float dot = Dot(from, toTarget);
        return dot <= 0.0f || dot * dot < RejectCosineSquared * SqrMagnitude(from) * targetSquared;
    }
    bool IsWithin(float3 from, float3 to) const {
        const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
        if (denominator < 1e-15f) {
            return 0.0f <= MaxDegrees;
        }
        const float cosine = std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        if (MaxDegrees > 0.1f && MaxDegrees < 179.9f) {
            if (cosine > SureCosine) {
                return true;
            }
            if (cosine < NeverCosine) {
                return false;
            }
        }
        return std::acos(cosine) * (180.0f / std::numbers::pi_v<float>) <= MaxDegrees;
    }
};
float3 ToPoint(int2 pos) {
    return {static_cast<float>(pos.x), static_cast<float>(pos.y), 0.0f};
}

void SendKite(Context& context, int2 pos, EBonusActionType kind, int32_t kiteKey, int32_t kiteChipKey,
              const PoolVector<float3>* path, int32_t flyFrame, EBonusType bonusType, int2 targetCell, int32_t index) {
    BonusActionParam& param = BonusActionParam::Get(context, pos, kind);
    KiteParam& kite = param.AddParam<KiteParam>();
    kite.KiteKey = kiteKey;
    kite.KiteChipKey = kiteChipKey;
    kite.FlyPath = path;
    kite.FlyFrame = flyFrame;
    kite.BonusType = bonusType;
    kite.TargetCell = targetCell;
    kite.Index = index;
}

// Kite data of every cell the chip covers goes stale (its lock count changed what it offers).
void SetChipCellsDirty(const Chip& chip) {
    chip.ForEachOwnerCell([](Cell& cell) { cell.SetFlyKiteDataDirty(); });
}

void UnlockKite(Chip& chip) {
    chip.FlyKiteLockCount = std::max(chip.FlyKiteLockCount - 1, 0);
    chip.SetFlyKiteChipsChanged();
}

void LockKite(Chip& chip) {
    ++chip.FlyKiteLockCount;
    chip.SetFlyKiteChipsChanged();
}

int32_t GetChipKey(const Cell& cell, EBonusType bonusType) {
    const Chip* chip = cell.GetChip(bonusType);
    return chip != nullptr ? chip->Key : 0;
}

// The blast and flight parameters of a combination: own destroy keys, the move's swap key, and carpet
// when either cell spreads it.
void MakeCombinationParams(Context& context, int32_t swapKey, const Cell& fromCell, const Cell& toCell,
                           DestroyParam& blast, DestroyParam& flight) {
    const bool needSpawnCarpet = fromCell.IsCarpetSpreadSource() || toCell.IsCarpetSpreadSource();
    blast.Source = EDestroySource::KiteDestroy;
    blast.DestroyKey = context.DestroyKeyGenerator.Generate();
    blast.SwapKey = swapKey;
    blast.NeedSpawnCarpet = needSpawnCarpet;
    flight.Source = EDestroySource::KiteDestroy;
    flight.DestroyKey = context.DestroyKeyGenerator.Generate();
    flight.SwapKey = swapKey;
    flight.NeedSpawnCarpet = needSpawnCarpet;
}

// Locks both cells of a combination until the kite's blast has passed them, and runs the blast at toCell.
void LockAndBlast(Chessboard& chessboard, ELockSource lockSource, Cell& fromCell, Cell& toCell, DestroyParam& blast) {
    const Match3Config& config = chessboard.GetContext().Config();
    fromCell.LockFrame(
        ELockSource::KiteKite,
        ChipBomb::GetOriginDelayFrame(config.KiteAreaShape, config.KiteFrameShape, fromCell.Pos() - toCell.Pos()) + 1);
    toCell.LockFrame(ELockSource::KiteKite,
                     ChipBomb::GetOriginDelayFrame(config.KiteAreaShape, config.KiteFrameShape, {0, 0}) + 1);
    ChipBomb::Destroy(blast, chessboard, lockSource, toCell.Pos(), config.KiteAreaShape, config.KiteFrameShape, true);
}

// Takes a special off without its effect and lets the hit run on into what lies under it.
void RemoveAndCascade(Cell& cell, DestroyParam& param) {
    cell.Remove(param);
    cell.DestroyCascade(param);
}

} // namespace

// --- one flight ---

void ChipKite::TickData::OnInit(Context& context, int32_t kiteKey, int32_t kiteChipKey, EBonusType bonusType,
                                int32_t index, Cell& fromCell, Cell* tutorialCell, const DestroyParam& destroyParam,
                                const TickHandle& tickHandle) {
    m_Context = &context;
    m_KiteKey = kiteKey;
    m_KiteChipKey = kiteChipKey;
    m_BonusType = bonusType;
    m_Index = index;
    m_FromCell = &fromCell;
    m_TutorialCell = tutorialCell;
    m_DestroyParam = destroyParam;
    m_TickHandle = tickHandle;
    m_TargetCell = nullptr;
    m_TargetChip = {};
    if (m_DestroyParam.SwapKey >= 1) {
        context.GetChessboard().AddSwapKeyTimes(m_DestroyParam.SwapKey);
    }
    // Every flight holds its own reference on a shared counter; the launcher keeps and releases its own.
    m_DestroyParam.DestroyCounter.AddReference();
}

Cell* ChipKite::TickData::GetTargetCell(bool isFirst) {
    if (m_TutorialCell != nullptr) {
        return m_TutorialCell;
    }
    const int2 kitePos = isFirst ? m_FromCell->Pos() : int2{0, 0};
    return m_Context->GetChessboard().GetKitePriorityData().GetTarget(kitePos, isFirst, m_BonusType, m_DestroyParam);
}

bool ChipKite::TickData::Fly(float3 startPos, bool isFirst) {
    // The chip we head for stays a candidate while we choose again.
    Chip* current = m_TargetChip.IsVaild() ? m_TargetChip.Item : nullptr;
    if (current != nullptr) {
        UnlockKite(*current);
    }
    Cell* cell = GetTargetCell(isFirst);
    if (current != nullptr) {
        LockKite(*current);
    }

    if (cell == nullptr) {
        if (!isFirst) {
            return true; // keep the current path
        }
        SendKite(*m_Context, m_FromCell->Pos(), EBonusActionType::FireKiteFly, m_KiteKey, m_KiteChipKey, nullptr, 0,
                 m_BonusType, {0, 0}, m_Index);
        return false;
    }
    if (cell == m_TargetCell) {
        return true;
    }

    const Handle<CellSet>& rainbowCells = m_DestroyParam.RainbowDestroyCells;
    if (m_TargetCell != nullptr) {
        m_TargetCell->RemoveFlags(ECellFlags::KiteTarget);
        if (rainbowCells.IsVaild()) {
            rainbowCells.Item->Remove(m_TargetCell);
        }
    }
    m_TargetCell = cell;
    cell->SetFlags(ECellFlags::KiteTarget);
    if (rainbowCells.IsVaild()) {
        rainbowCells.Item->Add(cell);
    }
    if (current != nullptr) {
        UnlockKite(*current);
        SetChipCellsDirty(*current);
    }

    m_TargetChip = {};
    const Handle<Chip> chip = cell->GetFlyKiteData().Chip;
    if (chip.IsVaild()) {
        LockKite(*chip.Item);
        // A multi-cell chip that no further kite may take must stop offering its other cells.
        if (!chip.Item->IsVaildFlyKiteTarget() && chip.Item->IsMultiGrid()) {
            SetChipCellsDirty(*chip.Item);
        }
        m_TargetChip = chip;
    }

    const float turnStep = m_Context->GetRandom().NextBool() ? -20.0f : 20.0f;
    GetVectors(startPos, cell->Pos(), 0.5f, turnStep, 50, m_FlyPath);
    MeasurePath();
    m_NeedFrame = GetFlyFrame();
    m_Frame = 0;
    SendKite(*m_Context, m_FromCell->Pos(), isFirst ? EBonusActionType::FireKiteFly : EBonusActionType::FireKiteRefly,
             m_KiteKey, m_KiteChipKey, &m_FlyPath, m_NeedFrame, m_BonusType, cell->Pos(), m_Index);
    return true;
}

void ChipKite::TickData::MeasurePath() {
    m_PathLength = 0.0f;
    for (size_t i = 1; i < m_FlyPath.size(); ++i) {
        m_PathLength += Distance(m_FlyPath[i - 1], m_FlyPath[i]);
    }
}

int32_t ChipKite::TickData::GetFlyFrame() const {
    const float length = m_PathLength;
    const Match3Config& config = m_Context->Config();
    // A speed of 0 would never arrive: such a flight takes the least time instead.
    if (config.BonusKiteFlySpeed <= 0) {
        return std::max(config.BonusKiteFlyMinFrame, 1);
    }
    const auto frames =
        static_cast<int32_t>(std::ceil(length * 1000.0f / static_cast<float>(config.BonusKiteFlySpeed)));
    return std::max(frames, config.BonusKiteFlyMinFrame);
}

float3 ChipKite::TickData::GetPos(float percent) const {
    if (m_FlyPath.empty()) {
        return {};
    }
    // Also decided here, not left to the rounding of the shares below.
    if (percent >= 1.0f) {
        return m_FlyPath.front();
    }
    const float length = m_PathLength;
    if (length <= 0.0f) {
        return m_FlyPath.front();
    }
    float rest = percent;
    for (size_t i = 1; i < m_FlyPath.size(); ++i) {
        const float share = Distance(m_FlyPath[i - 1], m_FlyPath[i]) / length;
        if (rest < share) {
            return Add(m_FlyPath[i - 1], Scale(Sub(m_FlyPath[i], m_FlyPath[i - 1]), rest / share));
        }
        rest -= share;
    }
    return m_FlyPath.front();
}

bool ChipKite::TickData::IsTargetChanged() const {
    // A rocket lands on a cell, not on a chip: a landing cell taken without a chip cannot go away. Were it
    // chosen again every frame, ties among the cells of the best line would move it forever.
    if (m_TargetChip.Item == nullptr &&
        (m_BonusType == config::EBonusType_H_Rocket || m_BonusType == config::EBonusType_V_Rocket)) {
        return false;
    }
    if (m_DestroyParam.NeedSpawnCarpet && !m_TargetCell->HasChip(config::EChipType_Carpet)) {
        return false;
    }
    if (m_TargetChip.IsVaild()) {
        const Chip& chip = *m_TargetChip.Item;
        if (!chip.IsDestroyed() && (chip.Owner == m_TargetCell ||
                                    (chip.GridOwners.IsVaild() && chip.GridOwners.Item->Contains(m_TargetCell)))) {
            return false;
        }
    }
    return true;
}

bool ChipKite::TickData::OnTick() {
    ++m_Frame;
    if (m_Frame >= m_NeedFrame) {
        OnFlyEnd();
        return true;
    }
    if (IsTargetChanged()) {
        Fly(GetPos(static_cast<float>(m_Frame) / static_cast<float>(m_NeedFrame)), false);
    }
    return false;
}

void ChipKite::TickData::OnFlyEnd() {
    Chessboard& board = m_Context->GetChessboard();
    Cell& target = *m_TargetCell;
    target.RemoveFlags(ECellFlags::KiteTarget);
    if (m_TargetChip.IsVaild()) {
        UnlockKite(*m_TargetChip.Item);
        // It may take kites again.
        SetChipCellsDirty(*m_TargetChip.Item);
    }
    switch (m_BonusType) {
    case config::EBonusType_None:
    case config::EBonusType_Kite: {
        const bool isSpreadTarget = target.IsCarpetSpreadTarget();
        target.Destroy(m_DestroyParam, DestroyDirection::All);
        if (m_DestroyParam.NeedSpawnCarpet && isSpreadTarget) {
            target.SpawnCarpetIfNeed();
        }
        break;
    }
    case config::EBonusType_H_Rocket:
        ChipRocket::ExecuteRocket(m_DestroyParam, board, target.Pos(), ERocketType::Horizontal,
                                  m_Context->Config().BonusRocketIntervalFame);
        break;
    case config::EBonusType_V_Rocket:
        ChipRocket::ExecuteRocket(m_DestroyParam, board, target.Pos(), ERocketType::Vertical,
                                  m_Context->Config().BonusRocketIntervalFame);
        break;
    case config::EBonusType_Bomb:
        ChipBomb::ExecuteBomb(m_DestroyParam, board, target.Pos());
        break;
    default:
        break;
    }
    ReleaseLaunch();
}

void ChipKite::TickData::ReleaseLaunch() {
    m_DestroyParam.DestroyCounter.RemoveReference();
    m_DestroyParam.DestroyCounter = {};
    if (m_DestroyParam.SwapKey >= 1) {
        m_Context->GetChessboard().RemoveSwapKeyTimes(m_DestroyParam.SwapKey);
        m_DestroyParam.SwapKey = 0;
    }
}

void ChipKite::TickData::OnRecycle() {
    m_FlyPath.clear();
    m_TargetChip = {};
    m_TickHandle.Remove();
    m_TickHandle = {};
    m_Context = nullptr;
    m_KiteKey = 0;
    m_KiteChipKey = 0;
    m_BonusType = config::EBonusType_None;
    m_Index = 0;
    m_FromCell = nullptr;
    m_TutorialCell = nullptr;
    m_DestroyParam = {};
    m_TargetCell = nullptr;
    m_NeedFrame = 0;
    m_Frame = 0;
    RecycleItem::OnRecycle();
}

void ChipKite::TickFly::OnTick(TickData* data) {
    if (data->OnTick()) {
        data->RemoveReference();
    }
}

// --- the kite special ---

void ChipKite::OnDestroyed(DestroyParam& destroyParam) {
    if (Owner == nullptr) {
        return; // not on the board: nowhere to take off from
    }
    Cell& owner = *Owner;
    Context& context = GetContext();
    const bool needSpawnCarpet = destroyParam.NeedSpawnCarpet || owner.IsCarpetSpreadSource();

    // A kite reached by a rainbow run only flies: the run takes the cells around it.
    if (!destroyParam.RainbowDestroyCells.IsVaild()) {
        DestroyParam blast;
        blast.Source = EDestroySource::KiteDestroy;
        blast.DestroyKey = context.DestroyKeyGenerator.Generate();
        blast.SpawnBonusData = destroyParam.SpawnBonusData;
        blast.SwapKey = destroyParam.SwapKey;
        blast.NeedSpawnCarpet = needSpawnCarpet;
        const Match3Config& config = Config();
        owner.LockFrame(ELockSource::Kite,
                        ChipBomb::GetOriginDelayFrame(config.KiteAreaShape, config.KiteFrameShape, {0, 0}) + 1);
        ChipBomb::Destroy(blast, GetChessboard(), ELockSource::Kite, owner.Pos(), config.KiteAreaShape,
                          config.KiteFrameShape, true);
    }

    DestroyParam flight;
    flight.Source = EDestroySource::KiteDestroy;
    flight.DestroyKey = context.DestroyKeyGenerator.Generate();
    flight.RainbowDestroyCells = destroyParam.RainbowDestroyCells;
    flight.SwapKey = destroyParam.SwapKey;
    flight.NeedSpawnCarpet = needSpawnCarpet;
    Fly(context, owner, Key, config::EBonusType_None, flight, destroyParam.KiteTarget);
}

void ChipKite::Fly(Context& context, Cell& owner, int32_t kiteChipKey, EBonusType bonusType, DestroyParam& destroyParam,
                   Cell* kiteTargetCell) {
    const Handle<CellSet> rainbowCells = destroyParam.RainbowDestroyCells;
    rainbowCells.AddReference();
    const int32_t count = bonusType == config::EBonusType_Kite ? 3 : 1;
    Pool& pool = context.GetPool();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t kiteKey = context.KiteKeyGenerator.Generate();
        SendKite(context, owner.Pos(), EBonusActionType::FireKiteStart, kiteKey, i == 0 ? kiteChipKey : -1, nullptr, 0,
                 bonusType, {0, 0}, i);
        TickData* data = nullptr;
        pool.Get(data);
        TickHandle handle;
        context.GetTickSchedule().AddTick(pool.GetTick(TickFly::Instance, data), handle);
        data->OnInit(context, kiteKey, kiteChipKey, bonusType, i, owner, kiteTargetCell, destroyParam, handle);
        if (!data->Fly(ToPoint(owner.Pos()), true)) {
            data->ReleaseLaunch();
            data->RemoveReference();
        }
    }
    rainbowCells.RemoveReference();
}

// --- combinations ---

void ChipKite::ExecuteKiteKite(Chessboard& chessboard, int32_t swapKey, Cell& fromCell, Cell& toCell) {
    Context& context = chessboard.GetContext();
    DestroyParam blast;
    DestroyParam flight;
    MakeCombinationParams(context, swapKey, fromCell, toCell, blast, flight);
    LockAndBlast(chessboard, ELockSource::KiteKite, fromCell, toCell, blast);
    const int32_t kiteChipKey = GetChipKey(toCell, config::EBonusType_Kite);
    // Both kites leave before the flights choose, so that no flight takes a cell that is being emptied.
    RemoveAndCascade(fromCell, flight);
    RemoveAndCascade(toCell, flight);
    Fly(context, toCell, kiteChipKey, config::EBonusType_Kite, flight, nullptr);
}

void ChipKite::ExecuteKiteBonus(Chessboard& chessboard, int32_t swapKey, Cell& fromCell, Cell& toCell, Cell& kiteCell,
                                Cell& bonusCell, EBonusType bonusType) {
    Context& context = chessboard.GetContext();
    DestroyParam blast;
    DestroyParam flight;
    MakeCombinationParams(context, swapKey, fromCell, toCell, blast, flight);
    if (bonusType == config::EBonusType_Bomb) {
        flight.DestroyCounter = context.GetPool().Get<DestroyCounter>();
    }
    LockAndBlast(chessboard, ELockSource::Kite, fromCell, toCell, blast);
    const int32_t kiteChipKey = GetChipKey(kiteCell, config::EBonusType_Kite);
    RemoveAndCascade(bonusCell, flight);
    RemoveAndCascade(kiteCell, flight);
    Fly(context, toCell, kiteChipKey, bonusType, flight, nullptr);
    flight.DestroyCounter.RemoveReference();
}

// --- the path ---

template <class Path>
void ChipKite::GetVectors(float3 fromPos, int2 toPos, float vectorStep, float angleStep, int32_t maxPoint, Path& path) {
    const float3 target = ToPoint(toPos);
    path.clear();
    path.push_back(fromPos);
    float step = vectorStep;
    // Faces the target: within a turn and a degree of the heading, the degrees between them as acos gives.
    const AngleLimit facing(std::fabs(angleStep) + 1.0f);
    for (int32_t i = 0; i < maxPoint - 2; ++i) {
        const float3 heading = TurnHeading(i, angleStep);
        const float3 point = Add(path[static_cast<size_t>(i)], Scale(heading, step));
        path[static_cast<size_t>(i)] = point;
        path.push_back(point);
        const float3 toTarget = Sub(target, point);
        // Most turning points head clearly away: the exact test, which needs the direction, is for the rest.
        if (!facing.IsSurelyPast(heading, toTarget)) {
            const float3 direction = Normalized(toTarget);
            if (facing.IsWithin(heading, direction)) {
                const float distance = Magnitude(toTarget);
                if (distance > vectorStep) {
                    const auto straight = static_cast<int32_t>(std::floor(distance / vectorStep));
                    for (int32_t n = 0; n < straight; ++n) {
                        const float3 next = Add(path.back(), Scale(direction, vectorStep));
                        path.back() = next;
                        path.push_back(next);
                    }
                }
                break;
            }
        }
        step = std::max(step - vectorStep / static_cast<float>(maxPoint), 0.05f);
    }
    path.back() = target;
}

template void ChipKite::GetVectors(float3, int2, float, float, int32_t, std::vector<float3>&);
template void ChipKite::GetVectors(float3, int2, float, float, int32_t, PoolVector<float3>&);

} // namespace orvel::match3
