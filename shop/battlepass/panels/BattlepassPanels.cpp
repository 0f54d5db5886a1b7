/*
 * Gives the pass panels their shared ground: type registration, access to the current pass, and
 * helpers that reach a widget's children by reference name. The panel manager is kept in a context
 * slot, set through SetPanels and read through Panels. Object resolves a name to a game object for
 * SetShown and ShakeLock, while SetText and LoadItemIcon ask for their own component type and do
 * nothing when it is not found.
 */
#include "shop/battlepass/panels/BattlepassPanels.h"

#include "platform/core/Context.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "shop/battlepass/Battlepass.h"
#include "shop/battlepass/panels/UIBattlePassGoodsConfirm.h"
#include "shop/battlepass/panels/UIBattlePassMainShop.h"
#include "shop/battlepass/panels/UIBattlePassMainShopWidget.h"
#include "shop/battlepass/panels/UIBattlePassOpen.h"
#include "shop/battlepass/panels/UIBattlePassPassCheckWidget.h"
#include "shop/battlepass/panels/UIBattlePassPurchase.h"
#include "shop/battlepass/panels/UIBattlePassReward.h"
#include "shop/battlepass/panels/UIBattlePassRewardStage.h"
#include "shop/battlepass/panels/UIBattlePassRewardWidget.h"
#include "shop/battlepass/panels/UIBattlePassRule.h"
#include "shop/battlepass/panels/UIBattlePassShopItemWidget.h"
#include "shop/battlepass/panels/UIBattlepass.h"
#include "shop/battlepass/panels/UIBattlepassTaskTabWidget.h"
#include "shop/battlepass/panels/UIBattlepassTaskTypeWidget.h"
#include "shop/battlepass/panels/UIBattlepassTaskWidget.h"
#include "shop/battlepass/panels/UIKxBattlepassIcon.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIWidget.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelPanelServices.h"

