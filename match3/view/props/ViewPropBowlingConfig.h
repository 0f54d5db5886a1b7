#pragma once
// The bowling booster's view: it stands on the column's first cell; its bowling animation plays and a ball
// rolls up the column (BowlingPath), on past the last cell, and at BowlingPath::kEndProgress the view gives
// its owner's reference back, once.
//
// Prefab form (child paths to two SkeletonAnimations):
//   { "type": "ViewPropBowlingConfig", "m_Bowling": "Lane", "m_Ball": "Ball",
//     "m_BowlingAnimation": "throw", ... ViewConfig fields }

#include "match3/view/props/PropPaths.h"
#include "match3/view/views/ViewConfig.h"

#include <cstdint>
#include <string>

namespace orvel::platform::ui {
class SkeletonAnimation;
}

namespace orvel::match3::view {

class ViewPropBowlingConfig : public ViewConfig {
public:
    static void RegisterType();

    // A view parked mid-flight steps no more.
    void Recycle() override;

    // The ball rolls from pos1 up to pos2 after delayFrame frames, intervalFrame frames a cell.
    void Play(int2 pos1, int2 pos2, int32_t delayFrame, int32_t intervalFrame);
    // The per-frame step (Update runs it with the frame time).
    void Step(float deltaTime);

    bool IsRolling() const { return m_Time >= 0.0f; }
    const BowlingPath& Path() const { return m_Path; }
    platform::ui::SkeletonAnimation* Bowling() const { return m_Bowling; }
    platform::ui::SkeletonAnimation* Ball() const { return m_Ball; }

    std::string m_BowlingPath;
    std::string m_BallPath;
    std::string m_BowlingAnimation;

protected:
    void ResolveReferences() override;
    void Awake() override;
    void Update() override;

private:
    platform::ui::SkeletonAnimation* m_Bowling = nullptr;
    platform::ui::SkeletonAnimation* m_Ball = nullptr;
    BowlingPath m_Path;
    // Seconds since Play; -1 while idle.
    float m_Time = -1.0f;
};

} // namespace orvel::match3::view
