/*
 * Turns the open parameter into one trigger pack, puts that pack's own view under this panel's
 * root and lets the view close the panel. Each opening resolves the pack, drops the earlier view,
 * loads the new one and then marks the pack's pop-up as shown. Closing clears the view before the
 * base class closes.
 */
#include "shop/giftpack/UITriggerGiftPack.h"

#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "player/PlayerData.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/giftpack/GiftPackHost.h"
#include "ui/level/giftpack/Match3BaseGiftPack.h"
#include "ui/level/giftpack/Match3BaseGiftPackPanel.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"

#include <any>

namespace orvel::shop::giftpack {

void UITriggerGiftPack::RegisterType() {
    platform::ui::ComponentRegistry::Register<UITriggerGiftPack>(std::string(kClassName), "UIBase");
}

void UITriggerGiftPack::InitUIRefs() {
    // OnOpen calls this at each opening; the flag keeps the close button from being bound twice.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Root = GetUIRef<platform::GameObject>("giftPackRoot");
    BindButton("closeBtn", [this] { Close(); });
}

void UITriggerGiftPack::OnOpenCompleted() {
    UIBase::OnOpenCompleted();
    // For the scripts that click by the log.
    if (auto* close = GetUIRef<platform::ui::Button>("closeBtn")) {
        platform::log::Info("[UI] trigger gift pack shown, close {}",
                            platform::ui::WindowPosition(*close->GetGameObject()));
    }
}

void UITriggerGiftPack::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    // Reset first, so that an unknown id or a parameter of another type ends as no pack instead of
    // the previous opening's.
    giftPackData = nullptr;
    // The pointer form of any_cast gives null on another type instead of throwing. The match is
    // exact: an id must be pushed as int32_t, and an int64_t would find no pack.
    if (const auto* pack = std::any_cast<ui::level::Match3BaseGiftPack*>(&Param())) {
        giftPackData = *pack;
    } else if (const auto* id = std::any_cast<int32_t>(&Param())) {
        // The pop-up queue names the pack by its id.
        player::PlayerData* player = ui::UIServices::Player();
        const ui::level::Match3GiftPackCtr* triggers =
            player != nullptr ? ui::level::Match3GiftPackCtr::Of(*player) : nullptr;
        if (triggers != nullptr) {
            const auto& packs = triggers->GiftPackDictionary();
            const auto found = packs.find(*id);
            giftPackData = found != packs.end() ? found->second.get() : nullptr;
        }
    }
    ui::level::ClearLevelGiftPack(m_PackView);
    // Without a "giftPackRoot" the view goes under the panel's own object.
    platform::GameObject* root = m_Root.Get() != nullptr ? m_Root.Get() : GetGameObject();
    if (giftPackData == nullptr) {
        platform::log::Warning("[UITriggerGiftPack] opened without a pack");
        return;
    }
    if (ui::level::Match3BaseGiftPackPanel* view = ui::level::LoadGiftPackPanel(*giftPackData, *root, m_PackView)) {
        // The view keeps these callbacks, so they hold a reference that can be tested rather than
        // a bare this; once the panel is gone they do nothing.
        const platform::ObjectRef<UITriggerGiftPack> self(this);
        const auto close = [self] {
            if (UITriggerGiftPack* panel = self.Get()) {
                panel->Close();
            }
        };
        view->Init(giftPackData, close, close, 0);
    }
    TryUnRegisterPop();
}

void UITriggerGiftPack::OnClose() {
    ui::level::ClearLevelGiftPack(m_PackView);
    UIBase::OnClose();
}

void UITriggerGiftPack::TryUnRegisterPop() {
    player::PlayerData* player = ui::UIServices::Player();
    ui::level::Match3GiftPackCtr* triggers = player != nullptr ? ui::level::Match3GiftPackCtr::Of(*player) : nullptr;
    if (giftPackData != nullptr && triggers != nullptr) {
        triggers->MarkMainPopShown(*giftPackData);
    }
}

} // namespace orvel::shop::giftpack
