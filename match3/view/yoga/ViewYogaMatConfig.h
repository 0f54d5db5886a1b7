#pragma once
// The view of a yoga mat or metal tube: an end piece and a stretchable middle piece pointing away from the
// group's first cell, one pair per direction under its own root. Each lost cell rolls the mat up by one:
// the middle piece slides and shrinks over the group's move time (a loss during a run lengthens and
// retargets the same run); when the last cell goes the grade-1 destroy state plays.
//
// The right-pointing middle piece is authored for a mat of 3 cells; the other lengths follow from it.
// Prefab form (beside the ViewAnimatorConfig fields; every value is a child path):
//   { "type": "ViewYogaMatConfig", "m_UpRoot": "Up", ..., "m_UpMiddleRender": "Up/Middle", ...,
//     "m_UpEndRender": "Up/End", ... }

#include "match3/view/views/ViewAnimatorConfig.h"

#include <array>
#include <string>

namespace orvel::match3::view {

class ViewYogaMatConfig : public ViewAnimatorConfig {
public:
    struct RunAnimationData {
        float Time = 0.0f;
        float Duration = 0.0f;
        float2 FromLocalPosition, ToLocalPosition, FromSize, ToSize;
        int32_t Length = 0;
        bool IsCompleted() const { return Time >= Duration; }
    };

    static void RegisterType();

    // Throws for a direction outside Up, Right, Down, Left.
    void Init(EDirection direction, int32_t length);
    void DoDestroy(EDirection direction, int32_t length, float moveDuration);
    // The run's step for `deltaTime` seconds (Update runs it with the frame time).
    void Step(float deltaTime);
    void OnMinusGrade(EColor, uint32_t, int32_t, int32_t) override {}
    void Recycle() override;

    platform::ui::SpriteRenderer* GetMiddleRender(EDirection direction) const;
    platform::ui::SpriteRenderer* GetEndRender(EDirection direction) const;
    platform::ui::Vector3 GetMiddlePosition(EDirection direction, int32_t length) const;
    float2 GetMiddleSize(int32_t length) const;

    const RunAnimationData& Run() const { return m_RunAnimationData; }
    platform::ui::SpriteRenderer* MiddleRender() const { return m_MiddleRender; }

    // Authored paths, Up, Right, Down, Left.
    std::array<std::string, 4> m_RootPaths, m_MiddlePaths, m_EndPaths;

protected:
    void ResolveReferences() override;
    void Update() override;

private:
    std::array<platform::GameObject*, 4> m_Roots{};
    std::array<platform::ui::SpriteRenderer*, 4> m_MiddleRenders{};
    std::array<platform::ui::SpriteRenderer*, 4> m_EndRenders{};
    platform::ui::SpriteRenderer* m_MiddleRender = nullptr;
    platform::ui::SpriteRenderer* m_EndRender = nullptr;
    float2 m_OriginMiddlePos, m_OriginMiddleSize;
    RunAnimationData m_RunAnimationData;
    bool m_HoldsRunReference = false;
};

} // namespace orvel::match3::view
