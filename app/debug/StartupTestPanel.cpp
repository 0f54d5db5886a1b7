/*
 * Loads three prefabs under one canvas and wires their buttons from two end-of-frame hooks. The
 * first hook waits for the test prefab, binds its button and removes itself. The second runs for
 * the object's whole life: it binds the demo once the prefab and a panel manager are both there,
 * and logs panels as they become fully open. The demo buttons only ask the manager to act; the
 * report finds the resulting panels by reading the manager's lists.
 */
#include "app/debug/StartupTestPanel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/blur/BlurImage.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/prompts/UIKxMakeSurePanel.h"
#include "ui/framework/prompts/UIOfflinePanel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace orvel::app {

namespace log = platform::log;

// All three loads start in the initializer list, before any hook exists. Both hooks capture this,
// so the object must stay at its address and the destructor must remove them.
StartupTestPanel::StartupTestPanel(platform::Engine& engine, platform::assets::AssetCatalog& catalog,
                                   platform::GameObject& canvas)
    : m_engine(engine), m_catalog(catalog), m_handle(catalog.InstantiateAsync(kPrefabAddress, &canvas)),
      m_artHandle(catalog.InstantiateAsync(kArtPrefabAddress, &canvas)),
      m_demoHandle(catalog.InstantiateAsync(kDemoPrefabAddress, &canvas)) {
    m_hook = engine.AddFrameHook(platform::FramePhase::EndOfFrame, [this] { AfterFrame(); });
    m_reportHook = engine.AddFrameHook(platform::FramePhase::EndOfFrame, [this] {
        BindDemo();
        ReportOpenedPanels();
    });
}

