/*
 * Loads a cover's collecting rules from its birth pattern and counts them down. OnInit sets the
 * collected id, count, priority and size; each Collect call then lowers the count and records a
 * flight action. The call that uses up the count schedules the cover's own destroy through its
 * cell.
 */
#include "match3/engine/chips/groups/ChipCurtain.h"

#include "match3/engine/board/birth/BirthPattern.h"
#include "match3/engine/board/chessboard/Cell.h"
#include "match3/engine/core/config/Match3Config.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/runtime/Context.h"

namespace orvel::match3 {

void ChipCurtain::OnInit(Context& context, const PBChip& data, int32_t grade, uint32_t patternId,
                         const PBGroupInfo* group, int32_t chipKey) {
    Chip::OnInit(context, data, grade, patternId, group, chipKey);
    CollectChipId = 0;
    CollectCount = 0;
    m_Priority = 0;
    const bool isPhotoFrame = IsPhotoFrame();
    const BirthPattern* pattern = context.GetBirthPatternGroup().GetBirthPattern(data.chip_type(), patternId);
    if (pattern == nullptr) {
        // The definition's size, nothing to collect: the cover stays until the level ends.
        return;
    }
    // A zero side counts as 1, so a photo frame with a 0 x 3 pattern waits for 1 * 3 = 3 cameras.
    m_Width = pattern->Width() == 0 ? 1 : pattern->Width();
    m_Height = pattern->Height() == 0 ? 1 : pattern->Height();
    const auto& chips = pattern->Chips();
    if (isPhotoFrame) {
        // One camera per covered cell.
        CollectChipId = context.Config().GetChipId(config::EChipType_Camera);
        CollectCount = static_cast<int32_t>(m_Width * m_Height);
    } else {
        CollectCount = pattern->Link();
        if (!chips.empty()) {
            CollectChipId = chips.front()->chip_id();
        }
    }
    if (!chips.empty()) {
        m_Priority = chips.front()->weight();
    }
}

void ChipCurtain::OnRecycle() {
    CollectChipId = 0;
    CollectCount = 0;
    m_Priority = 0;
    Chip::OnRecycle();
}

int32_t ChipCurtain::GetFlyFrame() const {
    return IsPhotoFrame() ? Config().CurtainFlyCameraFrame : Config().CurtainFlyFrame;
}

bool ChipCurtain::Collect(const Chip& chip, int2 pos) {
    --CollectCount;
    auto& fly =
        ChipActionParam::Get(GetContext(), *this, EChipActionType::Curtain_CollectChip).AddParam<CollectChipParam>();
    fly.Info = ChipInfo::FromChip(chip, pos);
    fly.Info.Grade = 0;
    fly.FlyFrame = GetFlyFrame();
    // From a count of 2, the first chip leaves 1 and returns false; the second leaves 0 and fills
    // the cover.
    if (CollectCount >= 1) {
        return false;
    }
    // A cover without a cell gets no destroy, but still returns true so that the list drops it.
    if (Owner != nullptr) {
        // The anchor stays locked until the hit, which lands with the last flight.
        Owner->DelayDestroy(ELockSource::Curtian, GetFlyFrame(), ChipHandle(*this), DestroyParam{}, 0);
    }
    return true;
}

} // namespace orvel::match3
