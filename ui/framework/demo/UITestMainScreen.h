#pragma once
// The widgets demo as the main screen the shared UI talks to: its three currency counters (diamonds, stars,
// lives) are the top bar that rewards fly to, count up and are shown or hidden through, both for the fly
// components (IMainScreen) and for the reward pop-up (IRewardTopBar).
//
//   m_MainScreen.Install(*panelObject);   // when the demo opens: finds its UITestCurrencyWidget counters
//   ...
//   m_MainScreen.Uninstall();             // when it closes; what was installed before comes back
//
// "Only main" means the demo is the panel manager's last active panel. Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/reward/RewardServices.h"
#include "ui/framework/seams/UIServices.h"

#include <functional>
#include <vector>

namespace orvel::ui {

class UITestCurrencyWidget;

class UITestMainScreen final : public IMainScreen, public IRewardTopBar {
public:
    // `isOnlyMain`: whether no other panel is over the demo.
    explicit UITestMainScreen(std::function<bool()> isOnlyMain) : m_isOnlyMain(std::move(isOnlyMain)) {}
    ~UITestMainScreen() override;

    void Install(platform::GameObject& panel);
    void Uninstall();
    bool IsInstalled() const { return m_installed; }
    // The counter of a flag; null for none.
    UITestCurrencyWidget* Counter(EUIMainIcon icon) const;
    size_t FlyingIcons() const { return m_flying.size(); }

    // IMainScreen
    bool IsPresent() const override { return m_installed; }
    bool IsOnlyMain() const override { return m_installed && m_isOnlyMain && m_isOnlyMain(); }
    void EnableIcon(EUIMainIcon icon, bool enable) override;
    platform::GameObject* GetIconTransfrom(EUIMainIcon icon) override;
    void AddFlyIcon(platform::Component* flyer) override;
    void RemoveFlyIcon(platform::Component* flyer) override;
    void PlayAnimateText(EUIMainIcon icons) override;

    // IRewardTopBar
    void EnableIcon(uint32_t icon, bool on) override { EnableIcon(static_cast<EUIMainIcon>(icon), on); }
    platform::ui::Transform* GetIconTransform(uint32_t icon) override;
    void PlayAnimateText(uint32_t icon) override { PlayAnimateText(static_cast<EUIMainIcon>(icon)); }
    // Logs "[UI] widgets demo: the top bar pauses while rewards collect" (and "... goes on") for the tests.
    void SetMainEnabled(bool enabled) override;

private:
    std::function<bool()> m_isOnlyMain;
    std::vector<platform::ObjectRef<UITestCurrencyWidget>> m_counters;
    std::vector<platform::Component*> m_flying;
    RewardServices m_previousRewards;
    bool m_installed = false;
};

} // namespace orvel::ui
