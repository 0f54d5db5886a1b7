/*
 * Lends copies of one UI template to panels and takes them back. Construction starts the
 * template's load; its completion callback fills m_template, which InstantiateObject copies for
 * tools made ahead and on demand alike. m_objectPool pairs a tool with its owner's name:
 * GetObjectFromPool writes the borrower there and ReturnObjectToPool puts kMainName back. A panel
 * close arrives through the subscription and returns the tools listed under that panel. Whether a
 * tool can be lent depends on its active state in the hierarchy, not on the owner name.
 */
#include "meta/makeup/looks/MakeUpToolManager.h"

#include "meta/makeup/looks/MakeUpTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "platform/ui/scene/Transform.h"
#include "ui/framework/UIManager.h"

namespace orvel::meta::makeup::looks {

MakeUpToolManager::MakeUpToolManager(MakeUpToolManagerServices services) : m_services(std::move(services)) {
    if (m_services.catalog != nullptr) {
        m_templateHandle = m_services.catalog->LoadAssetAsync(MakeUpTool::kTemplateAddress);
        // The pool may go before the load ends: the callback then finds no pool.
        m_templateHandle.OnCompleted([alive = std::weak_ptr<MakeUpToolManager*>(m_alive)] {
            if (const auto pool = alive.lock()) {
                (*pool)->OnLoadCompleted();
            }
        });
    }
    if (m_services.panels != nullptr) {
        m_closeListener = m_services.panels->OnCloseUI().Subscribe(
            [this](const std::string& panel) { RecycleAllMakeUpToolsByUI(panel); });
    }
}

MakeUpToolManager::~MakeUpToolManager() {
    // Both routes back into the pool are cut before the handle is released: the load callback
    // holds only a weak pointer to m_alive, while the close listener captured a bare `this`.
    m_alive.reset();
    m_closeListener.Reset();
    if (m_services.catalog != nullptr && m_templateHandle.IsValid() && !m_templateHandle.IsReleased()) {
        m_services.catalog->Release(m_templateHandle);
    }
}

// After a failed load m_template stays null, so InstantiateObject returns null and nothing can be
// lent.
void MakeUpToolManager::OnLoadCompleted() {
    if (m_templateHandle.Status() == platform::assets::AsyncStatus::Succeeded) {
        m_template = m_templateHandle.Result();
    } else {
        platform::log::Error("[MakeUpToolManager] {} cannot be loaded: {}", MakeUpTool::kTemplateAddress,
                             m_templateHandle.Error());
    }
}

// May block on the template load through InstantiateObject. When no copy can be made it stops
// early, and GetObjectFromPool tries again on demand.
void MakeUpToolManager::InitializeObjectPool() {
    m_objectPool.clear();
    for (int32_t i = 0; i < poolSize; ++i) {
        platform::GameObject* tool = InstantiateObject();
        if (tool == nullptr) {
            return;
        }
        m_objectPool.emplace_back(tool, std::string(kMainName));
        ReturnObjectToPool(tool);
        tool->SetActive(false);
    }
    platform::log::Info("[MakeUpToolManager] {} tools made ahead", m_objectPool.size());
}

platform::GameObject* MakeUpToolManager::InstantiateObject() {
    if (m_template == nullptr && m_templateHandle.IsValid() && !m_templateHandle.IsDone()) {
        // Only OnLoadCompleted fills m_template, so the check below relies on that callback having
        // run by the time the wait returns.
        m_templateHandle.WaitForCompletion();
    }
    if (m_template == nullptr || m_services.catalog == nullptr) {
        return nullptr;
    }
    platform::ui::UIPrefabInstantiator instantiator(*m_services.catalog);
    return instantiator.Instantiate(*m_template, nullptr);
}

platform::GameObject* MakeUpToolManager::GetObjectFromPool(platform::ui::Vector3 localPosition,
                                                           platform::ui::Transform* parent,
                                                           std::string_view panelName) {
    platform::GameObject* tool = nullptr;
    for (auto& [ref, owner] : m_objectPool) {
        if (platform::GameObject* candidate = ref.Get(); candidate != nullptr && !candidate->IsActiveInHierarchy()) {
            tool = candidate;
            owner = std::string(panelName);
            break;
        }
    }
    if (tool == nullptr) {
        // Entries stay in the list while lent, so the size counts lent and parked tools together.
        // With maxSize 10, nine busy entries still allow a tenth tool; with ten the caller gets
        // null.
        if (static_cast<int32_t>(m_objectPool.size()) >= maxSize) {
            return nullptr;
        }
        tool = InstantiateObject();
        if (tool == nullptr) {
            return nullptr;
        }
        m_objectPool.emplace_back(tool, std::string(panelName));
    }
    if (platform::ui::Transform* transform = platform::ui::Transform::Of(tool)) {
        transform->SetParent(parent, false);
        if (auto* rect = platform::ui::RectTransform::Of(tool)) {
            // A reused tool may carry another layout, so it is stretched over its new parent each
            // time: anchors at the corners, no margins.
            rect->SetAnchors({0, 0}, {1, 1});
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        }
        // Set after the offsets, because those move the rectangle too and would override the
        // requested position.
        transform->SetLocalPosition(localPosition);
        transform->SetLocalScale({1, 1, 1});
    }
    tool->SetActive(true);
    return tool;
}

void MakeUpToolManager::ReturnObjectToPool(platform::GameObject* tool) {
    if (tool == nullptr) {
        return;
    }
    // The root is asked for on each return, so a main screen built later is picked up.
    platform::ui::Transform* root = m_services.toolRoot ? m_services.toolRoot() : nullptr;
    if (platform::ui::Transform* transform = platform::ui::Transform::Of(tool);
        transform != nullptr && root != nullptr) {
        transform->SetParent(root, false);
    } else {
        // Nowhere to park it: hidden, so that it is free again.
        tool->SetActive(false);
    }
    // A tool that is not in the list has been parked or hidden by now all the same; only the owner
    // update finds nothing.
    for (auto& [ref, owner] : m_objectPool) {
        if (ref.Get() == tool) {
            owner = std::string(kMainName);
        }
    }
}

void MakeUpToolManager::RecycleAllMakeUpTools() {
    // Collected first, so that the walk over m_objectPool is over before ReturnObjectToPool
    // changes its owners.
    std::vector<platform::GameObject*> tools;
    for (const auto& [ref, owner] : m_objectPool) {
        if (platform::GameObject* tool = ref.Get()) {
            tools.push_back(tool);
        }
    }
    for (platform::GameObject* tool : tools) {
        ReturnObjectToPool(tool);
    }
}

void MakeUpToolManager::RecycleAllMakeUpToolsByUI(std::string_view panelName) {
    std::vector<platform::GameObject*> tools;
    for (const auto& [ref, owner] : m_objectPool) {
        if (platform::GameObject* tool = ref.Get(); tool != nullptr && owner == panelName) {
            tools.push_back(tool);
        }
    }
    for (platform::GameObject* tool : tools) {
        ReturnObjectToPool(tool);
    }
}

std::string MakeUpToolManager::OwnerOf(const platform::GameObject* tool) const {
    for (const auto& [ref, owner] : m_objectPool) {
        if (ref.Get() == tool) {
            return owner;
        }
    }
    return {};
}

} // namespace orvel::meta::makeup::looks
