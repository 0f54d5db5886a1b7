/*
 * Keeps a view's own copy of its chip's data and passes events on to the view configuration,
 * adding the stored colour, pattern and grade. Init fills the copy, the grade calls and OnAction
 * keep it current, and OnRecycle clears it. Most calls still work without a configuration, but
 * OnAction then does nothing at all. The handle methods check that the view has not been recycled
 * before they reach it.
 */
#include "match3/view/views/ViewChip.h"

#include "match3/view/core/ViewController.h"
#include "match3/view/views/ViewConfig.h"
#include "platform/core/Check.h"
#include "platform/core/Log.h"

namespace orvel::match3::view {

void ViewChip::Init(const ChipInfo& chipInfo) {
    Key = chipInfo.Key;
    ChipId = chipInfo.ChipId;
    ChipType = chipInfo.ChipType;
    Grade = chipInfo.Grade;
    Color = chipInfo.Color;
    GroupId = chipInfo.GroupId;
    GroupIndex = chipInfo.GroupIndex;
    PatternId = chipInfo.PatternId;
    Pos = chipInfo.Pos;
    IsFalling = false;
    if (m_ViewConfig != nullptr) {
        // Runs after all the fields are set, so the configuration can already read the new chip's
        // data, and before the first grade is shown.
        m_ViewConfig->OnInitChipInfo();
        m_ViewConfig->SetGrade(Color, PatternId, Grade);
    }
}

void ViewChip::SetGrade(int32_t grade) {
    Grade = grade;
    if (m_ViewConfig != nullptr) {
        m_ViewConfig->SetGrade(Color, PatternId, grade);
    }
}

void ViewChip::SetPatternId(uint32_t patternId) {
    PatternId = patternId;
    if (m_ViewConfig != nullptr) {
        // The configuration receives the pattern through SetGrade, so the unchanged grade is sent
        // again.
        m_ViewConfig->SetGrade(Color, patternId, Grade);
    }
}

// The stored grade serves as the previous one, so it may be overwritten only after the call: going
// from 3 to 2 passes 3 and 2.
void ViewChip::UpdateGrade(int32_t currGrade) {
    if (m_ViewConfig != nullptr) {
        m_ViewConfig->OnMinusGrade(Color, PatternId, Grade, currGrade);
    }
    Grade = currGrade;
}

bool ViewChip::OnAppear(float& useTime) {
    // Cleared first so that the caller reads 0 when there is no configuration.
    useTime = 0.0f;
    return m_ViewConfig != nullptr && m_ViewConfig->OnAppear(Pos, Color, PatternId, Grade, useTime);
}

void ViewChip::OnBeginFadeOut() {
    if (m_ViewConfig != nullptr) {
        m_ViewConfig->OnBeginFadeOut();
    }
}

void ViewChip::PlayAnimation(std::string_view animName, bool loop, float length) {
    if (m_ViewConfig != nullptr) {
        m_ViewConfig->PlayAnimation(animName, loop, length);
    }
}

void ViewChip::StopAnimation() {
    if (m_ViewConfig != nullptr) {
        m_ViewConfig->StopAnimation();
    }
}

void ViewChip::OnCollect(int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                         IFlyGoalAction* flyAction) {
    if (m_ViewConfig != nullptr) {
        m_ViewConfig->OnCollect(Color, prevGrade, currGrade, flyParam, flyAction);
    }
}

void ViewChip::OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) {
    if (m_ViewConfig == nullptr) {
        return;
    }
    // ViewAction sees every action before the switch, so during a grade change the chip still
    // holds its old Grade.
    if (m_ViewConfig->ViewAction != nullptr) {
        m_ViewConfig->ViewAction->OnAction(chipActionType, chipActionParam);
    }
    switch (chipActionType) {
    case EChipActionType::MinusGrade: {
        const auto* grade = dynamic_cast<const ChipGradeParam*>(chipActionParam);
        // A null parameter or one of another type makes the cast null, which this check catches
        // before the grades are read.
        ORVEL_CHECK(grade != nullptr, "chip {}: MinusGrade without its grades", Key);
        Grade = grade->CurrGrade;
        // A negative previous grade skips only the sound; the configuration is still told of the
        // change.
        if (grade->PrevGrade >= 0) {
            if (ViewController* controller = GetViewController()) {
                controller->PlayDestroySound(ChipId, grade->PrevGrade);
            }
        }
        m_ViewConfig->OnMinusGrade(Color, PatternId, grade->PrevGrade, grade->CurrGrade);
        break;
    }
    case EChipActionType::UpdateGrade: {
        const auto* grade = dynamic_cast<const ChipGradeParam*>(chipActionParam);
        ORVEL_CHECK(grade != nullptr, "chip {}: UpdateGrade without its grades", Key);
        Grade = grade->CurrGrade;
        // This action goes to OnAddGrade, whereas the method UpdateGrade goes to OnMinusGrade.
        m_ViewConfig->OnAddGrade(Color, PatternId, grade->PrevGrade, grade->CurrGrade);
        break;
    }
    case EChipActionType::Click:
        if (ViewController* controller = GetViewController()) {
            controller->PlayClickSound(ChipId);
        }
        m_ViewConfig->OnClick(Color, Grade);
        break;
    case EChipActionType::ClickStart:
        m_ViewConfig->OnClickStart();
        break;
    case EChipActionType::ClickEnd:
        m_ViewConfig->OnClickEnd();
        break;
    case EChipActionType::Spawn:
        m_ViewConfig->OnSpawn(Color, PatternId, Grade);
        break;
    default:
        m_ViewConfig->OnAction(chipActionType, chipActionParam);
        break;
    }
}

