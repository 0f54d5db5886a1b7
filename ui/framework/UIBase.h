#pragma once
// Base of every panel: its life in five states, its open and close animations, touch blocking while it is
// not fully open, its open and close sounds, its open parameter and its saved view state.
//
//   class UIKxConfirm : public UIBase {
//   public:
//       struct OpenParam { std::string text; std::function<void()> onOk; };
//       static constexpr std::string_view kClassName = "UIKxConfirm";   // its row in the panel name table
//   protected:
//       void OnOpen() override {
//           UIBase::OnOpen();
//           if (const auto* param = std::any_cast<OpenParam>(&Param())) Fill(*param);
//       }
//   };
//
// The panel manager drives it: Init (state None, no hooks), then OnOpen; Close() asks the manager that
// opened the panel to close it by name. With an open animation the panel passes through Opening until the
// animation's UIStateMachineBehaviour reports its end, else it is Opened at once; closing likewise through
// Closing to Closed. The prefab's animator trigger names are "open" and "close". Reaching Closed runs the
// manager's close-end callback, which releases the instance: OnCloseCompleted is the panel's last hook.
// Sounds go through SoundSystem on the panel's object; an empty sound name posts nothing. Main thread only.

#include "platform/assets/AssetCatalog.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/UIEvent.h"
#include "ui/framework/IUIStateMachineOwenr.h"
#include "ui/framework/UIWidget.h"

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Animator;
class Canvas;
class GraphicRaycaster;
} // namespace orvel::platform::ui

namespace orvel::ui {

class UIManager;

class UIBase : public UIWidget, public IUIStateMachineOwenr {
public:
    enum class EUIState : uint8_t { None = 0, Opening = 1, Opened = 2, Closing = 3, Closed = 4 };
    using CloseEnd = std::function<void(UIBase&)>;

    static constexpr std::string_view default_open_sfx = "SE_UI_Panel_Open";
    static constexpr std::string_view default_close_sfx = "SE_UI_Panel_Close";
    static constexpr std::string_view kScreenAdaptiveAsset = "UI/UIScreenAdaptiveWidget";
    // 2532:1170, the widest screen the panels were laid out for.
    static constexpr float kAdaptiveAspect = 2.1641026f;

    // --- set by the manager ---
    // Each time the panel is opened, before OnOpen. Sets the state to None without running any state entry.
    virtual void Init(CloseEnd onCloseEnd, std::string uiName, platform::assets::InstantiateHandle handle,
                      std::any param, std::any state);
    void SetUiParam(std::any param, std::any state);
    // The manager that opened the panel, which Close() asks; null for a panel that is part of another screen.
    void SetManager(UIManager* manager) { m_Manager = manager; }

    // --- what the panel is ---
    EUIState GetUIState() const { return m_UIState; }
    // The asset name it was opened under; empty for a panel never opened by name.
    const std::string& UIName() const { return m_UIName; }
    const platform::assets::InstantiateHandle& Handle() const { return m_Handle; }
    const std::any& Param() const { return m_Param; }
    // A snapshot of what the panel shows, handed back through Init when a covered panel comes back. The
    // base returns what Init was given.
    virtual std::any State() const { return m_State; }
    bool HasOpenAnimation() const { return m_HasOpenAnimation; }
    bool HasCloseAnimation() const { return m_HasCloseAnimation; }
    // A panel that stands over the room as its scene (the room stays shown and unblurred under it, also when
    // no story task runs).
    virtual bool ShowsMetaScene() const { return false; }

    // --- life ---
    virtual void OnOpen();
    virtual void OnOpenCompleted() {}
    virtual void OnClose();
    virtual void OnCloseCompleted() {}
    // The panel became the last open one after another one closed.
    virtual void OnActive() {}
    // Opened again while open (or loading): plays the open again and moves in front of its siblings.
    virtual void OnReopen();
    // Closes through the manager when opened by name, else at once.
    void Close();
    virtual void EnterState(EUIState state);
    // On screens narrower than 2532:1170 (long side to short side), adds the screen-adaptation overlay
    // "UI/UIScreenAdaptiveWidget" under the panel at child position `index`, once it has loaded. Never on the
    // main screen. Needs the manager's catalog: a panel not opened by the manager gets nothing.
    void ScreenAdaptive(int index);
    void OnAnimationEnd(UIStateMachineBehaviour::EStateType stateType) override;

    // Run when Opened and when Closed is reached.
    platform::ui::UIEvent<>& OpenEndEvent() { return m_OpenEndEvent; }
    platform::ui::UIEvent<>& CloseEndEvent() { return m_CloseEndEvent; }

    // Registers "UIBase" (base "UIWidget") with its prefab fields.
    static void RegisterType();

    std::string m_OpenSound{default_open_sfx};
    std::string m_OpenSound2;
    std::string m_CloseSound{default_close_sfx};
    std::string m_CloseSound2;
    platform::ObjectRef<platform::ui::Canvas> m_Canvas;

protected:
    // Binds the references, then finds the animator (and which animations it has) and the touch receiver.
    void Awake() override;
    // The manager that opened the panel; null for a panel that is part of another screen.
    UIManager* Manager() const { return m_Manager; }

private:
    void PostSound(const std::string& name);
    void PostOpenSounds();

    platform::ObjectRef<platform::ui::Animator> m_Animator;
    CloseEnd m_CloseEnd;
    platform::ObjectRef<platform::ui::GraphicRaycaster> m_GraphicRaycaster;
    bool m_HasCloseAnimation = false;
    bool m_HasOpenAnimation = false;
    EUIState m_UIState = EUIState::None;
    std::string m_UIName;
    platform::assets::InstantiateHandle m_Handle;
    std::any m_Param;
    std::any m_State;
    platform::ui::UIEvent<> m_OpenEndEvent;
    platform::ui::UIEvent<> m_CloseEndEvent;
    UIManager* m_Manager = nullptr;
};

} // namespace orvel::ui
