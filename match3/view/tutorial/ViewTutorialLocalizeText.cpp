/*
 * Turns a localization key into the string of the Text on the same object, both for a key preset
 * in the prefab and for later SetKey calls.
 */
#include "match3/view/tutorial/ViewTutorialLocalizeText.h"

#include "match3/engine/core/interface/Match3.h"
#include "platform/core/GameObject.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Text.h"

namespace orvel::match3::view {

void ViewTutorialLocalizeText::RegisterType() {
    platform::ui::ComponentRegistry::Register<ViewTutorialLocalizeText>("ViewTutorialLocalizeText")
        .Field("m_Key", &ViewTutorialLocalizeText::m_Key);
}

void ViewTutorialLocalizeText::Awake() {
    if (!m_Key.empty()) {
        SetKey(m_Key);
    }
}

void ViewTutorialLocalizeText::SetKey(std::string_view key) {
    // Looked up on first use, so SetKey does not depend on Awake having run.
    if (m_Text == nullptr) {
        m_Text = GetGameObject()->GetComponent<platform::ui::Text>();
    }
    // Stored before the null check, so Key() reports the key even when there is no Text.
    m_Key = key;
    if (m_Text == nullptr) {
        return;
    }
    // Without a provider (tools, tests) the key itself shows.
    m_Text->SetText(Match3::ConfigProvider != nullptr ? Match3::ConfigProvider->GetText(m_Key) : m_Key);
}

} // namespace orvel::match3::view
