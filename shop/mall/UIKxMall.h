#pragma once
// The mall ("UI/UI_Bank_Mall"): the offers of PBBankGiftPacks the player may buy now, as tiles. It first
// shows the recommended offers, at most five slots (a slot is a big tile or a row of up to two small ones),
// and "MoreButton", which lifts the limit and shows every offer for the rest of the panel's life.
//
//   ui.Push<UIKxMall>(UIKxMall::OpenParam{.Source = EPaymentSource::ExtraStep});   // closes after a purchase
//   ui.Push("UIKxMall", int32_t{0});                                               // the HUD's diamond button
//
// An offer is left out when its pay row is missing, its kind has no template, its bought count reached its
// limit (while the bank record exists), or it needs what the player lacks (a guild, a running pass). The
// list is rebuilt on every opening, on coming back on top, on "MoreButton" and after every purchase.
// Config tables and the player come from UIServices. Main thread only.

#include "sdk/core/SDKTypes.h"
#include "ui/framework/MallOpenParam.h"
#include "ui/framework/UIBase.h"

#include "PBBankGiftPacks.pb.h"

#include <string_view>
#include <vector>

namespace orvel::shop {

namespace cfg = ::Orvel::Match3::Config;
class UIMallItemBase;

class UIKxMall : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxMall";
    static constexpr std::string_view kUIName = ui::kMallUIName;
    // Where the offers' pictures are.
    static constexpr std::string_view kArtFolder = "Shop/";

    using OpenParam = ui::MallOpenParam;

    void OnOpen() override;
    void OnOpenCompleted() override;
    void LateUpdate() override;
    void OnActive() override;
    void OnClose() override;
    void RefreshUI();
    void OnCloseButtonClick() { Close(); }
    void OnMoreButtonClick();

    sdk::EPaymentSource Source() const { return m_Source; }
    ui::UIManager* PanelManager() const { return Manager(); }
    bool ShowsMore() const { return m_ShowMore; }
    // The tiles on show, in list order.
    std::vector<UIMallItemBase*> Tiles();

    static void RegisterTypes();

protected:
    void InitUIRefs() override;

private:
    UIMallItemBase* GetItemTemplate(int type);
    platform::GameObject* MoreButton();

    bool m_IsInit = false;
    bool m_ShowMore = false;
    static constexpr int kReportAfterFrames = 2;
    int m_ReportFrames = 0;
    sdk::EPaymentSource m_Source = sdk::EPaymentSource::None;
};

} // namespace orvel::shop
