#pragma once
// The accumulated-purchase explanation ("UI/UI_Recharge_info"): a text naming the price of product 777 and
// the running version's explanation picture.
//
//   ui.Push("UIAccumulateChargeInfo");     // the event panel's info button

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"

#include <string>
#include <string_view>

namespace orvel::platform::ui {
class Text;
}
namespace orvel::ui {
class SpriteLoader;
}

namespace orvel::shop::accumulate {

class UIAccumulateChargeInfo : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIAccumulateChargeInfo";
    static constexpr std::string_view kUIName = "UI_Recharge_info";

    void OnOpen() override;
    // The picture loaded into "rewardpic"; empty before any.
    const std::string& Picture() const { return m_picture; }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    std::string m_picture;
    platform::ObjectRef<platform::ui::Text> m_desc;
    platform::ObjectRef<ui::SpriteLoader> m_rewardpic;
};

} // namespace orvel::shop::accumulate
