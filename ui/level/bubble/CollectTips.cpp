/*
 * Shows a "+n" over the board for collect messages, deciding from the collect id and the message
 * type whether a message shows at once, after a delay, summed with others or not at all.
 * PrepareTips takes a tip from the pool and hands it to Show, directly or through ShowAfter. Show
 * places, labels and activates the tip, then starts a routine that hides it again, which makes it
 * available to TakeTip once more. The two combination sums live on the component and collect
 * across messages until they are complete.
 */
#include "ui/level/bubble/CollectTips.h"

#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/level/seams/LevelServices.h"

#include <fmt/format.h>

namespace orvel::ui::level {

using match3::GenerateCollectType;
using platform::ui::Vector3;

void CollectTips::RegisterType() {
    platform::ui::ComponentRegistry::Register<CollectTips>("CollectTips")
        .Field("open", &CollectTips::open)
        .Field("tipTemplate", &CollectTips::tipTemplate)
        .Field("offsetY", &CollectTips::offsetY);
    platform::ui::ComponentRegistry::Register<EndLevelClickEvent>("EndLevelClickEvent");
}

// The collect id is read once here, so a change of the running event afterwards does not alter
// which messages show.
void CollectTips::Start() {
    _collectId = LevelServices::LiveOps().CollectId();
    _bombRocketInfo = {};
    _rocketRocketInfo = {};
}

// The object's own active flag is the only mark of a free tip. Entries whose object is gone are
// skipped, and the pool grows by a copy of the template when no hidden tip is found. Null without
// a template.
platform::GameObject* CollectTips::TakeTip() {
    for (const auto& ref : pool) {
        platform::GameObject* tip = ref.Get();
        if (tip != nullptr && !tip->IsActiveSelf()) {
            return tip;
        }
    }
    const platform::GameObject* original = tipTemplate.Get();
    if (original == nullptr) {
        return nullptr;
    }
    platform::GameObject* tip = platform::ui::Instantiate(*original, GetGameObject());
    if (tip != nullptr) {
        // Hidden until Show has placed and labelled it, even when the template itself is visible.
        tip->SetActive(false);
        pool.emplace_back(tip);
    }
    return tip;
}

// With `every` 2 and messages of 3 and 4, the first leaves a sum of 3 and returns false without
// touching `number`; the second sets `number` to 7 and clears the sum for the next pair.
bool CollectTips::Combine(TipInfo& info, int32_t collectNum, int32_t every, int32_t& number) {
    info.TotalCollectNum += collectNum;
    info.Count += 1;
    if (info.Count < every) {
        return false;
    }
    number = info.TotalCollectNum;
    info = {};
    return true;
}

void CollectTips::PrepareTips(Vector3 pos, int32_t collectNum, GenerateCollectType type) {
    if (!open) {
        return;
    }
    platform::GameObject* tip = TakeTip();
    if (tip == nullptr) {
        return;
    }
    const bool spawnCounted = _collectId == kSpawnCountedCollectId;
    const std::vector<platform::ui::Image*> images = tip->GetComponentsInChildren<platform::ui::Image>(true);
    // The first image belongs to the ordinary events, the second to the spawn-counted one; a tip
    // with fewer than two images keeps its look.
    if (images.size() >= 2) {
        images[0]->GetGameObject()->SetActive(!spawnCounted);
        images[1]->GetGameObject()->SetActive(spawnCounted);
    }
    const platform::ObjectRef<platform::GameObject> ref(tip);
    int32_t number = collectNum;
    // Spawn and DelaySpawn show only for the spawn-counted event, the other types only for the
    // rest, so a piece is not announced both when it appears and when it goes.
    switch (type) {
    case GenerateCollectType::Remove:
        if (!spawnCounted) {
            StartRoutine(ShowAfter(ref, pos, collectNum, kDelaySeconds));
        }
        break;
    case GenerateCollectType::Spawn:
        if (spawnCounted) {
            Show(*tip, pos, collectNum);
        }
        break;
    case GenerateCollectType::DelaySpawn:
        if (spawnCounted) {
            StartRoutine(ShowAfter(ref, pos, collectNum, kDelaySeconds));
        }
        break;
    case GenerateCollectType::Default:
        if (!spawnCounted) {
            Show(*tip, pos, collectNum);
        }
        break;
    case GenerateCollectType::BombRocket:
        // The order of the test matters: for the spawn-counted event Combine is not called, so
        // nothing is added to the sum.
        if (!spawnCounted && Combine(_bombRocketInfo, collectNum, 6, number)) {
            Show(*tip, pos, number);
        }
        break;
    case GenerateCollectType::RocketRocket:
        if (!spawnCounted && Combine(_rocketRocketInfo, collectNum, 2, number)) {
            Show(*tip, pos, number);
        }
        break;
    }
}

// Holds a reference and not a pointer, because the tip may be destroyed during the wait; it is
// then dropped quietly.
platform::Routine CollectTips::ShowAfter(platform::ObjectRef<platform::GameObject> tip, Vector3 pos, int32_t number,
                                         float delay) {
    co_await platform::Seconds{delay};
    if (platform::GameObject* shown = tip.Get()) {
        Show(*shown, pos, number);
    }
}

void CollectTips::Show(platform::GameObject& tip, Vector3 pos, int32_t number) {
    // Returns before the tip is activated, so it stays hidden and can be taken again.
    if (number < 1) {
        return;
    }
    // The offset is added before the mapping, so it counts in board units, and the depth is
    // dropped: with offsetY 1, (2, 3, 5) becomes (2, 4, 0).
    const Vector3 world{pos.x, pos.y + offsetY, 0.0f};
    if (auto* transform = tip.GetComponent<platform::ui::Transform>()) {
        transform->SetPosition(toTipPosition ? toTipPosition(world) : world);
    }
    tip.SetActive(true);
    if (platform::ui::Text* text = tip.GetComponentInChildren<platform::ui::Text>(true)) {
        text->SetText(fmt::format("+{}", number));
    }
    const platform::ObjectRef<platform::GameObject> ref(&tip);
    // The reference is passed as a parameter and not captured: parameters are copied into the
    // coroutine's frame, while captures would die with this temporary lambda before the wait is
    // over.
    StartRoutine([](platform::ObjectRef<platform::GameObject> shown) -> platform::Routine {
        co_await platform::Seconds{kShowSeconds};
        if (platform::GameObject* object = shown.Get()) {
            object->SetActive(false);
        }
    }(ref));
}

void EndLevelClickEvent::OnPointerClick(platform::ui::PointerEventData& data) {
    if (UIManager* panels = LevelServices::Panels()) {
        panels->ShowTip(Match3Text("SymbolTips"));
    }
}

} // namespace orvel::ui::level
