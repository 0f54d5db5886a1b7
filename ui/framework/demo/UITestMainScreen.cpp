/*
 * Puts the demo's counters in the place of the main screen and the reward top bar. Install
 * collects the counters and registers this object with both services; calls from either then find
 * a counter by its icon flag and act on it. Uninstall withdraws the registrations, and the
 * destructor runs it too, so the services don't keep a pointer to a dead object.
 */
#include "ui/framework/demo/UITestMainScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/Transform.h"
#include "ui/framework/demo/UITestCurrencyWidget.h"

#include <algorithm>

namespace orvel::ui {

UITestMainScreen::~UITestMainScreen() {
    Uninstall();
}

void UITestMainScreen::Install(platform::GameObject& panel) {
    m_counters.clear();
    for (UITestCurrencyWidget* counter : panel.GetComponentsInChildren<UITestCurrencyWidget>(true)) {
        m_counters.emplace_back(counter);
    }
    // A repeated Install must not save again: the current services would then hold this object as
    // top bar, and Uninstall would put it back.
    if (!m_installed) {
        m_previousRewards = RewardServices::Current();
    }
    // Working on a copy replaces the top bar alone and keeps the other reward services as they
    // were.
    RewardServices rewards = m_previousRewards;
    rewards.topBar = this;
    RewardServices::Install(std::move(rewards));
    UIServices::SetMainScreen(this);
    m_installed = true;
}

void UITestMainScreen::Uninstall() {
    if (!m_installed) {
        return;
    }
    m_installed = false;
    // Each registration is undone only if it is still this object's, so a screen or top bar
    // installed later stays in place.
    if (&UIServices::MainScreen() == this) {
        UIServices::SetMainScreen(nullptr);
    }
    if (RewardServices::Current().topBar == this) {
        RewardServices::Install(m_previousRewards);
    }
    m_flying.clear();
}

UITestCurrencyWidget* UITestMainScreen::Counter(EUIMainIcon icon) const {
    for (const auto& ref : m_counters) {
        if (UITestCurrencyWidget* counter = ref.Get(); counter != nullptr && counter->Icon == icon) {
            return counter;
        }
    }
    return nullptr;
}

void UITestMainScreen::EnableIcon(EUIMainIcon icon, bool enable) {
    if (UITestCurrencyWidget* counter = Counter(icon)) {
        counter->GetGameObject()->SetActive(enable);
    }
}

platform::GameObject* UITestMainScreen::GetIconTransfrom(EUIMainIcon icon) {
    UITestCurrencyWidget* counter = Counter(icon);
    if (counter == nullptr) {
        return nullptr;
    }
    // Flyers land on the counter's picture.
    platform::GameObject* picture = counter->GetGameObject()->Find("Icon");
    return picture != nullptr ? picture : counter->GetGameObject();
}

platform::ui::Transform* UITestMainScreen::GetIconTransform(uint32_t icon) {
    return platform::ui::Transform::Of(GetIconTransfrom(static_cast<EUIMainIcon>(icon)));
}

void UITestMainScreen::SetMainEnabled(bool enabled) {
    platform::log::Info("[UI] widgets demo: the top bar {}", enabled ? "goes on" : "pauses while rewards collect");
}

void UITestMainScreen::AddFlyIcon(platform::Component* flyer) {
    // A flyer added twice is held once, so a single RemoveFlyIcon is enough and FlyingIcons
    // doesn't overcount.
    if (std::find(m_flying.begin(), m_flying.end(), flyer) == m_flying.end()) {
        m_flying.push_back(flyer);
    }
}

void UITestMainScreen::RemoveFlyIcon(platform::Component* flyer) {
    std::erase(m_flying, flyer);
}

void UITestMainScreen::PlayAnimateText(EUIMainIcon icons) {
    for (const auto& ref : m_counters) {
        // `icons` may combine flags: 17 is Diamond (1) and Star (16), so both play and Life (2)
        // doesn't. A counter whose icon is None never matches.
        if (UITestCurrencyWidget* counter = ref.Get(); counter != nullptr && HasFlag(icons, counter->Icon)) {
            counter->PlayNumberAnimation();
        }
    }
}

} // namespace orvel::ui
