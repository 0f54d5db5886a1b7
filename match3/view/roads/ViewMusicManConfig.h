#pragma once
// The music man at the start of a road: each engine step walks him one cell along it (the chip he swaps
// with walks the other way); the last step jumps him into the music box, which keeps him from then on.
//
// Prefab form (beside the ViewAnimatorConfig fields):
//   { "type": "ViewMusicManConfig", "m_FireAnimation": "walk", "m_JumpAnimation": "jump" }

#include "match3/view/views/ViewAnimatorConfig.h"

#include <string>

namespace orvel::match3::view {

class ViewMusicManConfig : public ViewAnimatorConfig {
public:
    static void RegisterType();

    void OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) override;
    void OnMove(const RoadBeginMoveParam& param);

    std::string m_FireAnimation;
    std::string m_JumpAnimation;
};

} // namespace orvel::match3::view
