#pragma once
// The second question before giving up or quitting a level: what running events would lose (the winning
// streak, collected pieces, rank and guild points), or the collect stage the level would have completed.
//
//   if (!confirm->IsShown() && UIMatch3ConfirmWidget::IsNeed()) { confirm->Show(); confirm->Init(); return; }
//
// At most two losses show; with one the text is "UI_Match3_lose_aonly", with two "UI_Match3_lose_anb".
// Main thread only.

#include "ui/framework/IUIStateMachineOwenr.h"
#include "ui/framework/UIWidget.h"

#include <string>
#include <vector>

namespace orvel::platform::ui {
class Animator;
}

namespace orvel::ui::level {

class UIMatch3ConfirmWidget : public UIWidget {
public:
    struct Entry {
        std::string icon;
        // Below 0: no number (a cross).
        int32_t number = -1;
        std::string key;
    };

    static bool IsNeed();
    // The losses in display order.
    static std::vector<Entry> LostEntries();
    // Every icon a lost entry may show (its sprite is "Item_190/" + the icon).
    static std::vector<std::string> LostIcons();

    void Init();
    bool IsShown() const;
    void Show(bool show);

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

// A sub-panel opened and closed by its animator's "open" and "close" triggers (deactivated at the end of
// the close state), or at once without an animator.
class UIMatch3InnerPanel : public UIWidget, public IUIStateMachineOwenr {
public:
    void Open();
    void Close();
    void OnAnimationEnd(UIStateMachineBehaviour::EStateType stateType) override;
    static void RegisterType();

protected:
    void Awake() override;

private:
    platform::ObjectRef<platform::ui::Animator> m_Animator;
};

// The skeletal variant of a goal icon's collect animation: plays `m_Animation` once on track 0.
class UIMatch3GoalSpine : public platform::Component {
public:
    void OnCollect();
    std::string m_Animation;
    static void RegisterType();
};

} // namespace orvel::ui::level
