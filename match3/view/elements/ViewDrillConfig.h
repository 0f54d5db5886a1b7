#pragma once
// The drill: an arm pointing one way (its birth pattern's width read as a direction: up 0, right 1, down 2,
// left 3) with a counter that pulls chips in and counts down from the pattern's link count. Only the arm of
// its direction shows; an upright drill (up, down) shows its standing body over two cells one above the
// other, a sideways one (right, left) its lying body over two cells side by side, as the engine places it.
// Each landing chip sparks on the counter and plays the click state.
//
//   { "type": "ViewDrillConfig", "m_Body": "Body", "m_SideBody": "SideBody",
//     "m_Top": "Top", "m_Right": "Right", "m_Bottom": "Bottom", "m_Left": "Left",
//     "m_TopText": "Top/Count", "m_RightText": "Right/Count", "m_BottomText": "Bottom/Count",
//     "m_LeftText": "Left/Count", "m_CollectChipEffect": "Match3Effects/ChipComp", ... ViewAnimatorConfig fields }

#include "match3/engine/core/runtime/RecycleTick.h"
#include "match3/engine/core/util/Enums.h"
#include "match3/view/views/ViewAnimatorConfig.h"

#include <string>

namespace orvel::platform::ui {
class WorldText;
}

namespace orvel::match3::view {

class ViewDrillConfig : public ViewAnimatorConfig, public ITick<> {
public:
    void OnInit(View* viewOwner) override;
    void SetGrade(EColor color, uint32_t patternId, int32_t grade) override;
    void OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) override;
    void OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) override;
    // A pulled-in chip landed on the counter.
    void OnTick() override;
    void OnCollectChip(const CollectChipParam& param);

    void UpdateText();
    // The counter of the arm in use.
    platform::ui::WorldText* GetText() const;

    EDirection Direction() const { return m_Direction; }
    int32_t NeedCollectCount() const { return m_NeedCollectCount; }

    // --- authored ---
    platform::GameObject* m_Body = nullptr;
    platform::GameObject* m_SideBody = nullptr;
    platform::GameObject* m_Left = nullptr;
    platform::GameObject* m_Right = nullptr;
    platform::GameObject* m_Top = nullptr;
    platform::GameObject* m_Bottom = nullptr;
    platform::ui::WorldText* m_LeftText = nullptr;
    platform::ui::WorldText* m_RightText = nullptr;
    platform::ui::WorldText* m_TopText = nullptr;
    platform::ui::WorldText* m_BottomText = nullptr;
    std::string m_CollectChipEffect;

    std::string m_BodyPath, m_SideBodyPath;
    std::string m_LeftPath, m_RightPath, m_TopPath, m_BottomPath;
    std::string m_LeftTextPath, m_RightTextPath, m_TopTextPath, m_BottomTextPath;

protected:
    void Awake() override;
    void ResolveReferences() override;

private:
    EDirection m_Direction = EDirection::Up;
    int32_t m_NeedCollectCount = 0;
};

} // namespace orvel::match3::view
