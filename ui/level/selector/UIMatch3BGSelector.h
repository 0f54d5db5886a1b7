#pragma once
// The background selector "ui_checkerboard_Main": a cell per level background (owned or locked, the one in
// use marked), the highlighted one's detail with the ways of obtaining it, and Apply, which makes the
// highlighted background the player's choice. Applied during a level, the new background loads behind the
// board at once: the board's camera and touches go off until its enter animation fades the board back in.
//
//   manager.Push("ui_checkerboard_Main");      // no parameter; the icon widget opens it (UIMatch3BGSelectorIcon)
//   Tap "Root/Cells/Viewport/Content/<cell>/Select", then "Root/Apply"
//
// The listing is rebuilt on every opening (cells are reused copies of "BGProto"); the highlight is local,
// the choice is stored (saved and uploaded) only by Apply. Applying a locked background is refused with a
// toast; applying with no level screen open, or the background already in use, stores the choice and
// leaves the selector open. Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"

#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::ui::level {

class UIMatch3BGSelectorBGWidget;
class UIMatch3BGSelectorDetailWidget;

class UIMatch3BGSelector : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIMatch3BGSelector";

    void OnOpen() override;
    void OnSelected(UIMatch3BGSelectorBGWidget* cell);
    void OnApply();
    void OnExit();

    UIMatch3BGSelectorBGWidget* CurrentSelect() const { return m_CurrentSelect.Get(); }
    std::vector<UIMatch3BGSelectorBGWidget*> AllBgs() const;

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void RefreshList();

    bool m_IsInit = false;
    platform::ObjectRef<UIMatch3BGSelectorBGWidget> m_CurrentSelect;
    std::vector<platform::ObjectRef<UIMatch3BGSelectorBGWidget>> m_AllBgs;
    platform::ObjectRef<platform::ui::Text> m_Title;
    platform::ObjectRef<platform::GameObject> m_BGProto;
    platform::ObjectRef<UIMatch3BGSelectorDetailWidget> m_Detail;
};

} // namespace orvel::ui::level
