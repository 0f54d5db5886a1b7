#pragma once
// Base of the main screen: which HUD icons show, by the topmost counted panel ("UI/UIMainConfig") and the
// icons rewards are flying to, driven as one animator boolean per icon plus "open" (the main screen is the
// only panel showing). It is the shared UI's main screen (UIServices::MainScreen) and the reward pop-up's
// top bar while it lives.
//
//   class UIKxMain : public UIMainBase { ... };                  // the concrete screen
//   UIMainBase::OnStateUpdate().AddListener([](bool onlyMain) { ... });
//   main->EnableIcon(EUIMainIcon::Play, true);                   // one icon, outside the panel rule
//   main->TaskOpenIcon(EUIMainIcon::Star, true);                 // a story task's scene over the screen
//
// The icon state is recomputed once, late in a frame in which a panel opened or closed or a fly effect
// started or ended. Until the first non-empty icon set (or TaskOpenIcon) the panel waits off screen at
// (10000, 10000). The main screen's panel state never plays an open or close animation: its animator stays
// as it was and only the booleans drive it; its touches follow "only main". Main thread only.

#include "meta/main_screen/main/UIMainConfig.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/ui/input/UIEvent.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/counters/EUIMainIcon.h"
#include "ui/framework/reward/RewardServices.h"
#include "ui/framework/seams/UIServices.h"

#include <optional>
#include <string>
#include <vector>

namespace orvel::platform::ui {
class Animator;
class GraphicRaycaster;
class RectTransform;
class Transform;
} // namespace orvel::platform::ui
namespace orvel::ui {
class UIDirtyNumberAnimation;
class UIManager;
} // namespace orvel::ui

namespace orvel::meta::main_screen {

using ui::EUIMainIcon;

class UIMainBase : public ui::UIBase, public ui::IMainScreen, public ui::IRewardTopBar {
public:
    // Where the panel waits until it has shown an icon.
    static constexpr float kParkedPosition = 10000.0f;
    static constexpr int kTaskLayer = 5;
    static constexpr int kFeatureLayer = 16;
    static constexpr std::string_view kSceneMusic = "BGM_Scene";

    // The main screen became (true) or stopped being the only panel showing.
    static platform::ui::UIEvent<bool>& OnStateUpdate();

    // The asset address of the icon sets (a prefab field); empty: no panel shows icons.
    std::string Config{UIMainConfig::kAddress};
    // The tap hint next to the Play button; optional.
    platform::ObjectRef<platform::GameObject> clickTips;

    bool GetIsOnlyMain() const { return _isOnlyMain; }
    // A different value raises OnStateUpdate, posts "BGM_Scene" when it becomes true, then is stored.
    void SetIsOnlyMain(bool value);

    EUIMainIcon GetIcons(std::string_view uiName) const;
    // The newest open panel not marked Ignore; the main screen's own name when there is none.
    std::string GetLastOpenUIName() const;
    void UpdateState(bool task);
    void TaskOpenIcon(EUIMainIcon icon, bool task);
    // The configuration in use (loaded on first use); tests may set it.
    const UIMainConfig& MainConfig() const;
    void SetMainConfig(UIMainConfig config) { m_Config = std::move(config); }
    bool IsDirty() const { return m_Dirty; }
    void SetDirty() { m_Dirty = true; }
    const std::vector<platform::ObjectRef<platform::Component>>& FlyIcons() const { return m_FlyIcons; }
    // The panel's own name ("UI_KxMain" unless opened under another).
    std::string MainName() const;

    // ui::IMainScreen
    bool IsPresent() const override { return true; }
    bool IsOnlyMain() const override { return _isOnlyMain; }
    void EnableIcon(EUIMainIcon icons, bool enable) override;
    void AddFlyIcon(platform::Component* flyIcon) override;
    void RemoveFlyIcon(platform::Component* flyIcon) override;
    // The HUD spot of one icon kind; the concrete screen answers (the base has none).
    platform::GameObject* GetIconTransfrom(EUIMainIcon icon) override { return nullptr; }
    void PlayAnimateText(EUIMainIcon icons) override {}

    // Where make-up tools go on this screen; the concrete screen answers.
    virtual platform::ui::Transform* GetMakeUpToolRootTransform() { return nullptr; }
    // Icons the main screen shows on top of its configured ones while it is the top screen (entries of
    // features that are installed).
    virtual EUIMainIcon FeatureIcons() const { return EUIMainIcon::None; }
    // The number animation of an icon; the concrete screen answers.
    virtual ui::UIDirtyNumberAnimation* GetNumberAnimation(EUIMainIcon icon) { return nullptr; }

    // ui::IRewardTopBar: the reward pop-up's flyers land on the HUD.
    void EnableIcon(uint32_t icon, bool on) override { EnableIcon(static_cast<EUIMainIcon>(icon), on); }
    platform::ui::Transform* GetIconTransform(uint32_t icon) override;
    void PlayAnimateText(uint32_t icon) override { PlayAnimateText(static_cast<EUIMainIcon>(icon)); }
    void SetMainEnabled(bool enabled) override { SetEnabled(enabled); }

    void EnterState(EUIState state) override;
    // Parks the panel off screen again until it has shown an icon.
    void Init(CloseEnd onCloseEnd, std::string uiName, platform::assets::InstantiateHandle handle, std::any param,
              std::any state) override;

    // Registers "UIMainBase" (base "UIBase") with its prefab fields.
    static void RegisterType();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    platform::ui::Animator* MainAnimator() const;
    platform::ui::GraphicRaycaster* Raycaster() const;

private:
    void SetAnimatorBools(EUIMainIcon icons, bool isMain, bool task);
    void SetLayerWeights(float taskLayer, float featureLayer);
    void MoveTo(float x, float y);
    // To (0, 0) for a non-empty icon set; back off screen while it has never shown one.
    void ShowOrPark(EUIMainIcon icons);
    void SubscribePanels(ui::UIManager* panels);
    void UnsubscribePanels();

    std::vector<platform::ObjectRef<platform::Component>> m_FlyIcons;
    bool _isOnlyMain = false;
    bool m_Dirty = true;
    bool m_Shown = false;
    platform::ObjectRef<platform::ui::RectTransform> m_RectTransform;
    mutable std::optional<UIMainConfig> m_Config;
    ui::UIManager* m_Panels = nullptr;
    platform::Subscription m_OpenListener;
    platform::Subscription m_CloseListener;
    ui::IMainScreen* m_PreviousMainScreen = nullptr;
    ui::RewardServices m_PreviousRewards;
};

} // namespace orvel::meta::main_screen
