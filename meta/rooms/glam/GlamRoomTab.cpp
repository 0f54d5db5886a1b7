/*
 * Fills a tab for one of two uses, reports its taps and shows whether it is selected. Both set-up
 * methods store the callback and index, set the label if they can and end in OnSelect, which puts
 * the mark in a known state. A tap only hands the tab to the callback; the mark changes through
 * OnSelect alone.
 */
#include "meta/rooms/glam/GlamRoomTab.h"

#include "platform/core/GameObject.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::meta::rooms::glam {

void GlamRoomTab::RegisterType() {
    platform::ui::ComponentRegistry::Register<GlamRoomTab>(std::string(kClassName))
        .Field("label", &GlamRoomTab::label)
        .Field("selectMark", &GlamRoomTab::selectMark)
        .Field("button", &GlamRoomTab::button);
}

void GlamRoomTab::Awake() {
    if (platform::ui::Button* tap = button.Get()) {
        // The listener reads m_onSelect at tap time, so new data needs no new listener and a tap
        // before set-up does nothing.
        tap->OnClick().AddListener([this] {
            if (m_onSelect) {
                m_onSelect(*this);
            }
        });
    }
}

void GlamRoomTab::SetData(const ::Orvel::Match3::Config::PBKxMakeUpPhase& phase, SelectCallback onSelect, int index) {
    MakeUpType = phase;
    m_onSelect = std::move(onSelect);
    m_index = index;
    if (platform::ui::Text* text = label.Get()) {
        text->SetLocalizedString(platform::l10n::LocalizedString("Match3", phase.name()));
    }
    OnSelect(false);
}

void GlamRoomTab::SetDataInGlamroom(int32_t subType, SelectCallback onSelect, int index) {
    m_subType = subType;
    m_onSelect = std::move(onSelect);
    m_index = index;
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const auto* table = configs != nullptr ? configs->Get<::Orvel::Match3::Config::PBKxMakeUpSubTypes>() : nullptr;
    if (platform::ui::Text* text = label.Get(); text != nullptr && table != nullptr) {
        const auto row = table->subtype().find(subType);
        // A sub type without a row leaves the label's text as it was.
        if (row != table->subtype().end()) {
            text->SetLocalizedString(platform::l10n::LocalizedString("Match3", row->second.name()));
        }
    }
    // Index 0 starts selected and the others do not, while SetData starts each catalogue tab
    // unselected.
    OnSelect(index == 0);
}

void GlamRoomTab::SetHeight(float height) {
    if (auto* rect = platform::ui::RectTransform::Of(GetGameObject())) {
        rect->SetSizeDelta({rect->GetSizeDelta().x, height});
    }
    // A layout group sizes its children by the preferred height, so the rect alone would not be
    // enough there.
    if (auto* element = GetGameObject()->GetComponent<platform::ui::LayoutElement>()) {
        element->SetPreferredHeight(height);
    }
}

void GlamRoomTab::OnSelect(bool selected) {
    m_selected = selected;
    if (platform::GameObject* mark = selectMark.Get()) {
        mark->SetActive(selected);
    }
}

} // namespace orvel::meta::rooms::glam
