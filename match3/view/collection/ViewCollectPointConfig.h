#pragma once
// The collect point, where collections leave the board: its animator stays off from the moment the view is
// bound until the board fades in (OnAppear), so every point starts its loop together with the board.
//
// Prefab form (the animator is a child path, "." for the root):
//   { "type": "ViewCollectPointConfig", "m_Animator": "." }

#include "match3/view/views/ViewConfig.h"

#include <string>

namespace orvel::platform::ui {
class Animator;
}

namespace orvel::match3::view {

class ViewCollectPointConfig : public ViewConfig {
public:
    void OnInit(View* viewOwner) override;
    // Starts the animator; no appearing time, so false.
    bool OnAppear(int2 pos, EColor color, uint32_t patternId, int32_t grade, float& useTime) override;

    platform::ui::Animator* m_Animator = nullptr;
    std::string m_AnimatorPath;

protected:
    void ResolveReferences() override;
};

} // namespace orvel::match3::view
