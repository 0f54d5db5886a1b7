#pragma once
// The in-level booster bar of "UI_Match3" ("PropWidget"): one button per tool (Hammer 5, Refresh 6, Dart 7,
// Bowling 8) with its count, lock, time-limited marker, free marker and hint effect. A tap asks the engine
// for the tool; the engine's booster actions, forwarded by the level screen, raise the tool above the board,
// open its info panel and, on a successful use, take one from the stock.
//
//   props->Init(runner);                      // once per level, after the engine runner exists
//   props->OnBeginUseProp(param);             // ...OnEndUseProp, OnChangeUseProp, ShowPropHint, HidePropHint
//   props->UseProp(5);                        // what the Hammer button does
//
// The stock is taken only on a successful use, never for a tutorial's free tool (count 2147483647) or
// while a time-limited holding of the tool runs. An empty tool opens the booster purchase panel; a tool
// bought there flies to its button, counts up and is selected 0.3 s after it lands. The selected tool lives
// in the engine: the bar only mirrors it. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "ui/framework/UIWidget.h"

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace Orvel::Match3::Config {
class PBItem;
}
namespace orvel::match3 {
class GameRunner;
struct MatchPropParam;
} // namespace orvel::match3
namespace orvel::match3::view {
class MatchPropHintParam;
}
namespace orvel::player {
class PlayerData;
}
namespace orvel::platform::ui {
class Animation;
class Button;
class Canvas;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui {
class PressScale;
class SpriteLoader;
} // namespace orvel::ui

namespace orvel::ui::level {

class UIMatch3;
class UIMatch3InnerPanel;

class UIMatch3Props : public UIWidget {
public:
    // A count that means "free" (a tutorial's tool).
    static constexpr int32_t kFreeCount = std::numeric_limits<int32_t>::max();
    static constexpr int kCountFontSize = 40;
    static constexpr int kPlusFontSize = 50;
    // Sorting of a tool raised above the board.
    static constexpr int kRaisedSortingOrder = 10004;
    // Seconds between a flown-in tool landing and its selection.
    static constexpr float kSelectDelay = 0.3f;

    // --- the level ---
    void Init(match3::GameRunner* gameRunner);
    // The engine's booster actions.
    void OnBeginUseProp(const match3::MatchPropParam& param);
    void OnEndUseProp(const match3::MatchPropParam& param);
    void OnChangeUseProp(const match3::MatchPropParam& param);
    void OnTutorialPropChanged(int32_t propId);
    void ShowPropHint(const match3::view::MatchPropHintParam& param);
    void HidePropHint(const match3::view::MatchPropHintParam& param);

    // --- the buttons ---
    void UseProp(int32_t propId);
    void OnHammerButtonClick() { UseProp(5); }
    void OnRefreshButtonClick() { UseProp(6); }
    void OnDartButtonClick() { UseProp(7); }
    void OnBowlingButtonClick() { UseProp(8); }
    void OnMaskButtonClick();
    // A flyer landed on a button.
    void OnFlyComplete(int32_t id);

    // --- state ---
    // At the unlock level itself a tool is usable on a main level only; below it, locked.
    bool IsLock(int32_t propId) const;
    static bool IsLockAt(int32_t level, int32_t unlockLevel, bool mainLevel);
    // kFreeCount for a tutorial's tool, else the stock (negative read as 0).
    int32_t GetPropNumber(int32_t propId) const;
    int32_t GetUnlockLevel(int32_t propId) const;
    void SelectProp(int32_t propId);
    void UpdateView();
    bool HasUnLimit(int32_t propId) const;
    platform::ui::Canvas* GetPropCanvas(int32_t propId) const;
    platform::GameObject* GetPropHintVfx(int32_t propId, bool isForceRefresh) const;
    platform::ui::Animation* GetPropAnimation(int32_t propId) const;
    // The tool canvas raised above the board, or null.
    platform::ui::Canvas* RaisedCanvas() const;

    // Registers "UIMatch3Props" (base "UIWidget").
    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void InitUIRefs() override;

private:
    struct PropSlot {
        int32_t id = 0;
        std::string name; // "Hammer", "Refresh", ...
        platform::ObjectRef<platform::ui::Button> button;
        platform::ObjectRef<platform::ui::Canvas> canvas;
        platform::ObjectRef<platform::ui::Text> label;
        platform::ObjectRef<platform::GameObject> labelBG;
        platform::ObjectRef<platform::ui::Animation> lock;
        platform::ObjectRef<PressScale> press;
        platform::ObjectRef<platform::GameObject> limitRoot;
        platform::ObjectRef<platform::ui::Text> limitTime;
        platform::ObjectRef<platform::GameObject> hintVfx;
        platform::ObjectRef<platform::GameObject> hintVfx2;
        platform::ObjectRef<platform::GameObject> free;
        bool Lock = false;
        bool UnLimit = false;
        const ::Orvel::Match3::Config::PBItem* UnLimitItem = nullptr;
        // Seconds between two checks of the holding, and the time since the last.
        int64_t OffsetTime = 0;
        float Timer = 0.0f;
    };

    PropSlot* Slot(int32_t propId);
    const PropSlot* Slot(int32_t propId) const;
    // Lock flags onward: locks, counts, count and lock pictures, press effects, time-limited state.
    void RefreshAll();
    void UpdateLabel(PropSlot& slot, int32_t count, bool first);
    void ShowLabel(int32_t propId, bool show);
    void UpdateLimitItemStatus();
    void UpdateUnLimitItemTime(PropSlot& slot);
    void ClearUnLimit(PropSlot& slot);
    void UpdatePropInfo(int32_t propId);
    void Raise(platform::ui::Canvas* canvas);
    void Lower();
    void OnPropChanged(int32_t id, int32_t count);
    bool IsTutorialProp(int32_t propId) const;
    platform::Routine FlyInSelect(int32_t id);

    bool m_IsInit = false;
    match3::GameRunner* m_Runner = nullptr;
    std::array<PropSlot, 4> m_Props;
    std::map<int32_t, bool> UnLimitHaveRecord;
    platform::ObjectRef<platform::ui::Canvas> m_HighlightPropCanvas;
    // The raised canvas's own sorting before it was raised, given back when it is lowered.
    struct CanvasSorting {
        bool overrideSorting = false;
        std::string layer = "Default";
        int order = 0;
    };
    CanvasSorting m_LoweredSorting;
    bool _dirtyMark = false;
    platform::ObjectRef<UIMatch3> m_Screen;
    platform::ObjectRef<UIMatch3InnerPanel> m_PropPanel;
    platform::ObjectRef<SpriteLoader> m_PropIconLoader;
    platform::ObjectRef<platform::ui::Text> m_PropName;
    platform::ObjectRef<platform::ui::Text> m_PropDesc;
    platform::ObjectRef<platform::ui::Canvas> m_StepCanvas;
    platform::ObjectRef<platform::GameObject> m_MaskButton;
    // The player state whose item changes the bar follows, and its subscription.
    player::PlayerData* m_Player = nullptr;
    platform::Subscription m_PropChangedSubscription;
};

} // namespace orvel::ui::level
