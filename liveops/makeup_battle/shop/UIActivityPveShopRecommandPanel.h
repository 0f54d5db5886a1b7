#pragma once
// The shop recommendation: the recommended suit's picture, name, price in the token shop, rarity and themes,
// its pieces on request, and the way into the token shop with that suit brought into view.
//
//   ui.Push("UI_ActivityPVEShopRecommandPanel");   // queued by the home screen once per recommendation
//
// Reads row 0 of `PveShopOpen` when it opens; without a row it shows only what its asset holds. Registered in
// prefabs as "UIActivityPveShopRecommandPanel" (children bound by name in `m_UIRefs`). Main thread only.

#include "ui/framework/UIBase.h"

#include "PBKxPve.pb.h"
#include "PBKxTask.pb.h"

#include <optional>
#include <string_view>

namespace orvel::liveops::makeup_battle {

class UIActivityPveShopRecommandPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIActivityPveShopRecommandPanel";
    static void RegisterType();

    void OnClickSuitDetail();
    void OnClickGo();
    const std::optional<::Orvel::Match3::Config::PveShopOpenDetail>& Detail() const { return PveShopOpenDetail; }

protected:
    void OnOpen() override;

private:
    // The suit's name and its price in the token shop (hidden when nothing of it is for sale there).
    void ShowNameAndPrice(const ::Orvel::Match3::Config::PBKxMakeUpSuit* suit);

    std::optional<::Orvel::Match3::Config::PveShopOpenDetail> PveShopOpenDetail;
};

} // namespace orvel::liveops::makeup_battle
