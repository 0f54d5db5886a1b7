#pragma once
// The pool of make-up tools panels borrow to show characters: at most 10 tools, 2 made ahead when the main
// screen starts, each lent to one panel and given back when that panel closes.
//
//   MakeUpToolManager pool({.catalog = &catalog, .panels = &uiManager, .toolRoot = [] { return mainRoot(); }});
//   pool.InitializeObjectPool();                                  // the main screen's start: 2 tools, parked
//   GameObject* tool = pool.GetObjectFromPool({0, 0, 0}, slot, "UI_GlamRoom");   // null when 10 are lent
//   tool->GetComponent<MakeUpTool>()->SetAvatar(look);
//   // closing "UI_GlamRoom" returns its tools (UIManager::OnCloseUI); CloseAll returns every tool first
//
// A tool is free while its object is not active in the scene hierarchy: a returned tool is parked under the
// main screen's tool root, a hidden container, and so is free again at once. Without a tool root the
// returned tool is hidden itself. The template "UI/makeuptool" loads in the background from construction;
// a tool needed before it arrived waits for it. Tools are never destroyed by the pool; those of a map that
// InitializeObjectPool replaced are neither lent nor returned again. Main thread only.

#include "platform/assets/AssetCatalog.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/ui/input/UIEvent.h"
#include "platform/ui/layout/UIMath.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::ui {
class Transform;
}
namespace orvel::ui {
class UIManager;
}

namespace orvel::meta::makeup::looks {

struct MakeUpToolManagerServices {
    // Null: no template, no tools.
    platform::assets::AssetCatalog* catalog = nullptr;
    // Its panel closes return tools; null: only explicit returns.
    ui::UIManager* panels = nullptr;
    // Where returned tools are parked (the main screen's make-up tool root); empty or null: nowhere.
    std::function<platform::ui::Transform*()> toolRoot{};
};

class MakeUpToolManager {
public:
    static constexpr std::string_view kMainName = "UI_KxMain";

    explicit MakeUpToolManager(MakeUpToolManagerServices services);
    ~MakeUpToolManager();
    MakeUpToolManager(const MakeUpToolManager&) = delete;
    MakeUpToolManager& operator=(const MakeUpToolManager&) = delete;

    int32_t maxSize = 10;
    int32_t poolSize = 2;

    void InitializeObjectPool();
    // A new copy of the template without a parent; null without a template.
    platform::GameObject* InstantiateObject();
    platform::GameObject* GetObjectFromPool(platform::ui::Vector3 localPosition, platform::ui::Transform* parent,
                                            std::string_view panelName);
    void ReturnObjectToPool(platform::GameObject* tool);
    void RecycleAllMakeUpTools();
    void RecycleAllMakeUpToolsByUI(std::string_view panelName);

    // --- the pool's state ---
    size_t Count() const { return m_objectPool.size(); }
    // The panel a tool belongs to ("UI_KxMain": parked); empty for a tool not in the pool.
    std::string OwnerOf(const platform::GameObject* tool) const;

private:
    void OnLoadCompleted();

    MakeUpToolManagerServices m_services;
    platform::assets::AssetHandle m_templateHandle;
    std::shared_ptr<const platform::assets::Asset> m_template;
    std::vector<std::pair<platform::ObjectRef<platform::GameObject>, std::string>> m_objectPool;
    platform::Subscription m_closeListener;
    std::shared_ptr<MakeUpToolManager*> m_alive = std::make_shared<MakeUpToolManager*>(this);
};

} // namespace orvel::meta::makeup::looks
