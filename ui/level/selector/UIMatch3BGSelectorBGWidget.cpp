/*
 * Shows one background in the list and reports taps on it. RefreshUI stores the entry and callback
 * first, and ownership and id are then worked out from that stored entry whenever they are asked
 * for.
 */
#include "ui/level/selector/UIMatch3BGSelectorBGWidget.h"

#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/SpriteLoader.h"

namespace orvel::ui::level {

void UIMatch3BGSelectorBGWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3BGSelectorBGWidget>("UIMatch3BGSelectorBGWidget", "UIWidget");
}

void UIMatch3BGSelectorBGWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Lock = GetUIRef<platform::ui::Button>("Lock");
    m_SelectEffect = GetUIRef<platform::GameObject>("SelectEffect");
    m_CurrUsing = GetUIRef<platform::GameObject>("CurrUsing");
    m_Img = GetUIRef<SpriteLoader>("Img");
    // Reads m_SelectCallback at tap time, so one binding serves whatever callback the latest
    // RefreshUI stored. Taps before the first RefreshUI do nothing.
    const auto report = [this] {
        if (m_SelectCallback) {
            m_SelectCallback(this);
        }
    };
    BindButton("Select", report);
    BindButton("Lock", report);
    BindButton("Jump2Src", [] {});
}

// 0 stands for an entry without an item.
int32_t UIMatch3BGSelectorBGWidget::ItemId() const {
    return m_BgData.item != nullptr ? m_BgData.item->id() : 0;
}

bool UIMatch3BGSelectorBGWidget::IsOwned() const {
    return m_BgData.item != nullptr && UIMatch3BG::HaveBG(*m_BgData.item);
}

void UIMatch3BGSelectorBGWidget::RefreshUI(const Match3BgData& data, SelectCallback selectCallback, bool isSelected) {
    InitUIRefs();
    // Must come before the calls below: ItemId and IsOwned read m_BgData, and a reused cell would
    // otherwise be marked for its previous background.
    m_BgData = data;
    m_SelectCallback = std::move(selectCallback);
    SetCurrUsing(UIMatch3BG::PlayerSelect() == ItemId());
    SetSelected(isSelected);
    SetActive(m_Lock, !IsOwned());
    if (SpriteLoader* img = m_Img.Get(); img != nullptr && data.bgData != nullptr) {
        img->Load(std::string(UIMatch3BG::kPictureFolder) + data.bgData->picture());
    }
}

void UIMatch3BGSelectorBGWidget::SetSelected(bool selected) {
    InitUIRefs();
    SetActive(m_SelectEffect, selected);
}

void UIMatch3BGSelectorBGWidget::SetCurrUsing(bool inUse) {
    InitUIRefs();
    SetActive(m_CurrUsing, inUse);
}

} // namespace orvel::ui::level
