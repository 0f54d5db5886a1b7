#pragma once
// The component on the root of every view asset: the asset's own description (its renderer groups and
// how they sort, what takes colour and alpha) and the object that turns engine events about one board
// element into pictures. The `View` record that shows the instance calls it through the virtual operations
// below; every element kind overrides some of them.
//
// Prefab form (the paths are child paths from the object that carries the component, "." for itself):
//   { "type": "ViewConfig",
//     "m_Renders": [ { "Name": "Chip", "Renders": ["Body", "Body/Shine"], "SortingGroup": "" } ],
//     "m_SpriteRenderers": ["Body"],
//     "m_ParticleSystemRenderers": ["Sparks"], "m_ParticleSystemLocalPositions": [[0, 0.2, 0]],
//     "m_ViewMeshs": ["Mesh"], "m_HasCollectAnimation": true }
// A path that names no object, or an object without the expected component, is one error line at set-up
// and is left out of its list.
//
// Life: created with the asset instance by the view spawner (which sets Key, m_ViewSpawner and
// m_EffectSpawner); Awake runs the creation-time set-up; OnInit binds it to its View; Recycle parks it in
// the spawner's free list for its key (or deactivates it without a key).

#include "match3/engine/core/interface/ActionParams.h"
#include "match3/view/views/FlyGoal.h"
#include "match3/view/views/ViewMeshBase.h"
#include "match3/view/views/ViewRender.h"
#include "platform/core/Component.h"
#include "platform/ui/layout/UIMath.h"

#include <climits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvel::platform::ui {
class SpriteRenderer;
class WorldRenderer;
} // namespace orvel::platform::ui

namespace orvel::match3 {
class IActionParam;
class Pool;
} // namespace orvel::match3

namespace orvel::match3::view {

class EffectSpawner;
class IPatternProvider;
class IView9GridContainer;
class Match3ViewConfig;
class View;
class ViewConfig;
class ViewController;
class ViewSpawner;

// A sibling component that wants every chip action before the configuration.
class IViewActionConfig {
public:
    virtual ~IViewActionConfig() = default;
    virtual ViewConfig* GetViewConfig() const = 0;
    virtual void OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) = 0;
};

class ViewConfig : public platform::Component {
public:
    // No sorting order or layer applied yet.
    static constexpr int NullIntValue = INT_MIN;

    // Registers ViewConfig and the element configurations of this library with the prefab registry
    // (idempotent).
    static void RegisterTypes();

    // --- virtual operations ---
    virtual void SetColor(platform::ui::Color color);
    virtual void SetAlpha(float alpha);
    virtual void OnInit(View* viewOwner);
    virtual void Recycle();
    virtual void SetGrade(EColor color, uint32_t patternId, int32_t grade);
    virtual void OnMinusGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade);
    virtual void OnAddGrade(EColor color, uint32_t patternId, int32_t prevGrade, int32_t currGrade);
    virtual void OnClick(EColor color, int32_t grade);
    virtual void OnClickStart();
    virtual void OnClickEnd();
    virtual void OnCollect(EColor color, int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                           IFlyGoalAction* flyAction);
    virtual void OnSpawn(EColor color, uint32_t patternId, int32_t currGrade);
    // Whether an appearing animation plays, and for how long (seconds) in useTime.
    virtual bool OnAppear(int2 pos, EColor color, uint32_t patternId, int32_t grade, float& useTime);
    virtual void OnBeginFadeOut();
    virtual void OnBeginFalling();
    virtual void OnEndFalling();
    virtual void PlayAnimation(std::string_view animName, bool loop, float length);
    virtual void StopAnimation();
    virtual void OnAction(EChipActionType chipActionType, IActionParam* chipActionParam);
    virtual void OnInitChipInfo();

    // Records the authored sorting order of every renderer and sorting group of m_Renders.
    void InitSubSortingOrders();
    // Lets a separate goal piece of `asset` fly from fromPos (elements whose goal is a part of them).
    View* CollectGoal(std::string_view asset, EColor color, platform::ui::Vector3 fromPos, const FlyGoalParam& flyParam,
                      IFlyGoalAction* flyAction);

    // --- derived accessors (through the spawner; null before the spawner set them) ---
    Match3ViewConfig* Config() const;
    ViewController* GetViewController() const;
    Pool* GetPool() const;
    IPatternProvider* PatternProvider() const;
    const std::unordered_map<const platform::Component*, int>& SubSortingOrders() const { return m_SubSortingOrders; }

    // --- authored ---
    std::vector<ViewRender> m_Renders;
    std::vector<platform::ui::SpriteRenderer*> m_SpriteRenderers;
    std::vector<platform::ui::WorldRenderer*> m_ParticleSystemRenderers;
    std::vector<platform::ui::Vector3> m_ParticleSystemLocalPositions;
    std::vector<ViewMeshBase*> m_ViewMeshs;
    bool m_HasCollectAnimation = true;

    // --- run time ---
    bool IsParticleVisible = true;
    std::string Key;
    ViewSpawner* m_ViewSpawner = nullptr;
    EffectSpawner* m_EffectSpawner = nullptr;
    IView9GridContainer* View9GridContainer = nullptr;
    View* ViewOwner = nullptr;
    IViewActionConfig* ViewAction = nullptr;
    int LastSortingOrder = NullIntValue;
    int LastSortingLayerID = NullIntValue;

protected:
    // Creation-time set-up: the authored paths become component pointers, particles count as shown, the
    // authored sorting orders are recorded.
    void Awake() override;
    // Resolves the authored paths; subclasses resolve their own and call this first.
    virtual void ResolveReferences();

    // A component of type T on the object at `path` below this one; null (one error line) when none.
    template <class T> T* Resolve(std::string_view path, std::string_view field);

    std::unordered_map<const platform::Component*, int> m_SubSortingOrders;
    FlyGoalParam m_CollectFlyParam;
    IFlyGoalAction* m_CollectFlyAction = nullptr;

public:
    // Authored paths, as read from the prefab (kept so that a copied instance resolves its own).
    struct RenderPaths {
        std::string Name;
        std::vector<std::string> Renders;
        std::string SortingGroup;
    };
    std::vector<RenderPaths> m_RenderPaths;
    std::vector<std::string> m_SpriteRendererPaths;
    std::vector<std::string> m_ParticlePaths;
    std::vector<std::string> m_ViewMeshPaths;

private:
    platform::Component* FindComponent(std::string_view path, std::string_view field,
                                       platform::Component* (*pick)(platform::GameObject&));
};

template <class T> T* ViewConfig::Resolve(std::string_view path, std::string_view field) {
    return static_cast<T*>(FindComponent(
        path, field, [](platform::GameObject& object) -> platform::Component* { return object.GetComponent<T>(); }));
}

} // namespace orvel::match3::view
