/*
 * Loads two prefabs under the canvas and polls the first from an end-of-frame hook. When that load
 * finishes, the hook removes itself, binds the button and label, and logs the button's position
 * for the window test. Clicks then arrive through the listener. The art prefab is only
 * instantiated and released; its result is not checked.
 */
#include "app/StartupTestPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"

#include <cmath>
#include <string>

namespace orvel::app {

namespace log = platform::log;

StartupTestPanel::StartupTestPanel(platform::Engine& engine, platform::assets::AssetCatalog& catalog,
                                   platform::GameObject& canvas)
    : m_engine(engine), m_catalog(catalog), m_handle(catalog.InstantiateAsync(kPrefabAddress, &canvas)),
      m_artHandle(catalog.InstantiateAsync(kArtPrefabAddress, &canvas)) {
    // The callback captures this, so the destructor must remove a hook that is still registered.
    m_hook = engine.AddFrameHook(platform::FramePhase::EndOfFrame, [this] { AfterFrame(); });
}

StartupTestPanel::~StartupTestPanel() {
    if (m_hook != 0) {
        m_engine.RemoveFrameHook(m_hook);
    }
    // The button is reached through an ObjectRef and may be null here, for instance when the load
    // failed or the panel was destroyed before it finished.
    if (platform::ui::Button* button = m_button.Get(); button != nullptr && m_listener != 0) {
        button->OnClick().RemoveListener(m_listener);
    }
    // Both handles are released whether or not the button was ever bound.
    for (const auto* handle : {&m_handle, &m_artHandle}) {
        if (handle->IsValid() && !handle->IsReleased()) {
            m_catalog.Release(*handle);
        }
    }
}

void StartupTestPanel::AfterFrame() {
    if (!m_handle.IsDone()) {
        return;
    }
    // Done either way: this hook has nothing more to do.
    m_engine.RemoveFrameHook(m_hook);
    // Zero tells the destructor that there is no hook left to remove.
    m_hook = 0;
    platform::GameObject* root = m_handle.Result().Get();
    // A load that succeeded can still have no object, so both are checked before root is used.
    if (m_handle.Status() != platform::assets::AsyncStatus::Succeeded || root == nullptr) {
        log::Error("[UI] test panel {} did not load: {}", kPrefabAddress,
                   m_handle.Error().empty() ? std::string("no object") : m_handle.Error());
        return;
    }
    platform::GameObject* buttonObject = root->Find(kButtonPath);
    platform::ui::Button* button =
        buttonObject != nullptr ? buttonObject->GetComponent<platform::ui::Button>() : nullptr;
    if (button == nullptr) {
        log::Error("[UI] test panel {} has no button at {}", kPrefabAddress, kButtonPath);
        return;
    }
    m_button = button;
    // The label is optional: without it clicks are still counted and logged.
    if (platform::GameObject* label = root->Find(kLabelPath)) {
        m_label = label->GetComponent<platform::ui::Text>();
    }
    // Registered after the early returns, so a nonzero m_listener goes with a bound button.
    m_listener = button->OnClick().AddListener([this] { OnClick(); });
    m_shown = true;

    // Screen points are bottom-up; the window and a click injector count rows from the top.
    const auto centre = platform::ui::TestInput::ScreenCenterOf(*buttonObject);
    const platform::ui::UISystem* ui = platform::ui::UISystem::Current();
    if (centre && ui != nullptr) {
        log::Info("[UI] test panel shown, button at {} {}", std::lround(centre->x),
                  std::lround(ui->GetScreenSize().y - centre->y));
    } else {
        log::Info("[UI] test panel shown, button off screen");
    }
}

void StartupTestPanel::OnClick() {
    ++m_clicks;
    if (platform::ui::Text* label = m_label.Get()) {
        label->SetText(fmt::format("Clicked {}", m_clicks));
    }
    log::Info("[UI] test panel button clicked ({})", m_clicks);
}

} // namespace orvel::app
