/*
 * Decides which main screen icons are visible from the panels that are open, and passes the result
 * to the animator, the screen's position and its raycaster. Panel open and close events and
 * changes to the fly icon list only mark the screen dirty; LateUpdate then does the work once
 * through UpdateState. TaskOpenIcon and EnableIcon skip that path and act at once, so a later
 * UpdateState can override what they set. Awake installs the screen in the shared UI and reward
 * services, and OnDestroy withdraws it if it is still the installed one.
 */
#include "meta/main_screen/main/UIMainBase.h"

#include "meta/main_screen/main/MainIcons.h"
#include "meta/story/seams/MainScreenServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "ui/framework/AnimatorHash.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/anim/UIFlyAnimation.h"

#include <algorithm>

namespace orvel::meta::main_screen {

using platform::ui::Animator;
using platform::ui::GraphicRaycaster;
using platform::ui::RectTransform;

platform::ui::UIEvent<bool>& UIMainBase::OnStateUpdate() {
    // One event is shared by all instances and created on first use, so listeners can subscribe
    // before a screen exists and stay subscribed after it is gone.
    static platform::ui::UIEvent<bool> event;
    return event;
}

void UIMainBase::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMainBase>("UIMainBase", "UIBase")
        .Field("Config", &UIMainBase::Config)
        .Field("clickTips", &UIMainBase::clickTips);
}

void UIMainBase::Awake() {
    UIBase::Awake();
    SubscribePanels(story::MainScreenServices::Current().panels);
    // Has to be found before the first MoveTo, which does nothing while this reference is empty.
    m_RectTransform = GetComponent<RectTransform>();
    MoveTo(kParkedPosition, kParkedPosition);
    m_PreviousMainScreen = &ui::UIServices::MainScreen();
    ui::UIServices::SetMainScreen(this);
    m_PreviousRewards = ui::RewardServices::Current();
    // The current services are copied and only topBar is changed, so the other entries stay as
    // they were installed.
    ui::RewardServices rewards = m_PreviousRewards;
    rewards.topBar = this;
    ui::RewardServices::Install(std::move(rewards));
}

void UIMainBase::OnDestroy() {
    UnsubscribePanels();
    // Withdraws only what still points at this screen; if another screen has been installed since,
    // its registration is left alone.
    if (&ui::UIServices::MainScreen() == this) {
        ui::UIServices::SetMainScreen(nullptr);
    }
    if (ui::RewardServices::Current().topBar == this) {
        ui::RewardServices rewards = ui::RewardServices::Current();
        // The earlier top bar is put back, unless it was this screen as well, in which case null
        // avoids leaving a pointer to a destroyed object.
        rewards.topBar = m_PreviousRewards.topBar == this ? nullptr : m_PreviousRewards.topBar;
        ui::RewardServices::Install(std::move(rewards));
    }
    UIBase::OnDestroy();
}

void UIMainBase::SubscribePanels(ui::UIManager* panels) {
    m_Panels = panels;
    if (m_Panels == nullptr) {
        return;
    }
    // The listeners outlive the screen when its manager is not the installed one (never unsubscribed then).
    const platform::ObjectRef<UIMainBase> self(this);
    // The panel name is ignored because UpdateState reads the whole open order again. Several
    // panels opening in one frame therefore cost a single update.
    const auto markDirty = [self](const std::string&) {
        if (UIMainBase* main = self.Get()) {
            main->m_Dirty = true;
        }
    };
    m_OpenListener = m_Panels->OnOpenUI().Subscribe(markDirty);
    m_CloseListener = m_Panels->OnCloseUI().Subscribe(markDirty);
}

void UIMainBase::UnsubscribePanels() {
    m_OpenListener.Reset();
    m_CloseListener.Reset();
    // A null manager lets Init subscribe again and makes GetLastOpenUIName fall back to the main
    // screen's own name.
    m_Panels = nullptr;
}

void UIMainBase::Init(CloseEnd onCloseEnd, std::string uiName, platform::assets::InstantiateHandle handle,
                      std::any param, std::any state) {
    UIBase::Init(std::move(onCloseEnd), std::move(uiName), std::move(handle), std::move(param), std::move(state));
    // Covers the case where Awake found no installed manager: the one that opened this screen is
    // used instead. An existing subscription is kept.
    if (m_Panels == nullptr && Manager() != nullptr) {
        SubscribePanels(Manager());
    }
    if (!m_Shown) {
        MoveTo(kParkedPosition, kParkedPosition);
    }
}

