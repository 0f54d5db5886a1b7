/*
 * Shows one effect over a plot and lets the plot's routine wait until the player has dismissed it.
 * Play opens the panel, waits for the opening, then awaits the panel's completion source, which is
 * set when closing completes or when the panel is destroyed.
 */
#include "meta/story/taskmap/UIChapterCompletePlot.h"

#include "meta/story/taskmap/TaskMapServices.h"
#include "meta/story/taskmap/TaskMapTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/UIManager.h"

namespace orvel::meta::story::taskmap {

void UIChapterCompletePlot::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIChapterCompletePlot>("UIChapterCompletePlot", "UIBase");
}

platform::Task<void> UIChapterCompletePlot::Play(ui::UIManager& panels, const ::Orvel::Match3::Config::PBKxPlot& step) {
    ui::UIManager::Handle handle = panels.Open(kPanelName, OpenParam{.ui = step.ui()});
    if (!handle.IsValid()) {
        co_return;
    }
    co_await handle;
    // Looked up only after the handle's wait; if the panel is gone by then or has another class,
    // Play ends without waiting.
    auto* panel = dynamic_cast<UIChapterCompletePlot*>(panels.GetPanel(kPanelName));
    if (panel != nullptr) {
        co_await panel->Task();
    }
}

void UIChapterCompletePlot::InitUIRefs() {
    // Guards against binding the tap handler a second time.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_EffectRoot = view::RefObject(*this, "EffectRoot");
    BindButton("TapArea", [this] { OnTap(); });
}

void UIChapterCompletePlot::OnOpen() {
    UIBase::OnOpen();
    const auto* param = std::any_cast<OpenParam>(&Param());
    // Without an effect name the panel stays open and empty, and a tap still closes it.
    if (param == nullptr || param->ui.empty()) {
        return;
    }
    ui::UIManager* panels = Manager() != nullptr ? Manager() : TaskMapServices::Current().panels;
    platform::assets::AssetCatalog* catalog = panels != nullptr ? panels->Catalog() : nullptr;
    const std::string address = std::string(kEffectFolder) + param->ui;
    // Only catalog addresses load: a step's name cannot reach another file.
    if (catalog == nullptr || m_EffectRoot == nullptr || catalog->Find(address) == nullptr) {
        platform::log::Error("[UI] chapter complete: no effect {}", address);
        return;
    }
    catalog->InstantiateAsync(address, m_EffectRoot);
}

void UIChapterCompletePlot::OnTap() {
    // A tap may cut the opening short; in any other state, such as while closing, it is ignored.
    if (GetUIState() == EUIState::Opened || GetUIState() == EUIState::Opening) {
        Close();
    }
}

void UIChapterCompletePlot::OnCloseCompleted() {
    // OnDestroy may set the result again later; TrySetResult keeps the first one and does not
    // fail.
    m_closed.TrySetResult();
}

void UIChapterCompletePlot::OnDestroy() {
    // Released without closing (the plot's panels let go of it): the wait ends all the same.
    m_closed.TrySetResult();
    UIBase::OnDestroy();
}

} // namespace orvel::meta::story::taskmap