// Mirrors Init, so a field added to ChipInfo has to be handled in both and reset in OnRecycle.
// IsFalling is view state and is not part of the result.
ChipInfo ViewChip::GetChipInfo() const {
    ChipInfo info;
    info.Pos = Pos;
    info.Key = Key;
    info.ChipId = ChipId;
    info.ChipType = ChipType;
    info.Grade = Grade;
    info.Color = Color;
    info.GroupId = GroupId;
    info.GroupIndex = GroupIndex;
    info.PatternId = PatternId;
    return info;
}

// Can be null, so callers test the result before playing sounds.
ViewController* ViewChip::GetViewController() const {
    return m_ViewConfig != nullptr ? m_ViewConfig->GetViewController() : nullptr;
}

void ViewChip::OnRecycle() {
    Key = 0;
    ChipId = 0;
    ChipType = config::EChipType_None;
    Grade = 0;
    Color = config::EColor_None;
    GroupId = 0;
    GroupIndex = 0;
    PatternId = 0;
    Pos = {};
    IsFalling = false;
    // The base runs last, when the chip's data is already cleared and can no longer be mistaken
    // for a live chip's.
    View::OnRecycle();
}

int32_t ViewChipHandle::Key() const {
    // The check comes before m_ViewChip is touched, because a recycled view no longer stands for
    // the chip this handle was made for. The key is 0 in that case, the same value OnRecycle
    // leaves behind.
    ORVEL_CHECK_RET(m_Handle.CheckState(), 0, "a chip view handle used after its view was recycled");
    return m_ViewChip->Key;
}

void ViewChipHandle::SetPosition(platform::ui::Vector3 position) const {
    ORVEL_CHECK(m_Handle.CheckState(), "a chip view handle used after its view was recycled");
    m_ViewChip->SetPosition(position);
}

void ViewChipHandle::PlayAnimation(std::string_view animName, bool loop, float length) const {
    ORVEL_CHECK(m_Handle.CheckState(), "a chip view handle used after its view was recycled");
    m_ViewChip->PlayAnimation(animName, loop, length);
}

void ViewChipHandle::StopAnimation() const {
    ORVEL_CHECK(m_Handle.CheckState(), "a chip view handle used after its view was recycled");
    m_ViewChip->StopAnimation();
}

} // namespace orvel::match3::view
