#pragma once
// The new make-up battle's pages: the opening pop-up ("UI_NewPVEOpeningPanel", a preview before the battle
// unlocks or the announcement of a period), its rules ("UI_NewPveRulePanel") and the final-rank reward list
// ("UI_NewPVERewardPanel"), the last two the weekly battle's pages in the new battle's dress.
//
//   screens.Open("UINewPVEOpeningPanel", int32_t{1});   // preview: the confirm button and the preview area
//   screens.Push("UINewPVEOpeningPanel", int32_t{2});   // announcement: the button that opens the battle
//
// Opened without a form, the opening page keeps its asset's (the announcement). Main thread only.

#include "liveops/makeup_battle/main/PveRulePanels.h"
#include "ui/framework/UIBase.h"

#include <optional>
#include <string_view>

namespace orvel::liveops::makeup_battle {

class UINewPVEOpeningPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UINewPVEOpeningPanel";
    static constexpr std::string_view kUIName = "UI_NewPVEOpeningPanel";
    static constexpr int32_t kPreview = 1;
    static constexpr int32_t kAnnouncement = 2;

    struct OpenParam {
        int32_t type = kAnnouncement;
    };

    static void RegisterType();
    void OnOpen() override;
    std::optional<int32_t> Form() const { return m_type; }

protected:
    void InitUIRefs() override;
    void LateUpdate() override;

private:
    void OnmakeupBtnClick();

    bool m_IsInit = false;
    bool m_Reported = false;
    std::optional<int32_t> m_type;
};

class UINewPveRule : public UIPveRule {
public:
    static constexpr std::string_view kClassName = "UINewPveRule";
    static constexpr std::string_view kUIName = "UI_NewPveRulePanel";
    static void RegisterType();
};

class UINewPVERewardPanel : public UIActivityPVERewardPanel {
public:
    static constexpr std::string_view kClassName = "UINewPVERewardPanel";
    static constexpr std::string_view kUIName = "UI_NewPVERewardPanel";
    static void RegisterType();
};

} // namespace orvel::liveops::makeup_battle
