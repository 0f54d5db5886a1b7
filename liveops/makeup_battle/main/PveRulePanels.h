#pragma once
// The weekly battle's rules page ("UI/UI_Pve_Rule") and its final-rank reward list
// ("UI/UI_ActivityPVERewardPanel").
//
//   ui.Push("UI_Pve_Rule", UIPveRule::OpenParam{.showPve = true});   // the first entry: leads on to the battle
//   ui.Open("UI_Pve_Rule");                                           // a rules button: just closes
//   ui.Open("UI_ActivityPVERewardPanel");                             // one row per final-rank reward band
//
// The rules themselves are the page's content. Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"

#include <optional>
#include <string_view>
#include <vector>

namespace orvel::liveops::makeup_battle {

class PVERankRewardItem;

class UIPveRule : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIPveRule";
    static constexpr std::string_view kUIName = "UI_Pve_Rule";

    struct OpenParam {
        // Put in front of the first entry into the battle: closing leads on to the battle's main panel.
        bool showPve = false;
    };

    static void RegisterType();
    void OnOpen() override;
    const std::optional<OpenParam>& GetOpenParam() const { return openParam; }

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    std::optional<OpenParam> openParam;
};

class UIActivityPVERewardPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIActivityPVERewardPanel";
    static constexpr std::string_view kUIName = "UI_ActivityPVERewardPanel";

    static void RegisterType();
    void OnOpen() override;
    const std::vector<PVERankRewardItem*>& Rows() const { return m_Rows; }

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::ObjectRef<PVERankRewardItem> rankRewardItem;
    platform::ObjectRef<platform::GameObject> rankRewardRoot;
    std::vector<PVERankRewardItem*> m_Rows;
};

} // namespace orvel::liveops::makeup_battle
