#pragma once
// The token gift bundles of the big exchange or the flip card ("UI/UI_TokenGiftPanel"), side by side: the
// running season's bundles on the widgets in their order, each sold once.
//
//   ui.Push("UI_TokenGiftPanel", UILimitGiftBundlePanel::OpenParams{
//       .GiftBundles = controller.GetCurrentSeasonGiftBundles(), .PaymentSource = EPaymentSource::FlipCard});
//
// Widgets past the number of bundles stay hidden; bundles past the number of widgets are not shown. The
// pictures (sprite keys by bundle position) and the title follow the source. Without an open parameter the
// panel stays empty. Main thread only.

#include "platform/ui/prefab/UIRef.h"
#include "sdk/core/SDKTypes.h"
#include "ui/framework/UIBase.h"

#include "PBActivityBigExchange.pb.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Text;
}

namespace orvel::shop::themepack {

namespace cfg = ::Orvel::Match3::Config;
class GiftBundleViewWidget;

class UILimitGiftBundlePanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UILimitGiftBundlePanel";
    static constexpr std::string_view kUIName = "UI_TokenGiftPanel";

    struct OpenParams {
        std::vector<cfg::LimitGiftBundle> GiftBundles;
        sdk::EPaymentSource PaymentSource = sdk::EPaymentSource::FlipCard;
    };

    void OnOpen() override;
    void UpdateView(const OpenParams& param);

    const std::vector<platform::ObjectRef<GiftBundleViewWidget>>& Widgets() const { return m_Widgets; }

    // Set in the asset.
    platform::ObjectRef<platform::ui::Text> Title;
    std::vector<std::string> flipCardProductSprites;
    std::vector<std::string> bigExchangeProductSprites;
    platform::ui::ObjectRefList giftBundleViewWidgets;

    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    std::vector<platform::ObjectRef<GiftBundleViewWidget>> m_Widgets;
};

} // namespace orvel::shop::themepack
