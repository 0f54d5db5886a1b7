#pragma once
// Caps per chip id on what the birth points may drop: how many may exist on the board at once and how many
// may drop over the whole level (kept across a resume).

#include "match3/engine/core/config/ConfigTypes.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace orvel::match3 {

class Context;

class BirthBlock {
public:
    void Init(const PBLevelDef& level, const PBLevelRecoverDef* recoverData);
    // Passes without an entry; fails once the drop count reached max_drop or the board's count of the id
    // reached max_exist (each cap only when above 0).
    bool IsCanDrop(Context& context, uint32_t chipId) const;
    // Counts a drop of an id that has a drop count.
    void OnBirthChip(uint32_t chipId);
    void FillRecoverData(PBLevelRecoverDef& recoverData) const;

    // The drop count of an id, or -1 when it has none.
    int32_t GetDropNumber(uint32_t chipId) const;

private:
    // In level order, for the resume record.
    std::vector<const config::PBBirthBlockInfo*> m_Order;
    std::unordered_map<uint32_t, const config::PBBirthBlockInfo*> m_Datas;
    std::unordered_map<uint32_t, int32_t> m_HasDropNumbers;
};

} // namespace orvel::match3
