/*
 * Carries out the combinations of a kite with another special by clearing both cells under one
 * shared destroy record. It also holds the pooled data of a flight, which a ticker releases once
 * the data reports that it is done.
 */
#include "match3/engine/chips/ChipKite.h"

#include "match3/engine/board/Cell.h"
#include "match3/engine/board/Chessboard.h"
#include "match3/engine/core/Context.h"

namespace orvel::match3 {

ChipKite::TickFly ChipKite::TickFly::Instance;

namespace {

// Takes both specials off without their effects and lets the hit run on into their cells.
void RemoveAndCascade(Context& context, int32_t swapKey, Cell& first, Cell& second) {
    // One record, and so one generated destroy key, serves both cells, which makes the two
    // removals a single hit.
    DestroyParam param;
    param.Source = EDestroySource::KiteDestroy;
    param.DestroyKey = context.DestroyKeyGenerator.Generate();
    param.SwapKey = swapKey;
    // Read before either Remove, since taking chips off could change the answer. One spreading
    // cell is enough for both to spread.
    param.NeedSpawnCarpet = first.IsCarpetSpreadSource() || second.IsCarpetSpreadSource();
    first.Remove(param);
    // The first cell is removed and cascaded completely before the second is touched, so the
    // argument order decides which goes first.
    first.DestroyCascade(param);
    second.Remove(param);
    second.DestroyCascade(param);
}

} // namespace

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
}

bool ChipKite::TickData::Fly(float3, bool) {
    return false;
}

Cell* ChipKite::TickData::GetTargetCell(bool) {
    return m_TutorialCell;
}

int32_t ChipKite::TickData::GetFlyFrame() const {
    return 0;
}

float3 ChipKite::TickData::GetPos(float) const {
    return m_FlyPath.empty() ? float3{} : m_FlyPath.front();
}

bool ChipKite::TickData::IsTargetChanged() const {
    return false;
}

bool ChipKite::TickData::OnTick() {
    return true;
}

void ChipKite::TickData::OnFlyEnd() {}

void ChipKite::TickData::ReleaseLaunch() {}

// Drops every pointer and handle so that a pooled record keeps nothing of its last flight. The
// tick handle is removed before it is overwritten, as afterwards the registration could not be
// reached; the base class recycles last.
void ChipKite::TickData::OnRecycle() {
    m_FlyPath.clear();
    m_TargetChip = {};
    m_TickHandle.Remove();
    m_TickHandle = {};
    m_Context = nullptr;
    m_TargetCell = nullptr;
    m_FromCell = nullptr;
    m_TutorialCell = nullptr;
    m_DestroyParam = {};
    RecycleItem::OnRecycle();
}

// Gives up one reference when the data is finished. The data may be recycled by that, so nothing
// may use it afterwards.
void ChipKite::TickFly::OnTick(TickData* data) {
    if (data->OnTick()) {
        data->RemoveReference();
    }
}

void ChipKite::OnDestroyed(DestroyParam&) {}

void ChipKite::Fly(Context&, Cell&, int32_t, EBonusType, DestroyParam&, Cell*) {}

void ChipKite::ExecuteKiteKite(Chessboard& chessboard, int32_t swapKey, Cell& fromCell, Cell& toCell) {
    RemoveAndCascade(chessboard.GetContext(), swapKey, fromCell, toCell);
}

void ChipKite::ExecuteKiteBonus(Chessboard& chessboard, int32_t swapKey, Cell&, Cell&, Cell& kiteCell, Cell& bonusCell,
                                EBonusType) {
    // The bonus cell goes first and the kite's second, whichever way the swap was made.
    RemoveAndCascade(chessboard.GetContext(), swapKey, bonusCell, kiteCell);
}

void ChipKite::GetVectors(float3 fromPos, int2 toPos, float, float, int32_t, std::vector<float3>& path) {
    // The caller's vector is reused, so old points are dropped before the start and end are
    // written.
    path.clear();
    path.push_back(fromPos);
    path.push_back({static_cast<float>(toPos.x), static_cast<float>(toPos.y), 0.0f});
}

} // namespace orvel::match3
