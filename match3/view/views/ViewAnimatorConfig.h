#pragma once
// The element configuration drawn by an animator: it rests in a per-grade state ("grade{0}" or
// "grade{0}_{1}" with the colour's number), plays destroy, click and gain states from its grade entries,
// keeps its view alive while a destroy state plays, and plays collect and falling states.
//
// Prefab form (beside the ViewConfig fields; "m_Animator" is a child path to the Animator):
//   { "type": "ViewAnimatorConfig", "m_Animator": ".",
//     "m_Grades": [ { "Grade": 0, "Color": 0, "DestroyState": "destroy0", "ClickState": "", "UpdateAddState": "",
//                     "DestroyEffect": "", "DestroyEffectOffset": [0, 0], "DestroyEffectDelay": 0,
//                     "ClickEffect": "" } ],
//     "m_Skins": [ { "Renderer": "Body", "Color1Sprite": "Match3Chips/Color1", ... "Color5Sprite": "..." } ],
//     "m_CollectState": "", "m_CollectFlyState": "", "m_CollectEffect": "", "m_SpawnAnimation": "" }
// A destroy state carries the "ViewStateMachineBehaviour" behaviour, which reports its enter and exit here.

#include "match3/view/views/GradeEffects.h"
#include "match3/view/views/ViewConfig.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/widgets/Sprite.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvel::match3::view {

// DestroyEffect, DestroyEffectOffset, DestroyEffectDelay and ClickEffect come from GradeEffects.
struct ViewAnimatorGrade : GradeEffects {
    int32_t Grade = 0;
    EColor Color = config::EColor_None;
    std::string DestroyState;
    std::string ClickState;
    std::string UpdateAddState;
};

// A renderer whose sprite follows the chip's colour (colours 1 to 5; none for any other).
struct ViewSpriteSkin {
    platform::ui::SpriteRenderer* Renderer = nullptr;
    std::array<platform::ui::SpritePtr, 5> Sprites;
    void Apply(EColor color) const;
};

// A renderer whose colour follows the chip's colour (white for any other).
struct ViewColorSkin {
    platform::ui::SpriteRenderer* Renderer = nullptr;
    std::array<platform::ui::Color, 5> Colors;
    void Apply(EColor color) const;
};

class ViewAnimatorConfig : public ViewConfig {
public:
    enum class EState : int32_t { Normal = 0, Collect = 1, Falling = 2 };

    // Hashes of state and parameter names, and of the grade state names (computed, nothing cached).
    struct AnimatorHash {
        static int Get(std::string_view name);
        static int GetGrade(int32_t grade, EColor color);
    };

    void Recycle() override;
    void SetGrade(EColor color, uint32_t patternId, int32_t grade) override;
    void OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) override;
    void OnAddGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade) override;
    void OnClick(EColor color, int32_t grade) override;
    void OnCollect(EColor color, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                   IFlyGoalAction* flyAction) override;
    void OnSpawn(EColor color, uint32_t patternId, int32_t currGrade) override;
    void OnBeginFadeOut() override;
    void OnBeginFalling() override;
    void OnEndFalling() override;
    void PlayAnimation(std::string_view animName, bool loop, float length) override;
    virtual void OnStateEnter(const platform::ui::AnimatorStateInfo& stateInfo, int layerIndex);
    virtual void OnStateExit(const platform::ui::AnimatorStateInfo& stateInfo, int layerIndex);

    const ViewAnimatorGrade* TryGetGradeConfig(int32_t grade, EColor color) const;
    void Play(int stateNameHash);
    bool Play(std::string_view stateName);
    static bool IsState(const platform::ui::AnimatorStateInfo& stateInfo, std::string_view stateName);
    bool IsDestroyState(const platform::ui::AnimatorStateInfo& stateInfo) const;
    bool IsClickState(const platform::ui::AnimatorStateInfo& stateInfo) const;
    bool IsCurrentDestroyState() const;
    // The owner view moves to the "MatchEffect" sorting layer.
    void SetMatchEffectLayer();

    platform::ui::Animator* m_Animator = nullptr;
    std::vector<ViewAnimatorGrade> m_Grades;
    std::vector<ViewSpriteSkin> m_Skins;
    std::string m_CollectState;
    std::string m_CollectFlyState;
    std::string m_CollectEffect;
    std::string m_SpawnAnimation;
    bool m_HasAddReference = false;
    bool m_HasFallingAnimation = false;

    // Authored paths.
    std::string m_AnimatorPath;
    std::vector<std::pair<std::string, std::array<std::string, 5>>> m_SkinPaths;

protected:
    void Awake() override;
    void ResolveReferences() override;

private:
    void Init();
    void SpawnEffect(const std::string& asset, platform::ui::Vector3 offset, float delay);
};

} // namespace orvel::match3::view
