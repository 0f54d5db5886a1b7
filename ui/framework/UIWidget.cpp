/*
 * Gives widgets access to prefab objects by name. Awake runs InitUIRefs, where a derived widget
 * fetches its fields; those lookups go through FindUIRefObject, which builds a name map on first
 * use.
 */
#include "ui/framework/UIWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "ui/framework/WidgetRefs.h"

namespace orvel::ui {

void UIWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIWidget>("UIWidget").UIRefs("m_UIRefs", &UIWidget::m_UIRefs);
}

void UIWidget::Awake() {
    InitUIRefs();
}

std::string UIWidget::RefPosition(std::string_view name) {
    const platform::GameObject* object = RefObject(*this, name);
    return object != nullptr ? platform::ui::WindowPosition(*object) : "off screen";
}

bool UIWidget::BindButton(std::string_view name, std::function<void()> onClick) {
    auto* button = GetUIRef<platform::ui::Button>(name);
    if (button == nullptr) {
        platform::log::Error("[UIWidget] {}: no button '{}' to bind",
                             GetGameObject() ? GetGameObject()->GetPath() : std::string(), name);
        return false;
    }
    // Listeners add up: binding the same button twice makes one click run both callbacks.
    button->OnClick().AddListener(std::move(onClick));
    return true;
}

platform::Object* UIWidget::FindUIRefObject(std::string_view name) {
    // The optional tells "not built yet" from "built but empty", so a widget with no references
    // does not rebuild the map on each lookup.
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
    // An unknown name and a listed object that is gone both give null.
    return it == m_UIRefDicts->end() ? nullptr : it->second.Get();
}

} // namespace orvel::ui
