#pragma once
// The life on screen of one granted item, added to its item object at run time: a duplicate turns into its
// conversion item, a gift bundle jumps into place, an item with a top-bar counter flies to it, anything
// else shrinks away.
//
//   auto* effect = cell->AddComponent<ItemCollectEffect>();
//   effect->Init(11, 50, ItemCollectEffect::kDelay, nullptr);   // the pop-up's snapshot
//   effect->TryToConvert();                                      // owned before: becomes its conversion item
//   effect->BindToFlyManager();
//   effect->Play();   // d = the fly clip's length: hit at d - 0.6 s, arrival at d - 0.2 s, gone at d
//
// The snapshot (item id -> count owned before the grant) tells new items from owned ones, and a second copy
// in the same grant converts because the first is added to it. The flight runs in the fly layer
// (RewardServices) towards the top-bar counter of the item's `collectMount`, or towards SetFlyTarget's
// object; with neither it flies to a fixed offset above its start. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace Orvel::Match3::Config {
class PBItem;
}
namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Transform;
}

namespace orvel::ui {

class ItemCollectEffect : public platform::Component {
public:
    using Snapshot = std::optional<std::map<int32_t, int32_t>>;

    static constexpr float kDelay = 0.6f;
    // Before the arrival, the hit; before the end of the clip, the arrival.
    static constexpr float kHitLead = 0.6f;
    static constexpr float kArrivalLead = 0.2f;
    static constexpr float kHitEffectSeconds = 0.4f;
    static constexpr float kShrinkSeconds = 0.3f;
    static constexpr float kConvertShrinkSeconds = 0.4f;
    static constexpr float kJumpSeconds = 0.3f;
    // Where an item with no target flies, from its start, in fly-layer units.
    static constexpr float kFixedOffsetY = 900.0f;

    // `snapshot` null: the pop-up's `playerPropCache`.
    void Init(int32_t id, int32_t count, float delay, Snapshot* snapshot);
    void TryToConvert();
    bool IsFlyItem() const { return m_flies; }
    void RequestStatusUI();
    void BindToFlyManager();
    void Play();
    void SetFlyTarget(platform::ui::Transform* target, std::function<void(ItemCollectEffect*)> onArrive);
    void PlayEffect();
    void OnFlyComplete();
    int32_t GetProp(int32_t id) const;

    // One item flying from `root` on its own (the shop's purchase widget): the item view "UI/itemObj" is
    // instantiated under root once loaded, filled, bound to the fly layer and played.
    static void PlayFlyEffect(int32_t id, int32_t count, platform::GameObject* root);
    static constexpr std::string_view kItemObjAsset = "UI/itemObj";

    int32_t ItemId() const { return _itemId; }
    int32_t ItemNum() const { return _itemNum; }
    bool Converted() const { return converted; }
    // The top-bar counter it flies to (0: none, or aimed at an object instead).
    uint32_t MainIcon() const { return m_MainIcon; }

    static void RegisterType();

private:
    platform::Routine PlayConvert(int32_t oldId);
    platform::Routine PlayFly();
    void PlayJumpIn();
    platform::ui::Transform* TargetTransform() const;

    int32_t _itemId = 0;
    int32_t _itemNum = 0;
    float delayT = kDelay;
    Snapshot* useplayerPropCache = nullptr;
    const ::Orvel::Match3::Config::PBItem* _config = nullptr;
    bool converted = false;
    bool m_flies = false;
    uint32_t m_MainIcon = 0;
    platform::ObjectRef<platform::ui::Transform> m_EndTransfrom;
    std::function<void(ItemCollectEffect*)> callback;
};

} // namespace orvel::ui