namespace orvel::shop::battlepass {

void RegisterBattlepassPanelTypes() {
    // The static's initializer runs once per process, so further calls register nothing again.
    static const bool registered = [] {
        using platform::ui::ComponentRegistry;
        // The first string repeats the class name. The second is "UIBase" for the panels and
        // "UIWidget" for the parts that sit inside them, and a new type needs the one that fits
        // its base class.
        ComponentRegistry::Register<UIBattlepass>("UIBattlepass", "UIBase");
        ComponentRegistry::Register<UIBattlePassOpen>("UIBattlePassOpen", "UIBase");
        ComponentRegistry::Register<UIBattlePassPurchase>("UIBattlePassPurchase", "UIBase");
        ComponentRegistry::Register<UIBattlePassRule>("UIBattlePassRule", "UIBase");
        ComponentRegistry::Register<UIBattlePassRewardStage>("UIBattlePassRewardStage", "UIWidget");
        ComponentRegistry::Register<UIBattlePassRewardWidget>("UIBattlePassRewardWidget", "UIWidget");
        ComponentRegistry::Register<UIBattlePassMainShop>("UIBattlePassMainShop", "UIWidget");
        ComponentRegistry::Register<UIBattlePassShopItemWidget>("UIBattlePassShopItemWidget", "UIWidget");
        ComponentRegistry::Register<UIKxBattlepassIcon>("UIKxBattlepassIcon", "UIWidget");
        ComponentRegistry::Register<UIBattlePassGoodsConfirm>("UIBattlePassGoodsConfirm", "UIBase");
        ComponentRegistry::Register<UIBattlePassReward>("UIBattlePassReward", "UIBase");
        ComponentRegistry::Register<UIBattlePassPassCheckWidget>("UIBattlePassPassCheckWidget", "UIWidget");
        ComponentRegistry::Register<UIBattlePassMainShopWidget>("UIBattlePassMainShopWidget", "UIWidget");
        ComponentRegistry::Register<UIBattlepassTaskWidget>("UIBattlepassTaskWidget", "UIWidget");
        ComponentRegistry::Register<UIBattlepassTaskTypeWidget>("UIBattlepassTaskTypeWidget", "UIWidget");
        ComponentRegistry::Register<UIBattlepassTaskTabWidget>("UIBattlepassTaskTabWidget", "UIWidget");
        return true;
    }();
    (void)registered;
}

namespace {
struct BattlepassPanelsSeam {
    ui::UIManager* panels = nullptr;
};
BattlepassPanelsSeam& BattlepassPanelsState() {
    // The state belongs to the platform context and not to a plain static, so the installed
    // manager is the one set in the same context.
    return platform::ContextSlot<BattlepassPanelsSeam>();
}
} // namespace

ui::UIManager* BattlepassPanels::Panels() {
    return BattlepassPanelsState().panels;
}

void BattlepassPanels::SetPanels(ui::UIManager* panels) {
    BattlepassPanelsState().panels = panels;
}

// Looked up on each call and not cached, so a change of player or season is picked up; callers
// should not keep the pointer.
Battlepass* BattlepassPanels::Pass() {
    player::PlayerData* player = ui::UIServices::Player();
    return player != nullptr ? Battlepass::Of(*player) : nullptr;
}

bool BattlepassPanels::OwnsPaidTrack() {
    const Battlepass* pass = Pass();
    // No player or no pass counts as not owning the paid track.
    return pass != nullptr && pass->OwnsPaidTrack();
}

// A reference may be listed as a component or as a bare game object. The component is tried first
// and its owner returned; otherwise the object itself, or null when the name fits neither, so
// callers need not know which kind the prefab uses.
platform::GameObject* BattlepassPanels::Object(ui::UIWidget& widget, std::string_view name) {
    if (auto* component = widget.GetUIRef<platform::Component>(name)) {
        return component->GetGameObject();
    }
    return widget.GetUIRef<platform::GameObject>(name);
}

void BattlepassPanels::ShakeLock(ui::UIWidget& widget, std::string_view name) {
    platform::GameObject* lock = Object(widget, name);
    auto* rect = platform::ui::RectTransform::Of(lock);
    if (rect == nullptr) {
        return;
    }
    constexpr float kShakeSeconds = 0.5f;
    constexpr float kShakeWidth = 12.0f;
    constexpr int kVibrato = 20;
    // Ending the old shake with completion matters on quick taps: a new shake started from a
    // shifted position would take that as its rest and leave the lock out of place.
    platform::ui::Tweens::Kill(rect, true); // back where it rests
    // The zero height keeps the movement horizontal. The link ties the tween to the lock object,
    // so it does not go on moving a rect whose object is gone.
    platform::ui::Tweens::DOShakeAnchorPos(rect, kShakeSeconds, {kShakeWidth, 0.0f}, kVibrato).SetLink(lock);
}

void BattlepassPanels::RunLevelSuccessQuit(std::string_view trigger) {
    ui::level::ILevelScreen& level = ui::level::LevelPanelServices::LevelScreen();
    // With no level loaded there is no success action to resume, so closing a panel elsewhere has
    // no effect here.
    if (level.IsLoaded()) {
        level.ExecuteSuccessQuitCommand(trigger);
    }
}

void BattlepassPanels::SetText(ui::UIWidget& widget, std::string_view name, std::string text) {
    // A missing label is skipped silently, so panels can set texts that some prefab variants leave
    // out.
    if (auto* label = widget.GetUIRef<platform::ui::Text>(name)) {
        label->SetText(std::move(text));
    }
}

void BattlepassPanels::SetShown(ui::UIWidget& widget, std::string_view name, bool shown) {
    // Hands on whatever Object found, including null for an unknown name.
    ui::SetActive(Object(widget, name), shown);
}

void BattlepassPanels::LoadItemIcon(ui::UIWidget& widget, std::string_view name, int32_t itemId) {
    if (auto* loader = widget.GetUIRef<ui::SpriteLoader>(name)) {
        loader->Load(itemId);
    }
}

} // namespace orvel::shop::battlepass
