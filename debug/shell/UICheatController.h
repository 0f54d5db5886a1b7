#pragma once
// The developer console: its own overlay canvas "CheatCanvas", a row of quick buttons at the bottom right
// ("作弊" opens the tabbed panel; inside a level, four level cheats instead), and the tabbed panel of tools.
// Built by Init; hidden until three quick taps on the left half of the screen (UICheatMobileTrigger), which
// show or hide it. Compiled in only with ORVEL_DEBUG_CONSOLE; nothing of the game's own roads opens it.
//
//   UICheatController console(uiManager);
//   console.Init();                         // once, after the UI system and the panel manager exist
//   console.OnEnterMatch3();                // the level screen came up: the level cheats replace "作弊"

#include "debug/content/ICheatFrameEvents.h"
#include "debug/content/UICheatBaseContent.h"
#include "debug/shell/UICheatPanel.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/ui/layout/RectTransform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace orvel::match3 {
class GameRunner;
}
namespace orvel::platform::ui {
class Canvas;
class Text;
} // namespace orvel::platform::ui
namespace orvel::ui {
class UIManager;
}
namespace orvel::ui::level {
class UIMatch3;
}

namespace orvel::debug {

class UICheatController : public ICheatFrameEvents {
public:
    enum class EFlags : uint8_t { None = 0, Match3 = 1, Main = 2 };

    static constexpr float kRowHeight = 60.0f;
    static constexpr float kCheatButtonWidth = 100.0f;
    static constexpr float kRightGap = 120.0f;
    // Cheat states of the engine.
    static constexpr int32_t kCheatPass = 1;
    static constexpr int32_t kCheatOneStep = 2;
    static constexpr int32_t kCollectCheat = 1000;

    // `panels` finds the open level screen (null: the level cheats do nothing).
    explicit UICheatController(ui::UIManager* panels = nullptr);
    ~UICheatController() override;
    UICheatController(const UICheatController&) = delete;
    UICheatController& operator=(const UICheatController&) = delete;

    void Init();
    void Register(std::string name, std::shared_ptr<UICheatBaseContent> content);
    void Toggle();
    // The tabbed panel, made on the first call; every opening rebuilds the pages and selects the first tab.
    void Open();
    // A single page over the canvas, outside the panel; each call stacks a new one on top.
    template <class T> platform::ui::RectTransform* Open(std::shared_ptr<T> content) {
        static_assert(std::is_base_of_v<UICheatBaseContent, T>);
        return OpenPage(std::string(T::kClassName), std::move(content), T::kTransparentPage);
    }
    void Close();
    void OnEnterMatch3();
    void OnExitMatch3();
    // The engine's replay export (name of the level, replay JSON).
    void OnUpload(std::string_view name, std::string_view json);
    // The engine's tips message: the text over the canvas for a second.
    void OnShowTips(std::string_view tips);

    void OnUpdate() override;

    platform::ui::RectTransform* Button(const std::string& text, platform::ui::Vector2 size,
                                        std::function<void()> onClick);
    platform::GameObject* Space(platform::ui::Vector2 size);
    match3::GameRunner* GetGameRunner() const;

    // Level cheats.
    void Collect1000();
    void Set1Steps();
    void Pass();
    void Upload();

    bool HasFlag(EFlags flag) const;
    platform::ui::Canvas* CheatCanvas() const { return m_CheatCanvas.Get(); }
    platform::GameObject* ButtonLayout() const { return m_ButtonLayout.Get(); }
    UICheatPanel* Panel() const { return m_Panel.Get(); }
    const CheatContents& Contents() const { return m_Contents; }

private:
    void UpdateButtons();
    void SetFlag(EFlags flag, bool on);
    ui::level::UIMatch3* Match3Screen() const;
    platform::ui::RectTransform* OpenPage(const std::string& name, std::shared_ptr<UICheatBaseContent> content,
                                          bool transparent);

    ui::UIManager* m_Panels = nullptr;
    CheatContents m_Contents;
    platform::ObjectRef<platform::ui::Canvas> m_CheatCanvas;
    platform::ObjectRef<platform::GameObject> m_ButtonLayout;
    platform::ObjectRef<UICheatPanel> m_Panel;
    uint8_t m_Flags = 0;
    platform::ObjectRef<platform::ui::Text> m_TouchText;
    // Single pages opened over the canvas live as long as their objects.
    std::vector<std::shared_ptr<UICheatBaseContent>> m_Pages;
    platform::Subscription m_ToggleListener;
    // Last: the canvas's per-frame calls end with the controller, though the canvas stays in the scene.
    platform::LifetimeToken m_Lifetime;
};

} // namespace orvel::debug
