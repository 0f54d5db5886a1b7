#pragma once
// Base of every widget and panel: binds the child objects a widget needs by name from the `m_UIRefs` list
// authored with its prefab.
//
//   class UIRewardCell : public UIWidget {
//       void InitUIRefs() override {
//           if (m_IsInit) return;
//           m_IsInit = true;
//           icon = GetUIRef<platform::ui::Image>("icon");   // null for an unknown name or another type
//       }
//   };
//
// The name map is built once, on the first lookup; later changes to `m_UIRefs` are not seen. A name listed
// twice is one error line and the first entry wins. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/prefab/UIRef.h"
#include "ui/framework/NameMap.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::ui {

class UIWidget : public platform::Component {
public:
    using UIRef = platform::ui::UIRef;

    // The object listed under `name` when it is a T (or derives from it); null otherwise.
    template <class T> T* GetUIRef(std::string_view name) { return dynamic_cast<T*>(FindUIRefObject(name)); }

    // Where the object listed under `name` is on screen, for the log lines window tests click by: "at <x> <y>",
    // or "off screen" (also for an unknown name).
    std::string RefPosition(std::string_view name);

    // Adds `onClick` to the clicks of the button listed under `name`; a name with no button is one error line
    // (false).
    bool BindButton(std::string_view name, std::function<void()> onClick);

    // Registers "UIWidget" with its prefab fields.
    static void RegisterType();

    platform::ui::UIRefList m_UIRefs;

protected:
    // The creation hook: binds the references.
    void Awake() override;
    // Binds the widget's fields; does nothing in the base.
    virtual void InitUIRefs() {}

private:
    using RefMap = NameMap<platform::ObjectRef<platform::Object>>;

    platform::Object* FindUIRefObject(std::string_view name);

    std::optional<RefMap> m_UIRefDicts;
};

} // namespace orvel::ui
