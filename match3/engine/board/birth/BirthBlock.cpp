/*
 * Decides whether a chip id may still drop, from the level's caps and a running drop count. Init
 * loads the entries and any saved counts, IsCanDrop is asked before a chip is picked, and
 * OnBirthChip must follow a successful birth, or max_drop would never be reached. The entries are
 * held as pointers into the level, which must outlive this object.
 */
#include "match3/engine/board/birth/BirthBlock.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/runtime/Context.h"

namespace orvel::match3 {

void BirthBlock::Init(const PBLevelDef& level, const PBLevelRecoverDef* recoverData) {
    m_Order.clear();
    m_Datas.clear();
    m_HasDropNumbers.clear();
    for (const config::PBBirthBlockInfo& info : level.birth_blocks()) {
        if (m_Datas.find(info.chip_id()) == m_Datas.end()) {
            m_Order.push_back(&info);
        } else {
            // A later entry for the same id replaces the earlier one in place.
            for (const config::PBBirthBlockInfo*& kept : m_Order) {
                if (kept->chip_id() == info.chip_id()) {
                    kept = &info;
                }
            }
        }
        m_Datas[info.chip_id()] = &info;
        // An id whose entries set no drop cap gets no count, which makes OnBirthChip pass over it
        // and GetDropNumber return -1.
        if (info.max_drop() > 0) {
            m_HasDropNumbers[info.chip_id()] = 0;
        }
    }
    if (recoverData != nullptr) {
        for (const auto& [chipId, number] : recoverData->block_has_drop_numbers()) {
            // A saved count is taken over only for an id that has a count in this level; others
            // are ignored.
            auto it = m_HasDropNumbers.find(chipId);
            if (it != m_HasDropNumbers.end()) {
                it->second = number;
            }
        }
    }
}

bool BirthBlock::IsCanDrop(Context& context, uint32_t chipId) const {
    auto it = m_Datas.find(chipId);
    if (it == m_Datas.end()) {
        return true;
    }
    const config::PBBirthBlockInfo& info = *it->second;
    if (info.max_drop() > 0) {
        auto drop = m_HasDropNumbers.find(chipId);
        // With max_drop 3, the counts 0, 1 and 2 pass and 3 fails, so the third drop is the last.
        if (drop != m_HasDropNumbers.end() && drop->second >= info.max_drop()) {
            return false;
        }
    }
    if (info.max_exist() > 0 && context.GetChessboard().GetExistChipNumber(chipId) >= info.max_exist()) {
        return false;
    }
    return true;
}

void BirthBlock::OnBirthChip(uint32_t chipId) {
    auto it = m_HasDropNumbers.find(chipId);
    if (it != m_HasDropNumbers.end()) {
        ++it->second;
    }
}

int32_t BirthBlock::GetDropNumber(uint32_t chipId) const {
    auto it = m_HasDropNumbers.find(chipId);
    return it == m_HasDropNumbers.end() ? -1 : it->second;
}

void BirthBlock::FillRecoverData(PBLevelRecoverDef& recoverData) const {
    PBLevelDef* level = recoverData.mutable_level_data();
    for (const config::PBBirthBlockInfo* info : m_Order) {
        *level->add_birth_blocks() = *info;
    }
    auto& drops = *recoverData.mutable_block_has_drop_numbers();
    // Ids without a count are left out, matching what Init restores.
    for (const config::PBBirthBlockInfo* info : m_Order) {
        auto it = m_HasDropNumbers.find(info->chip_id());
        if (it != m_HasDropNumbers.end()) {
            drops[it->first] = it->second;
        }
    }
}

} // namespace orvel::match3
