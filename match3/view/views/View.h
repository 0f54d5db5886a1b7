#pragma once
// A pooled, reference-counted record that pairs one instance of a view asset with the board element it
// shows. The spawner takes it from the view's pool and binds it to an instance (OnInit); every holder keeps
// one reference; at 0 the record returns to the pool, which recycles it: attached effects are let go, the
// instance goes back to the spawner (OnRecycle), and handles taken before turn invalid.
//
//   Handle<ViewChip> chip = spawner.SpawnView<ViewChip>(key);   // one reference, the caller's
//   chip.Item->SetPosition(controller.GetPos(3, 4));
//   chip.Item->SetSortingOrder(10);
//   chip.RemoveReference();                                     // back to the pool
//
// Every operation that forwards to the configuration does nothing while the view has none.

#include "match3/engine/core/runtime/Handle.h"
#include "match3/view/effects/EffectSpawner.h"
#include "match3/view/views/FlyGoal.h"
#include "match3/view/views/IView.h"
#include "platform/ui/layout/UIMath.h"

#include <string_view>

namespace orvel::match3 {
class ISoundSystem;
}

namespace orvel::match3::view {

class Match3ViewConfig;
class ViewConfig;

class View : public RecycleItem, public IView {
public:
    // --- IView ---
    platform::ui::Transform* GetTransform() const override { return m_Transform; }
    platform::GameObject* GetGameObject() const override { return m_GameObject; }
    int32_t Version() const override { return RecycleItem::Version(); }
    void RemoveReference() override { RecycleItem::RemoveReference(); }
    void SetSortingOrder(int order) override;
    void SetAlpha(float alpha) override;
    void SetVisible(bool visible) override;

    // --- binding ---
    virtual void OnInit(ViewConfig* viewConfig, Match3ViewConfig* config);
    virtual void OnCollect(int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam,
                           IFlyGoalAction* flyAction);
    void OnRecycle() override;

    // --- sorting ---
    // The configuration's own key sorts with the table's entries of that key; see the usage in the header
    // of ViewConfig.h for the groups.
    void SetSortingOrder(std::string_view sortingOrderKey, int order);
    // Only the last renderer group, at its authored orders plus the table's ("", "DiagonalFall") entry.
    void SetFallDiagonalSortingOrder();
    // ViewSortingLayerID values.
    void SetSortingLayerID(int sortingLayerID);

    // --- look and place ---
    void SetColor(platform::ui::Color color);
    void SetPosition(platform::ui::Vector3 position);
    // An effect that follows the view until ReleaseEffects.
    void AttachEffect(std::string_view asset);
    void ReleaseEffects();

    ViewConfig* GetViewConfig() const { return m_ViewConfig; }
    ISoundSystem* SoundSystem() const;

    Match3ViewConfig* Config = nullptr;

protected:
    ViewConfig* m_ViewConfig = nullptr;
    platform::GameObject* m_GameObject = nullptr;
    platform::ui::Transform* m_Transform = nullptr;
    ListHandle<EffectHandle> m_AttachEffects;
};

// Cell layers and cell pieces.
class ViewCell : public View {
public:
    void SetGrade(int32_t grade);
};

} // namespace orvel::match3::view
