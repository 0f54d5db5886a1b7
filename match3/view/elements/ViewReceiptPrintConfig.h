#pragma once
// The receipt printer: prints a receipt that flies to the goal for each collection and stays on the board;
// its fire animation plays when the engine says a receipt is due, and its complete animation and effect
// when it is done. A completed printer ignores clicks. A pooled view starts uncompleted again.
//   { "type": "ViewReceiptPrintConfig", "m_ReceiptAsset": "Match3Chips/Receipt", "m_FireAnimation1": "print",
//     "m_FireCompleteAnimation": "complete", "m_CompeteEffect": "", ... ViewSpineConfig fields }

#include "match3/view/elements/ViewSpineConfig.h"

#include <string>

namespace orvel::match3::view {

class ViewReceiptPrintConfig : public ViewSpineConfig {
public:
    void OnInit(View* viewOwner) override;
    void OnClick(EColor color, int32_t grade) override;
    void OnCollect(EColor color, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                   IFlyGoalAction* flyAction) override;
    void OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) override;

    bool IsCompleted() const { return m_IsCompleted; }

    std::string m_ReceiptAsset;
    std::string m_FireAnimation1;
    std::string m_FireCompleteAnimation;
    std::string m_CompeteEffect;

private:
    bool m_IsCompleted = false;
};

} // namespace orvel::match3::view
