/*
 * Binds a pooled record to one asset instance and turns sorting requests into renderer orders. The
 * order a renderer receives is a sum of three parts: the caller's order, the tuning table's base
 * for the key and group name, and the component's authored sub-order. The order and layer last
 * applied are remembered in the ViewConfig rather than in the view, so they stay with the instance
 * when the record is recycled. Attached effects are held as handles in a pooled list, which
 * OnRecycle empties while the configuration is still bound.
 */
#include "match3/view/views/View.h"

#include "match3/view/config/Match3ViewConfig.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/spawn/ViewSortingLayerID.h"
#include "match3/view/views/ViewConfig.h"
#include "platform/core/GameObject.h"
#include "platform/ui/scene/SortingLayers.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/WorldRenderer.h"

namespace orvel::match3::view {

namespace {

// The base order of a renderer group under a sorting key, from the tuning's table.
int BaseOrder(const Match3ViewConfig* config, std::string_view key, std::string_view name) {
    return config != nullptr ? config->GetSortingOrder(key, name) : 0;
}

// A component without an authored entry counts as 0 and so lands exactly on its group's base.
int SubOrder(const ViewConfig& viewConfig, const platform::Component* component) {
    const auto& subs = viewConfig.SubSortingOrders();
    const auto it = subs.find(component);
    return it != subs.end() ? it->second : 0;
}

// With an order of 10, a base of 200 and a sub-order of 3, the renderer gets 213. Disabled
// renderers and groups are skipped and keep the order they had.
void ApplyGroupOrder(const ViewRender& render, const ViewConfig& viewConfig, int orderAndBase) {
    for (platform::ui::WorldRenderer* renderer : render.Renders) {
        if (renderer != nullptr && renderer->IsEnabled()) {
            renderer->SetSortingOrder(orderAndBase + SubOrder(viewConfig, renderer));
        }
    }
    if (render.SortingGroup != nullptr && render.SortingGroup->IsEnabled()) {
        SetSortingGroupOrder(*render.SortingGroup, orderAndBase + SubOrder(viewConfig, render.SortingGroup));
    }
}

} // namespace

void View::OnInit(ViewConfig* viewConfig, Match3ViewConfig* config) {
    if (viewConfig == nullptr) {
        return;
    }
    // Runs before this view's own pointers are set, so code reached from here cannot rely on
    // GetGameObject, GetTransform or Config of the view yet.
    viewConfig->OnInit(this);
    m_ViewConfig = viewConfig;
    m_GameObject = viewConfig->GetGameObject();
    m_Transform = platform::ui::Transform::Of(m_GameObject);
    Config = config;
    // Without a key the view is bound, but neither its order nor its layer is reset.
    if (viewConfig->Key.empty()) {
        return;
    }
    // Has to follow the assignment of Config, since the base orders are read from it; with a null
    // Config every base is 0.
    SetSortingOrder(0);
    if (viewConfig->LastSortingLayerID != ViewConfig::NullIntValue) {
        // A layer applied in an earlier life of the instance goes back to the default.
        SetSortingLayerID(0);
    }
}

// Effects go first: ReleaseEffects finds the spawner through m_ViewConfig and must move the
// effects off the instance before the instance itself is recycled. Clearing the pointers
// afterwards turns later calls on this record into no-ops.
void View::OnRecycle() {
    ReleaseEffects();
    if (m_ViewConfig != nullptr) {
        m_ViewConfig->Recycle();
    }
    m_ViewConfig = nullptr;
    m_GameObject = nullptr;
    m_Transform = nullptr;
    Config = nullptr;
    RecycleItem::OnRecycle();
}

void View::SetSortingOrder(int order) {
    if (m_ViewConfig == nullptr) {
        return;
    }
    SetSortingOrder(m_ViewConfig->Key, order);
}

void View::SetSortingOrder(std::string_view sortingOrderKey, int order) {
    ViewConfig* config = m_ViewConfig;
    if (config == nullptr) {
        return;
    }
    const bool ownKey = sortingOrderKey == config->Key;
    // The remembered order is only comparable under the configuration's own key, because another
    // key brings other base orders. Asking for 10 twice under the own key does the work once.
    if (ownKey && order == config->LastSortingOrder) {
        return;
    }
    // Another key leaves no record, so that the next call under the own key is always applied.
    config->LastSortingOrder = ownKey ? order : ViewConfig::NullIntValue;
    if (config->m_Renders.empty() || config->SubSortingOrders().empty()) {
        return;
    }
    for (const ViewRender& render : config->m_Renders) {
        ApplyGroupOrder(render, *config, order + BaseOrder(Config, sortingOrderKey, render.Name));
    }
}

void View::SetFallDiagonalSortingOrder() {
    ViewConfig* config = m_ViewConfig;
    if (config == nullptr || config->m_Renders.empty() || config->SubSortingOrders().empty()) {
        return;
    }
    // Forgetting the last order lets the next SetSortingOrder under the own key through even if it
    // asks for the same number as before the fall, which is what ends the diagonal order.
    config->LastSortingOrder = ViewConfig::NullIntValue;
    const ViewRender& last = config->m_Renders.back();
    if (last.Renders.empty()) {
        return;
    }
    ApplyGroupOrder(last, *config, BaseOrder(Config, "", "DiagonalFall"));
}

void View::SetSortingLayerID(int sortingLayerID) {
    ViewConfig* config = m_ViewConfig;
    if (config == nullptr || sortingLayerID == config->LastSortingLayerID) {
        return;
    }
    // The record also tells a later OnInit that a layer was applied, so that it can put the
    // instance back on layer 0.
    config->LastSortingLayerID = sortingLayerID;
    const std::string& name = ViewSortingLayerID::NameOf(sortingLayerID);
    for (const ViewRender& render : config->m_Renders) {
        for (platform::ui::WorldRenderer* renderer : render.Renders) {
            if (renderer != nullptr && renderer->IsEnabled()) {
                renderer->SetSortingLayerName(name);
            }
        }
        if (render.SortingGroup != nullptr && render.SortingGroup->IsEnabled()) {
            SetSortingGroupLayer(*render.SortingGroup, name);
        }
    }
}

void View::SetColor(platform::ui::Color color) {
    if (m_ViewConfig != nullptr) {
        m_ViewConfig->SetColor(color);
    }
}

void View::SetAlpha(float alpha) {
    if (m_ViewConfig != nullptr) {
        m_ViewConfig->SetAlpha(alpha);
    }
}

void View::SetVisible(bool visible) {
    if (m_GameObject != nullptr) {
        m_GameObject->SetActive(visible);
    }
}

void View::SetPosition(platform::ui::Vector3 position) {
    if (m_Transform != nullptr) {
        m_Transform->SetPosition(position);
    }
}

void View::OnCollect(int32_t prevGrade, int32_t currGrade, const FlyGoalParam& flyParam, IFlyGoalAction* flyAction) {
    if (m_ViewConfig != nullptr) {
        m_ViewConfig->OnCollect(config::EColor_None, prevGrade, currGrade, flyParam, flyAction);
    }
}

ISoundSystem* View::SoundSystem() const {
    const ViewController* controller = m_ViewConfig != nullptr ? m_ViewConfig->GetViewController() : nullptr;
    return controller != nullptr ? controller->SoundSystem() : nullptr;
}

void View::AttachEffect(std::string_view asset) {
    if (m_ViewConfig == nullptr || m_ViewConfig->m_EffectSpawner == nullptr) {
        return;
    }
    EffectHandle handle;
    // The spawned effect is returned through `handle`; a failed spawn shows as a null effect
    // below.
    m_ViewConfig->m_EffectSpawner->Spawn(asset, {}, handle);
    Effect* effect = handle.Get();
    if (effect == nullptr) {
        return;
    }
    if (platform::ui::Transform* transform = effect->GetTransform()) {
        transform->SetParent(m_Transform, false);
        transform->SetLocalPosition({});
    }
    // The list is taken from the pool on the first attach only. A view without a pool has nowhere
    // to keep the handle, so the effect just spawned is given back at once rather than left
    // without an owner.
    if (!m_AttachEffects.IsVaild()) {
        Pool* pool = GetPool();
        if (pool == nullptr) {
            handle.Recycle();
            return;
        }
        m_AttachEffects = pool->GetList<EffectHandle>();
    }
    m_AttachEffects.Add(handle);
}

void View::ReleaseEffects() {
    if (!m_AttachEffects.IsVaild()) {
        return;
    }
    view::EffectSpawner* spawner = m_ViewConfig != nullptr ? m_ViewConfig->m_EffectSpawner : nullptr;
    for (int i = 0; i < m_AttachEffects.Count(); ++i) {
        const EffectHandle& handle = m_AttachEffects[i];
        Effect* effect = handle.Get();
        if (effect == nullptr) {
            continue;
        }
        // Moved to the spawner's root with its world pose kept, so that the effect does not go
        // along when the view's instance is put away.
        if (platform::ui::Transform* transform = effect->GetTransform(); transform != nullptr && spawner != nullptr) {
            transform->SetParent(platform::ui::Transform::Of(spawner->Root()), true);
        }
        // An effect with a trail delay stays at the root for that duration so the trail can run
        // out; the others are recycled immediately.
        if (effect->m_TrailRemoveDelayDuration > 0.0f && m_ViewConfig != nullptr && spawner != nullptr) {
            spawner->DelayRemove(*effect, effect->m_TrailRemoveDelayDuration);
        } else {
            handle.Recycle();
        }
    }
    // Resetting the handle makes a second call return at the top, as happens when OnRecycle
    // follows an explicit ReleaseEffects.
    m_AttachEffects.RemoveReference();
    m_AttachEffects = ListHandle<EffectHandle>();
}

// Passes no colour and pattern 0, so a ViewAnimatorConfig looks for the uncoloured state, such as
// "grade2" for grade 2.
void ViewCell::SetGrade(int32_t grade) {
    if (m_ViewConfig != nullptr) {
        m_ViewConfig->SetGrade(config::EColor_None, 0, grade);
    }
}

} // namespace orvel::match3::view
