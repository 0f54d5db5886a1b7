#pragma once
// Loads and pools the board's effects for one level. This is the seam the rest of the view calls; the
// effect half of the view fills it in (effects, their handles, timed removal, preload of the loaded views'
// effects). Until then nothing is spawned: every spawn answers an empty handle and preloading completes at
// once.
//
//   EffectHandle handle;
//   if (controller.EffectSpawner->Spawn(asset, position, handle)) { ... handle.Recycle(); }
//
// Main thread only; owned by the ViewController, unloaded in ViewController::OnDestroy.

#include "match3/engine/core/runtime/Handle.h"
#include "match3/view/views/IView.h"
#include "platform/ui/layout/UIMath.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform {
class GameObject;
}

namespace orvel::match3::view {

class ViewController;
class ViewSpawner;

// One effect instance on the board.
class Effect : public RecycleItem, public IView {
public:
    platform::ui::Transform* GetTransform() const override { return m_Transform; }
    platform::GameObject* GetGameObject() const override { return m_GameObject; }
    int32_t Version() const override { return RecycleItem::Version(); }
    void RemoveReference() override { RecycleItem::RemoveReference(); }
    void SetSortingOrder(int) override {}
    void SetAlpha(float) override {}
    void SetVisible(bool) override {}
    void OnRecycle() override;

    // Seconds an effect released from its view stays alive (its trail fading out); 0 for none.
    float m_TrailRemoveDelayDuration = 0.0f;

protected:
    platform::GameObject* m_GameObject = nullptr;
    platform::ui::Transform* m_Transform = nullptr;
};

class EffectHandle {
public:
    EffectHandle() = default;
    explicit EffectHandle(Handle<Effect> handle) : m_Handle(handle) {}
    bool IsVaild() const { return m_Handle.IsVaild(); }
    Effect* Get() const { return IsVaild() ? m_Handle.Item : nullptr; }
    // Gives the effect back to its pool (nothing for a stale handle).
    void Recycle() const { m_Handle.RemoveReference(); }
    friend bool operator==(const EffectHandle&, const EffectHandle&) = default;

private:
    Handle<Effect> m_Handle;
};

class EffectSpawner {
public:
    explicit EffectSpawner(platform::GameObject* root) : m_Root(root) {}
    virtual ~EffectSpawner() = default;

    void SetViewController(ViewController* controller) { m_ViewController = controller; }
    void SetViewSpawner(ViewSpawner* spawner) { m_ViewSpawner = spawner; }
    platform::GameObject* Root() const { return m_Root; }

    // Preloads the effects of every view the spawner loaded and the given effect list.
    virtual void Preload(const std::vector<std::string>& preloadEffects);
    virtual bool IsPreloadCompleted() const { return true; }
    // Every frame, also while paused.
    virtual void OnUpdate() {}
    virtual void Unload() {}

    // Spawns and places an effect without scheduling its removal; false with an empty handle when nothing
    // was spawned.
    virtual bool Spawn(std::string_view asset, platform::ui::Vector3 position, EffectHandle& handle);
    // Removes the effect after `duration` seconds.
    virtual void DelayRemove(Effect& effect, float duration);

protected:
    platform::GameObject* m_Root = nullptr;
    ViewController* m_ViewController = nullptr;
    ViewSpawner* m_ViewSpawner = nullptr;
};

} // namespace orvel::match3::view
