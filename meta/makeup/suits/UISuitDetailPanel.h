#pragma once
// The suit detail pop-up ("UI_SuitDetailPanel"): the suit detail view over the screen, with an optional
// where-to-get button naming the suit's source.
//
//   ui.Push("UI_SuitDetailPanel", std::any(UISuitDetailPanel::OpenParam{.SuitId = 3100, .accessBtn = true,
//                                                                     .SuitDescKey = "UI_MakeupReturnGiftPack_tips"}));
//
// A description key replaces the suit's own `content` on a copy of its row (the shared table stays as it
// is). Opened with no parameter at all (`orvel --open`), it shows the first suit. An unknown suit fills nothing, and
// its access button, when offered, keeps its authored text and does nothing. Children bound by name: "SuitDetailPanel",
// "accessBtn", "accessText", "accessTips". Registered as "UISuitDetailPanel" (base "UIBase"). Main thread only.

#include "ui/framework/UIBase.h"

#include "PBItem.pb.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::meta::makeup::suits {

class SuitDetailPanel;

// The id of the first row of the suit table; 0 without one.
int32_t FirstSuitId();

class UISuitDetailPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UISuitDetailPanel";

    struct OpenParam {
        int32_t SuitId = 0;
        bool accessBtn = false;
        std::string SuitDescKey{};
    };

    static void RegisterType();

    void OnOpen() override;
    void OnaccessBtnClick();
    SuitDetailPanel* View();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    const ::Orvel::Match3::Config::PBItem* itemConfig = nullptr;
};

} // namespace orvel::meta::makeup::suits