void UIMainBase::EnterState(EUIState state) {
    // No open or close animation, and the animator and touches stay as the icon state left them; the state
    // itself is kept so that the panel manager can close and release the screen.
    Animator* animator = MainAnimator();
    // Both flags are read before the base call, which may change them, and are written back
    // afterwards.
    const bool animatorOn = animator != nullptr && animator->IsEnabled();
    GraphicRaycaster* raycaster = Raycaster();
    const bool raycasterOn = raycaster != nullptr && raycaster->IsEnabled();
    if (state == EUIState::Opening) {
        state = EUIState::Opened;
    } else if (state == EUIState::Closing) {
        state = EUIState::Closed;
    }
    UIBase::EnterState(state);
    // Once closed, the component pointers fetched above are not touched again.
    if (state == EUIState::Closed) {
        return;
    }
    if (animator != nullptr) {
        animator->SetEnabled(animatorOn);
    }
    if (raycaster != nullptr) {
        raycaster->SetEnabled(raycasterOn);
    }
}

void UIMainBase::LateUpdate() {
    if (!m_Dirty) {
        return;
    }
    UpdateState(false);
    m_Dirty = false;
}

// Acts only on a change. Listeners run before _isOnlyMain is stored, so one that reads the field
// still sees the old value. The scene music is posted only on the change to true.
void UIMainBase::SetIsOnlyMain(bool value) {
    if (value == _isOnlyMain) {
        return;
    }
    OnStateUpdate().Invoke(value);
    if (value) {
        story::MainScreenServices::PostSound(kSceneMusic);
    }
    _isOnlyMain = value;
}

// Loads on first use and caches the result. A failed load is cached as a default config too, so it
// is not tried again for this instance.
const UIMainConfig& UIMainBase::MainConfig() const {
    if (!m_Config) {
        if (Config.empty()) {
            m_Config.emplace();
        } else {
            // The catalog the screen was opened from, else the shared one.
            platform::assets::AssetCatalog* catalog = Manager() != nullptr && Manager()->Catalog() != nullptr
                                                          ? Manager()->Catalog()
                                                          : ui::UIServices::Catalog();
            m_Config = UIMainConfig::Load(catalog, Config).value_or(UIMainConfig{});
        }
    }
    return *m_Config;
}

// The first entry with a matching name wins; a panel that is not listed yields None.
EUIMainIcon UIMainBase::GetIcons(std::string_view uiName) const {
    for (const UIMainConfig::UIConfig& entry : MainConfig().Configs) {
        if (entry.Name == uiName) {
            return entry.Icons;
        }
    }
    return EUIMainIcon::None;
}

std::string UIMainBase::MainName() const {
    return UIName().empty() ? std::string("UI_KxMain") : UIName();
}

// Walks from the most recently opened panel backwards and skips those whose icon value is negative
// when read as a signed number. With A (4) opened before B (-1), B is passed over and A decides
// the icons.
std::string UIMainBase::GetLastOpenUIName() const {
    if (m_Panels != nullptr) {
        const std::vector<std::string>& orders = m_Panels->OpenOrders();
        for (auto it = orders.rbegin(); it != orders.rend(); ++it) {
            if (static_cast<int32_t>(GetIcons(*it)) >= 0) {
                return *it;
            }
        }
    }
    return MainName();
}

void UIMainBase::UpdateState(bool task) {
    const std::string top = GetLastOpenUIName();
    const bool isMain = top == MainName();
    EUIMainIcon icons = GetIcons(top);
    if (isMain) {
        icons = icons | FeatureIcons();
    }
    // Destroyed fly icons are dropped first. A live component that is not a UIFlyAnimation stays
    // in the list but adds no icons.
    std::erase_if(m_FlyIcons, [](const auto& ref) { return ref.Get() == nullptr; });
    for (const auto& ref : m_FlyIcons) {
        if (const auto* fly = dynamic_cast<const ui::UIFlyAnimation*>(ref.Get())) {
            icons = icons | fly->m_MainIcon;
        }
    }
    ShowOrPark(icons);
    SetIsOnlyMain(isMain);
    SetAnimatorBools(icons, isMain, task);
    if (GraphicRaycaster* raycaster = Raycaster()) {
        // The screen takes touches only while it is the top panel, even if some of its icons stay
        // visible under another one.
        raycaster->SetEnabled(isMain);
    }
}