StartupTestPanel::~StartupTestPanel() {
    // Still nonzero only when the object goes before the test prefab has finished loading;
    // AfterFrame zeroes it otherwise.
    if (m_hook != 0) {
        m_engine.RemoveFrameHook(m_hook);
    }
    m_engine.RemoveFrameHook(m_reportHook);
    // The listener captures this, so it has to come off while the button still exists. The
    // reference is empty when the prefab failed to load or had no button.
    if (platform::ui::Button* button = m_button.Get(); button != nullptr && m_listener != 0) {
        button->OnClick().RemoveListener(m_listener);
    }
    // The art prefab is bound to nothing, so its handle is only held and given back here. The two
    // checks keep a handle from being released twice.
    for (const auto* handle : {&m_handle, &m_artHandle, &m_demoHandle}) {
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
    m_hook = 0;
    platform::GameObject* root = m_handle.Result().Get();
    // A load that reports success but has no object counts as a failure too, and is logged as "no
    // object" when the handle carries no error text.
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
    // The label is optional, unlike the button: without it clicks are still counted and logged,
    // but no text changes.
    if (platform::GameObject* label = root->Find(kLabelPath)) {
        m_label = label->GetComponent<platform::ui::Text>();
    }
    m_listener = button->OnClick().AddListener([this] { OnClick(); });
    // Set only after the button is bound, so IsShown() stays false after either failure above.
    m_shown = true;

    log::Info("[UI] test panel shown, button {}", platform::ui::WindowPosition(*buttonObject));
}

void StartupTestPanel::BindDemo() {
    // The manager and the prefab can become ready in either order, so this is tried every frame
    // until both are there.
    if (m_demoBound || m_manager == nullptr || !m_demoHandle.IsDone()) {
        return;
    }
    // Set before the checks below, so a broken demo prefab logs its error once and not on every
    // frame.
    m_demoBound = true;
    platform::GameObject* demo = m_demoHandle.Result().Get();
    platform::GameObject* confirm = demo != nullptr ? demo->Find("Confirm") : nullptr;
    platform::GameObject* offline = demo != nullptr ? demo->Find("Offline") : nullptr;
    auto* confirmButton = confirm != nullptr ? confirm->GetComponent<platform::ui::Button>() : nullptr;
    auto* offlineButton = offline != nullptr ? offline->GetComponent<platform::ui::Button>() : nullptr;
    if (confirmButton == nullptr || offlineButton == nullptr) {
        log::Error("[UI] panel demo {} did not load: {}", kDemoPrefabAddress, m_demoHandle.Error());
        return;
    }
    // The listeners capture this pointer's value and not the panel object. A later SetPanelManager
    // does not redirect them, and the manager must be alive whenever one of these buttons is
    // clicked.
    ui::UIManager* manager = m_manager;
    // The confirmation's right button pushes a second panel over it; closing that one brings the
    // confirmation back as it was.
    // Both over the blurred screen.
    const auto blur = [] {
        // Without a canvas data instance the panel still opens, just with no blur behind it.
        if (ui::UICanvasData* canvasData = ui::UICanvasData::Instance()) {
            canvasData->EnableUIBlur();
        }
    };
    confirmButton->OnClick().AddListener([manager, blur] {
        blur();
        manager->Push<ui::UIKxMakeSurePanel>(ui::UIKxMakeSurePanel::OpenParam{
            .title = "Panel demo",
            .content = "Next pushes a second panel over this one. Close it and this one comes back.",
            .leftButtonText = "Close",
            .rightButtonText = "Next",
            .sureAction = [manager] {
                manager->Push<ui::UIOfflinePanel>(ui::UIOfflinePanel::OpenParam{.showNetWork = true});
            }});
    });
    offlineButton->OnClick().AddListener([manager, blur] {
        blur();
        manager->Open<ui::UIOfflinePanel>(ui::UIOfflinePanel::OpenParam{.showNetWork = true});
    });
    // The notices: a toast, a server error of each level (codes of the sample error table) and the offline
    // prompt (the login-failed prompt while the device is online).
    const struct {
        // Serves as the child's name in the demo prefab and as the label in the log line, so a
        // rename must be made in both the prefab and this table.
        const char* name;
        std::function<void()> action;
    } notices[] = {
        {"Toast", [manager] { manager->ShowTip(std::string("Saved! This message goes by itself.")); }},
        {"ErrorToast", [manager] { manager->OnGameResponseError(kDemoToastError, "demo"); }},
        {"ErrorPanels", [manager] { manager->OnGameResponseError(kDemoCloseAllError, "demo"); }},
        {"ErrorRestart", [manager] { manager->OnGameResponseError(kDemoRestartError, "demo"); }},
        {"PromptOffline", [manager] { manager->PromptOffline(true, true); }},
    };
    std::string positions;
    for (const auto& notice : notices) {
        platform::GameObject* object = demo->Find(notice.name);
        auto* button = object != nullptr ? object->GetComponent<platform::ui::Button>() : nullptr;
        // One missing notice button is logged and skipped; the others are still bound.
        if (button == nullptr) {
            log::Error("[UI] panel demo {} has no button {}", kDemoPrefabAddress, notice.name);
            continue;
        }
        button->OnClick().AddListener(notice.action);
        // Each entry brings its own leading comma, so the text can follow the offline position
        // directly and adds nothing when no notice button was found.
        positions += fmt::format(", {} {}", notice.name, platform::ui::WindowPosition(*object));
    }
    log::Info("[UI] panel demo shown, confirm {}, offline {}{}", platform::ui::WindowPosition(*confirm),
              platform::ui::WindowPosition(*offline), positions);
}

void StartupTestPanel::ReportOpenedPanels() {
    if (m_manager == nullptr) {
        return;
    }
    // No panel left (open or on its way) over the blurred backdrop: it goes too.
    if (ui::UICanvasData* canvasData = ui::UICanvasData::Instance();
        canvasData && m_manager->ActiveUIs().empty() && m_manager->OpenOrders().empty()) {
        const ui::BlurImage* backdrop = canvasData->blurBackground.Get();
        // Testing that the backdrop is on keeps frames with neither panel nor backdrop from
        // logging or toggling anything.
        if (backdrop != nullptr && backdrop->GetGameObject()->IsActiveSelf()) {
            log::Info("[UI] panel demo: the blurred backdrop goes");
            canvasData->ToggleUIBlurBackground(false);
        }
    }
    // Forgetting panels that are gone or no longer Opened comes first, so a panel that leaves that
    // state and later reaches it again is logged again. It also keeps the list from growing with
    // dead references.
    std::erase_if(m_reported, [](const platform::ObjectRef<ui::UIBase>& panel) {
        return panel.Get() == nullptr || panel.Get()->GetUIState() != ui::UIBase::EUIState::Opened;
    });
    for (const auto& [name, ref] : m_manager->ActiveUIs()) {
        ui::UIBase* panel = ref.Get();
        // A panel still on its way to Opened is passed over without being recorded, so a later
        // frame picks it up; one already in the list is not logged twice.
        if (panel == nullptr || panel->GetUIState() != ui::UIBase::EUIState::Opened ||
            std::find(m_reported.begin(), m_reported.end(), ref) != m_reported.end()) {
            continue;
        }
        m_reported.push_back(ref);
        std::string line = fmt::format("[UI] panel opened: {}", name);
        // Only the confirmation contributes a title, and only when it was opened with a parameter.
        if (const auto* confirm = dynamic_cast<const ui::UIKxMakeSurePanel*>(panel); confirm && confirm->openParam()) {
            line += fmt::format(" '{}'", confirm->openParam()->title);
        }
        for (const platform::ui::Button* button :
             panel->GetGameObject()->GetComponentsInChildren<platform::ui::Button>()) {
            line += fmt::format(", {} {}", button->GetGameObject()->GetName(),
                                platform::ui::WindowPosition(*button->GetGameObject()));
        }
        log::Info("{}", line);
    }
}

void StartupTestPanel::OnClick() {
    ++m_clicks;
    // The count has already gone up, so the log line below stays right even when there is no
    // label.
    if (platform::ui::Text* label = m_label.Get()) {
        label->SetText(fmt::format("Clicked {}", m_clicks));
    }
    log::Info("[UI] test panel button clicked ({})", m_clicks);
}

} // namespace orvel::app
