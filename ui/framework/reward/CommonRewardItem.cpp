/*
 * Fills one reward cell from an item row and plays its clips. SetData stores the id and count,
 * chooses between the ordinary icon and a dedicated picture, and writes the label. The fly clip is
 * derived from the stored id, so SetData has to run before PlayFly or GetFlyDuration. References
 * that the prefab leaves unset are skipped.
 */
#include "ui/framework/reward/CommonRewardItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "schema/config/ItemTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/loaders/SpriteLoader.h"

#include <fmt/format.h>

namespace orvel::ui {

namespace cfg = ::Orvel::Match3::Config;
namespace item_ids = schema::config::item_ids;

namespace {

const cfg::PBItem* ItemRow(int32_t id) {
    shell::ConfigManager* configs = LoaderServices::Configs();
    return configs != nullptr ? configs->GetItem(id) : nullptr;
}

// Takes a reference to a component but switches the game object it sits on, so the whole object
// hides, not just the component. An unset reference is ignored.
template <class T> void SetActiveOf(const platform::ObjectRef<T>& component, bool active) {
    if (T* target = component.Get()) {
        target->GetGameObject()->SetActive(active);
    }
}

} // namespace

// Returns the shared function by reference, so assigning to the result changes the text for every
// cell. The default drops part hours and rounds minutes up: 5400 s gives "1h", 90 s gives (90 +
// 59) / 60 = "2m".
std::function<std::string(int64_t)>& CommonRewardItem::DurationText() {
    static std::function<std::string(int64_t)> text = [](int64_t seconds) {
        return seconds >= 3600 ? fmt::format("{}h", seconds / 3600) : fmt::format("{}m", (seconds + 59) / 60);
    };
    return text;
}

void CommonRewardItem::RegisterType() {
    platform::ui::ComponentRegistry::Register<CommonRewardItem>("CommonRewardItem")
        .Field("icon", &CommonRewardItem::icon)
        .Field("convertIcon", &CommonRewardItem::convertIcon)
        .Field("diamondIcon", &CommonRewardItem::diamondIcon)
        .Field("makeUpMoneyIcon", &CommonRewardItem::makeUpMoneyIcon)
        .Field("goldCount", &CommonRewardItem::goldCount)
        .Field("countText", &CommonRewardItem::countText)
        .Field("countRoot", &CommonRewardItem::countRoot)
        .Field("limittime", &CommonRewardItem::limittime)
        .Field("recvObj", &CommonRewardItem::recvObj)
        .Field("fx", &CommonRewardItem::fx)
        .Field("anima", &CommonRewardItem::anima);
}

void CommonRewardItem::SetData(int32_t id, int32_t count, bool received) {
    itemId = id;
    itemNum = count;
    SetActiveOf(limittime, false);
    // An unknown id leaves the cell's other pictures and label as they were, although itemId and
    // itemNum already hold the new values.
    const cfg::PBItem* row = ItemRow(id);
    if (row == nullptr) {
        return;
    }
    // A dedicated picture wins only if the prefab has one. Without it, diamonds and make-up money
    // use the ordinary icon like other items.
    const bool diamond = id == item_ids::kDiamonds && diamondIcon.Get() != nullptr;
    const bool makeUpMoney = !diamond && id == item_ids::kMakeUpMoney && makeUpMoneyIcon.Get() != nullptr;
    SetActive(diamondIcon, diamond);
    SetActive(makeUpMoneyIcon, makeUpMoney);
    SetActiveOf(icon, !diamond && !makeUpMoney);
    const std::string address = "Item/" + row->icon();
    if (!diamond && !makeUpMoney) {
        if (SpriteLoader* loader = icon.Get()) {
            loader->Load(address);
        }
    }
    // Loaded while hidden; SetConvertItem later loads its own sprite and makes the object visible.
    if (SpriteLoader* loader = convertIcon.Get()) {
        loader->GetGameObject()->SetActive(false);
        loader->Load(address);
    }
    SetActive(recvObj, received);
    if (platform::ui::Text* text = goldCount.Get()) {
        text->GetGameObject()->SetActive(true);
        // A timed item shows its validity instead of its count: validtime 0 with count 50 gives
        // "x50", validtime 7200 gives "2h" with the default text.
        text->SetText(row->validtime() < 1 ? fmt::format("x{}", count) : DurationText()(row->validtime()));
    }
}

void CommonRewardItem::SetFx(bool on) {
    SetActive(fx, on);
}

void CommonRewardItem::SetConvertItem(int32_t id) {
    const cfg::PBItem* row = ItemRow(id);
    SpriteLoader* loader = convertIcon.Get();
    if (row == nullptr || loader == nullptr) {
        return;
    }
    loader->GetGameObject()->SetActive(true);
    loader->Load("Item/" + row->icon());
    if (platform::ui::Animation* animation = anima.Get()) {
        animation->Play(kConvertClip);
    }
}

void CommonRewardItem::ResetItem() {
    if (platform::ui::Animation* animation = anima.Get()) {
        animation->Play(kResetClip);
    }
}

// Repeats the picture choice of SetData, so the clip fits the visible picture. Change both
// conditions together.
std::string_view CommonRewardItem::FlyClip() const {
    const bool dedicated = (diamondIcon.Get() != nullptr && itemId == item_ids::kDiamonds) ||
                           (makeUpMoneyIcon.Get() != nullptr && itemId == item_ids::kMakeUpMoney);
    return dedicated ? kFlyDiamondClip : kFlyClip;
}

void CommonRewardItem::PlayFly() {
    if (platform::ui::Animation* animation = anima.Get()) {
        animation->Play(FlyClip());
    }
}

float CommonRewardItem::GetFlyDuration() const {
    const platform::ui::Animation* animation = anima.Get();
    if (animation == nullptr) {
        return 1.0f;
    }
    const platform::ui::AnimationClipPtr clip = animation->GetClip(FlyClip());
    // A missing clip also counts as 1 s, so callers get a usable wait.
    return clip != nullptr ? clip->length : 1.0f;
}

} // namespace orvel::ui