// Parking happens only before the first icon is shown. After that, None leaves the position alone
// and the icons are hidden through the animator bools.
void UIMainBase::ShowOrPark(EUIMainIcon icons) {
    if (icons != EUIMainIcon::None) {
        m_Shown = true;
        MoveTo(0.0f, 0.0f);
    } else if (!m_Shown) {
        // The panel manager stretches a panel over its parent after opening it, which undoes the park of
        // Init: it is parked again until the screen has shown an icon.
        MoveTo(kParkedPosition, kParkedPosition);
    }
}

// Shows the given icon without consulting the open panels, and reports the screen as not being on
// top.
void UIMainBase::TaskOpenIcon(EUIMainIcon icon, bool task) {
    ShowOrPark(icon);
    SetIsOnlyMain(false);
    SetAnimatorBools(icon, false, task);
}

void UIMainBase::SetAnimatorBools(EUIMainIcon icons, bool isMain, bool task) {
    Animator* animator = MainAnimator();
    if (animator == nullptr) {
        return;
    }
    for (EUIMainIcon value : MainIcons::Values()) {
        const std::optional<int> parameter = MainIcons::Parameter(value);
        if (!parameter) {
            continue;
        }
        // Reached whether or not Task is among the icons, so a full refresh also undoes the
        // feature layer weight that EnableIcon may have set.
        if (value == EUIMainIcon::Task) {
            SetLayerWeights(1.0f, 0.0f);
        }
        // During a task the Play bool keeps its current value instead of being overwritten.
        if (task && value == EUIMainIcon::Play) {
            continue;
        }
        animator->SetBool(*parameter, MainIcons::Contains(icons, value));
    }
    animator->SetBool(ui::AnimatorHash::Open(), isMain);
}

// Changes one icon and leaves the others alone. Any call other than enabling Play also hides
// clickTips: EnableIcon(Star, false), for example, hides the tips but leaves the layer weights as
// they are.
void UIMainBase::EnableIcon(EUIMainIcon icons, bool enable) {
    if (platform::GameObject* tips = clickTips.Get()) {
        tips->SetActive(enable && icons == EUIMainIcon::Play);
    }
    if (icons == EUIMainIcon::Task) {
        SetLayerWeights(1.0f, 0.0f);
    } else if (icons == EUIMainIcon::Glamroom || icons == EUIMainIcon::Pegeant) {
        SetLayerWeights(0.0f, 1.0f);
    }
    const std::optional<int> parameter = MainIcons::Parameter(icons);
    Animator* animator = MainAnimator();
    // The bool is written only when it differs from the animator's current value.
    if (parameter && animator != nullptr && animator->GetBool(*parameter) != enable) {
        animator->SetBool(*parameter, enable);
    }
}

void UIMainBase::SetLayerWeights(float taskLayer, float featureLayer) {
    if (Animator* animator = MainAnimator()) {
        animator->SetLayerWeight(kFeatureLayer, featureLayer);
        animator->SetLayerWeight(kTaskLayer, taskLayer);
    }
}

void UIMainBase::AddFlyIcon(platform::Component* flyIcon) {
    if (flyIcon == nullptr) {
        return;
    }
    const platform::ObjectRef<platform::Component> ref(flyIcon);
    // Adding the same component twice keeps one entry and does not mark the screen dirty again.
    if (std::find(m_FlyIcons.begin(), m_FlyIcons.end(), ref) == m_FlyIcons.end()) {
        m_FlyIcons.push_back(ref);
        m_Dirty = true;
    }
}

void UIMainBase::RemoveFlyIcon(platform::Component* flyIcon) {
    const platform::ObjectRef<platform::Component> ref(flyIcon);
    // Removing a component that was never added changes nothing and triggers no update.
    if (std::erase(m_FlyIcons, ref) > 0) {
        m_Dirty = true;
    }
}

platform::ui::Transform* UIMainBase::GetIconTransform(uint32_t icon) {
    return platform::ui::Transform::Of(GetIconTransfrom(static_cast<EUIMainIcon>(icon)));
}

void UIMainBase::MoveTo(float x, float y) {
    if (RectTransform* rect = m_RectTransform.Get()) {
        rect->SetAnchoredPosition({x, y});
    }
}

Animator* UIMainBase::MainAnimator() const {
    return GetComponent<Animator>();
}

GraphicRaycaster* UIMainBase::Raycaster() const {
    return GetComponent<GraphicRaycaster>();
}

} // namespace orvel::meta::main_screen
