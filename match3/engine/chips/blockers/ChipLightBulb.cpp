/*
 * Moves a colour index through the list taken from the birth pattern. ChangeColor starts a swap
 * wait, OnTick polls it and advances the index when it ends, and Destroy tests a hit against the
 * colour current at that moment. The grade plays no part in the change, so an action message
 * reports the new colour.
 */
#include "match3/engine/chips/blockers/ChipLightBulb.h"

#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/chips/blockers/ChipColoredPillow.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"

namespace orvel::match3 {

void ChipLightBulb::OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId,
                           const PBGroupInfo* group, int32_t chipKey) {
    Chip::OnInit(context, data, grade, patternId, group, chipKey);
    m_Colors.clear();
    m_ColorIndex = 0;
    // Without a pattern the list stays empty, and GetColor gives None, which no side hit can
    // match.
    if (const BirthPattern* pattern =
            context.GetBirthPatternGroup().GetBirthPattern(config::EChipType_LightBulb, patternId)) {
        for (const PBChipInfo* entry : pattern->Chips()) {
            m_Colors.push_back(context.Config().GetChipColor(entry->chip_id()));
        }
    }
}

EColor ChipLightBulb::GetColor() const {
    return m_Colors.empty() ? config::EColor_None : m_Colors[static_cast<size_t>(m_ColorIndex) % m_Colors.size()];
}

void ChipLightBulb::ChangeColor(int32_t swapKey, bool needWait) {
    // A delay of 0 ends the wait on the first step that finds the move's work done. In the other
    // case the wait is not tied to this move's key and counts the configured frames.
    if (needWait && GetChessboard().HasSwapKeyTimes(swapKey)) {
        m_Wait.Start(*this, *this, swapKey, 0);
    } else {
        m_Wait.Start(*this, *this, -1, Config().LightBulbDelayChangeColorFrame);
    }
}

void ChipLightBulb::OnTick() {
    if (!m_Wait.Step(GetChessboard())) {
        return;
    }
    // An empty list must leave here, as the modulo below would divide by zero.
    if (m_Colors.empty() || IsDestroyed()) {
        return;
    }
    // With three colours the index runs 0, 1, 2, 0. It moves before the message is filled, so
    // GetColor there gives the new colour.
    m_ColorIndex = (m_ColorIndex + 1) % static_cast<int32_t>(m_Colors.size());
    ChipActionParam::Get(GetContext(), *this, EChipActionType::FireLightBulbChangeColor)
        .AddParam<FireLightBulbChangeColorParam>()
        .Color = GetColor();
}

void ChipLightBulb::OnRecycle() {
    m_Wait.Reset();
    m_Colors.clear();
    m_ColorIndex = 0;
    Chip::OnRecycle();
}

bool ChipLightBulb::Destroy(DestroyParam& destroyParam, int32_t directions, bool forceDestroy) {
    if (!ChipColoredPillow::IsColorHit(destroyParam, GetColor(), forceDestroy)) {
        return false;
    }
    return Chip::Destroy(destroyParam, directions, forceDestroy);
}

} // namespace orvel::match3
