#include "ui/framework/UIWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::ui {

void UIWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIWidget>("UIWidget").UIRefs("m_UIRefs", &UIWidget::m_UIRefs);
}

void UIWidget::Awake() {
    InitUIRefs();
}

platform::Object* UIWidget::FindUIRefObject(std::string_view name) {
    if (!m_UIRefDicts) {
        m_UIRefDicts.emplace();
        m_UIRefDicts->reserve(m_UIRefs.size());
        for (const UIRef& ref : m_UIRefs) {
            if (!m_UIRefDicts->emplace(ref.Name, ref.Object).second) {
                platform::log::Error("[UIWidget] {}: the reference '{}' is listed twice",
                                     GetGameObject() ? GetGameObject()->GetPath() : std::string(), ref.Name);
            }
        }
    }
    auto it = m_UIRefDicts->find(name);
    return it == m_UIRefDicts->end() ? nullptr : it->second.Get();
}

} // namespace orvel::ui
