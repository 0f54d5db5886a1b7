/*
 * Stands in for a wardrobe tile: the slot takes the template's size at once, and the first
 * GetProxy call copies the tile under it. CreatePrototype has to come first, since GetProxy
 * returns null without a template.
 */
#include "meta/rooms/glam/GlamroomItemProxy.h"

#include "meta/rooms/glam/GlamRoomMakeUpItem.h"
#include "platform/core/GameObject.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/CanvasGroup.h"

namespace orvel::meta::rooms::glam {

void GlamroomItemProxy::CreatePrototype(GlamRoomMakeUpItem* prototype) {
    _prototype = prototype;
    auto* rect = platform::ui::RectTransform::Of(GetGameObject());
    if (rect == nullptr) {
        rect = GetGameObject()->AddComponent<platform::ui::RectTransform>();
    }
    if (const auto* source =
            prototype != nullptr ? platform::ui::RectTransform::Of(prototype->GetGameObject()) : nullptr) {
        // Copies the measured size, because a size delta is relative to the template's anchors and
        // can differ from it.
        rect->SetSizeDelta(source->GetRect().Size());
    }
}

GlamRoomMakeUpItem* GlamroomItemProxy::GetProxy() {
    if (GlamRoomMakeUpItem* tile = proxyItem.Get()) {
        return tile;
    }
    GlamRoomMakeUpItem* prototype = _prototype.Get();
    if (prototype == nullptr) {
        return nullptr;
    }
    platform::GameObject* copy = platform::ui::Instantiate(*prototype->GetGameObject(), GetGameObject());
    if (copy == nullptr) {
        return nullptr;
    }
    if (auto* rect = platform::ui::RectTransform::Of(copy)) {
        // Centres the copy in the slot, whatever anchors the template has.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
    }
    copy->SetActive(true);
    proxyItem = copy->GetComponent<GlamRoomMakeUpItem>();
    return proxyItem.Get();
}

void GlamroomItemProxy::FadeOut() {
    platform::ui::CanvasGroup* group = _canvasGroup.Get();
    // The group is added on the first fade and reused by later ones.
    if (group == nullptr) {
        group = GetGameObject()->AddComponent<platform::ui::CanvasGroup>();
        _canvasGroup = group;
    }
    group->SetAlpha(0.0f);
    (void)platform::ui::Tweens::DOFade(group, 1.0f, kFadeSeconds);
}

// False before the tile is made, and also once SetItemData has given the slot another row while
// the tile still shows the former one.
bool GlamroomItemProxy::IsCacheValid() const {
    const GlamRoomMakeUpItem* tile = proxyItem.Get();
    return tile != nullptr && tile->itemConfig().id() == itemData.id();
}

} // namespace orvel::meta::rooms::glam
