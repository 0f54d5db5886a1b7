/*
 * Takes one reward cell from its data to its exit animation. Init comes first: it loads the config
 * row, picks the snapshot and decides whether the item flies, and the other steps read what it
 * stored. TryToConvert may run Init again with the conversion item, so a fly target is set after
 * it, not before. Play then jumps a gift bundle into place or runs PlayFly, which destroys the
 * cell when it is done. The snapshot is shared between cells and changes as they are processed, so
 * their order decides which copy converts.
 */
#include "ui/framework/reward/ItemCollectEffect.h"

#include "platform/assets/AssetCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Transform.h"
#include "schema/config/ItemTables.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/DataUtility.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/reward/CommonRewardItem.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"
#include "ui/framework/reward/RewardServices.h"

#include <algorithm>
#include <exception>

namespace orvel::ui {

namespace cfg = ::Orvel::Match3::Config;
namespace tweens = platform::ui::Tweens;
using platform::ui::Transform;
using platform::ui::Vector3;

void ItemCollectEffect::RegisterType() {
    // Registered so that a copied item (the conversion's shrinking clone) keeps an inert effect.
    platform::ui::ComponentRegistry::Register<ItemCollectEffect>("ItemCollectEffect");
}

// Skips TryToConvert, so the snapshot is neither read nor changed and the item appears exactly as
// passed in. With no catalog or root it does nothing.
void ItemCollectEffect::PlayFlyEffect(int32_t id, int32_t count, platform::GameObject* root) {
    platform::assets::AssetCatalog* catalog = LoaderServices::Catalog();
    if (catalog == nullptr || root == nullptr) {
        return;
    }
    platform::assets::InstantiateHandle handle = catalog->InstantiateAsync(kItemObjAsset, root);
    handle.OnCompleted([catalog, handle, id, count]() mutable {
        // The object is taken out before the handle is released, and the null check comes after
        // the release, so a failed load gives its handle back too.
        platform::GameObject* item = handle.Result().Get();
        catalog->Release(handle);
        if (item == nullptr) {
            platform::log::Error("[ItemCollectEffect] {} could not be created", kItemObjAsset);
            return;
        }
        item->SetActive(true);
        if (auto* view = item->GetComponent<CommonRewardItem>()) {
            view->SetData(id, count, false);
        }
        auto* effect = item->AddComponent<ItemCollectEffect>();
        effect->Init(id, count, kDelay, nullptr);
        effect->BindToFlyManager();
        effect->Play();
    });
}

// With no config service or no row, _config stays null: the item then has no flight of its own,
// cannot convert, and Play shrinks it away.
void ItemCollectEffect::Init(int32_t id, int32_t count, float delay, Snapshot* snapshot) {
    _itemId = id;
    _itemNum = count;
    delayT = delay;
    useplayerPropCache = snapshot != nullptr ? snapshot : &CommonRewardPopPanel::playerPropCache;
    shell::ConfigManager* configs = LoaderServices::Configs();
    _config = configs != nullptr ? configs->GetItem(id) : nullptr;
    if (_config != nullptr && _config->collectmount() != 0) {
        m_flies = true;
        m_MainIcon = schema::config::CollectFlag(*_config);
        // An explicit end object takes precedence in TargetTransform, so it is cleared here to let
        // the counter be the target.
        m_EndTransfrom = {};
    }
}

// A missing snapshot and an id that is not in it both count as 0 owned.
int32_t ItemCollectEffect::GetProp(int32_t id) const {
    if (useplayerPropCache == nullptr || !useplayerPropCache->has_value()) {
        return 0;
    }
    const auto found = (*useplayerPropCache)->find(id);
    return found != (*useplayerPropCache)->end() ? found->second : 0;
}

// Checks ownership first and records the item only if it stays as it is. With an empty snapshot
// and two cells of one convertible item, count 1 each, the first finds 0 and raises the entry to
// 1; the second finds 1 and converts. Items that are not convertible leave before the snapshot is
// touched.
void ItemCollectEffect::TryToConvert() {
    if (_config == nullptr || !schema::config::IsConvertible(*_config)) {
        return;
    }
    if (GetProp(_itemId) >= 1) {
        // Init overwrites _itemId, so the old id is kept for the conversion animation.
        const int32_t oldId = _itemId;
        const shell::ItemCount conversion =
            shell::DataUtility::GetConvertItem(*LoaderServices::Configs(), _itemId, _itemNum);
        Init(conversion.itemId, conversion.count, delayT, nullptr);
        converted = true;
        StartRoutine(PlayConvert(oldId));
        return;
    }
    if (useplayerPropCache == nullptr) {
        platform::log::Error("[ItemCollectEffect] no snapshot to count item {} in", _itemId);
        return;
    }
    if (!useplayerPropCache->has_value()) {
        useplayerPropCache->emplace();
    }
    (**useplayerPropCache)[_itemId] += _itemNum;
}

// By the time this runs, _itemId and _itemNum already hold the conversion item; oldId is the only
// trace of what the cell showed before.
platform::Routine ItemCollectEffect::PlayConvert(int32_t oldId) {
    co_await platform::Seconds{delayT};
    platform::GameObject* self = GetGameObject();
    CommonRewardItem* view = self->GetComponent<CommonRewardItem>();
    // The clone must be made before SetData below, so that it still shows the old item while it
    // shrinks and the cell itself shows the new one.
    if (platform::GameObject* clone = platform::ui::Instantiate(*self, self->GetParent())) {
        clone->SetAsFirstSibling();
        // The cell can be destroyed before the shrink ends, so the callback holds a reference it
        // can test instead of a plain pointer.
        const platform::ObjectRef<CommonRewardItem> viewRef = view;
        tweens::DOScale(Transform::Of(clone), 0.1f, kConvertShrinkSeconds).OnComplete([clone, viewRef, oldId] {
            platform::Destroy(clone);
            if (CommonRewardItem* item = viewRef.Get()) {
                item->SetConvertItem(oldId);
            }
        });
    }
    if (view != nullptr) {
        view->SetData(_itemId, _itemNum, false);
    }
    tweens::DOShakeScale(Transform::Of(self), kConvertShrinkSeconds, Vector3{1, 1, 1}, 10, true);
}

// An item aimed with SetFlyTarget has m_MainIcon 0 and therefore asks for no counter.
void ItemCollectEffect::RequestStatusUI() {
    if (!m_flies || m_MainIcon == 0) {
        return;
    }
    if (IRewardTopBar* bar = RewardServices::Current().topBar) {
        bar->EnableIcon(m_MainIcon, true);
    }
}

void ItemCollectEffect::BindToFlyManager() {
    platform::GameObject* flyLayer = RewardServices::FlyLayer();
    if (flyLayer == nullptr) {
        return;
    }
    Transform* self = Transform::Of(GetGameObject());
    // Moving to another parent while keeping the world position can alter the local scale, so the
    // value from before is put back. Without a fly layer the cell stays where it is.
    const Vector3 scale = self->GetLocalScale();
    self->SetParent(Transform::Of(flyLayer), true);
    self->SetLocalScale(scale);
}

// An exception thrown while starting is logged and goes no further, so it does not reach the
// caller.
void ItemCollectEffect::Play() {
    try {
        if (_config != nullptr && schema::config::IsGiftBundle(*_config)) {
            PlayJumpIn();
        } else {
            StartRoutine(PlayFly());
        }
    } catch (const std::exception& e) {
        platform::log::Error("[ItemCollectEffect] item {} could not start: {}", _itemId, e.what());
    }
}

void ItemCollectEffect::PlayJumpIn() {
    tweens::DOLocalJump(Transform::Of(GetGameObject()), Vector3{0, 0, 0}, 1.0f, 1, kJumpSeconds);
}

// Does nothing for an item that does not fly: it shrinks away and onArrive is not stored. A null
// target is accepted; with the counter cleared as well, the item flies to the fixed offset and
// still calls back.
void ItemCollectEffect::SetFlyTarget(Transform* target, std::function<void(ItemCollectEffect*)> onArrive) {
    if (!m_flies) {
        return;
    }
    m_EndTransfrom = target;
    m_MainIcon = 0;
    callback = std::move(onArrive);
}

Transform* ItemCollectEffect::TargetTransform() const {
    if (Transform* end = m_EndTransfrom.Get()) {
        return end;
    }
    IRewardTopBar* bar = RewardServices::Current().topBar;
    return m_MainIcon != 0 && bar != nullptr ? bar->GetIconTransform(m_MainIcon) : nullptr;
}

// Starts the whole flight at once as a tween and a delayed destroy, then only waits for the
// moments of the hit and the arrival.
platform::Routine ItemCollectEffect::PlayFly() {
    platform::GameObject* self = GetGameObject();
    Transform* transform = Transform::Of(self);
    if (!m_flies) {
        tweens::DOScale(transform, 0.1f, kShrinkSeconds).OnComplete([self] { self->SetActive(false); });
        platform::Destroy(self, kShrinkSeconds);
        co_return;
    }
    float duration = 1.0f;
    if (CommonRewardItem* view = self->GetComponent<CommonRewardItem>()) {
        view->PlayFly();
        duration = view->GetFlyDuration();
    } else if (auto* animation = self->GetComponent<platform::ui::Animation>()) {
        animation->Play(CommonRewardItem::kFlyClip);
    }
    // The flight: from here to the target (followed while it moves), easing in; a target that goes away
    // leaves the item heading for where it was last seen.
    const Vector3 start = transform->GetPosition();
    Vector3 end = start + Vector3{0, kFixedOffsetY, 0};
    if (Transform* target = TargetTransform()) {
        end = target->GetPosition();
    }
    const platform::ObjectRef<Transform> targetRef = TargetTransform();
    tweens::Float(0.0f, 1.0f, duration, [transform, start, end, targetRef](float t) mutable {
        if (const Transform* target = targetRef.Get()) {
            end = target->GetPosition();
        }
        // Squaring gives the ease-in: halfway through the time (t = 0.5) the item has covered a
        // quarter of the distance.
        const float eased = t * t;
        transform->SetPosition(start + (end - start) * eased);
    }).SetTarget(transform);
    platform::Destroy(self, duration);
    // Both times are clamped so that a short clip cannot give a negative wait or an arrival before
    // the hit. A 1.0 s flight hits at 0.4 and arrives at 0.8; a 0.5 s one hits at once and arrives
    // at 0.3. Arrival has to come before the destroy at `duration`, because it still uses this
    // component.
    const double hitAt = std::max(0.0, static_cast<double>(duration) - kHitLead);
    const double arriveAt = std::max(hitAt, static_cast<double>(duration) - kArrivalLead);
    if (hitAt > 0.0) {
        co_await platform::Seconds{hitAt};
    }
    PlayEffect();
    if (arriveAt > hitAt) {
        co_await platform::Seconds{arriveAt - hitAt};
    }
    OnFlyComplete();
}

void ItemCollectEffect::PlayEffect() {
    const RewardServices& services = RewardServices::Current();
    if (m_MainIcon != 0 && services.topBar != nullptr) {
        RewardServices::PlayHitEffect(services.topBar->GetIconTransform(m_MainIcon), kHitEffectSeconds);
    }
    if (CommonRewardItem* view = GetGameObject()->GetComponent<CommonRewardItem>()) {
        // Switching the effect off and on again restarts it if it was already on.
        view->SetFx(false);
        view->SetFx(true);
    }
}

// SetFlyTarget stores a callback and clears m_MainIcon, so an item aimed at an object reports to
// its owner and animates no counter text.
void ItemCollectEffect::OnFlyComplete() {
    if (callback) {
        callback(this);
    }
    if (m_MainIcon != 0) {
        if (IRewardTopBar* bar = RewardServices::Current().topBar) {
            bar->PlayAnimateText(m_MainIcon);
        }
    }
}

} // namespace orvel::ui
