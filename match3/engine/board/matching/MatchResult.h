#pragma once
// One match: the cells it takes and the special it creates. Pooled and always held through a
// Handle<MatchResult>; the cascade matcher and the swap matcher make them, the board executes them (each
// listed cell loses its top destroyable chip, then the special is spawned in the bonus cell).

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/runtime/Handle.h"

#include <cstdint>
#include <vector>

namespace orvel::match3 {

class MatchResult final : public RecycleItem {
public:
    // Room for the largest shape from the start: a result taken again for a bigger match must not grow.
    MatchResult() { CellIndexs.reserve(kCellCapacity); }

    void OnRecycle() override {
        CellIndexs.clear();
        BonusType = config::EBonusType_None;
        BonusCellIndex = 0;
        RecycleItem::OnRecycle();
    }

    // Cell indices in the order added; -1 for an offset off the board (consumers skip it).
    static constexpr size_t kCellCapacity = 16;

    std::vector<int32_t> CellIndexs;
    EBonusType BonusType = config::EBonusType_None;
    int32_t BonusCellIndex = 0;
};

// Operations on the item a handle points to; none of them checks the handle's version.
namespace MatchResultExtensions {
inline void AddCellIndex(const Handle<MatchResult>& handle, int32_t cellIndex) {
    handle.Item->CellIndexs.push_back(cellIndex);
}
inline void SetBonusType(const Handle<MatchResult>& handle, EBonusType bonusType, int32_t bonusCellIndex) {
    handle.Item->BonusType = bonusType;
    handle.Item->BonusCellIndex = bonusCellIndex;
}
inline const std::vector<int32_t>& GetCellIndexs(const Handle<MatchResult>& handle) {
    return handle.Item->CellIndexs;
}
inline EBonusType GetBonusType(const Handle<MatchResult>& handle) {
    return handle.Item->BonusType;
}
inline int32_t GetBonusCellIndex(const Handle<MatchResult>& handle) {
    return handle.Item->BonusCellIndex;
}
} // namespace MatchResultExtensions

} // namespace orvel::match3
