#pragma once
// Components the UI system advances once per frame in its animation phase (animators, clip players,
// skeletons). They register with UISystem::RegisterAnimated from OnEnable and leave from OnDisable.

namespace orvel::platform::ui {

class IFrameAnimated {
public:
    virtual ~IFrameAnimated() = default;
    virtual void AdvanceFrame(double scaledDelta, double unscaledDelta) = 0;
};

} // namespace orvel::platform::ui
