/*
 * Opens, stacks and closes panels by asset name. OpenInternal stores the arguments and starts or
 * joins a load; OnOpenCompleted then registers the panel, and StartPanel runs its Init and OnOpen.
 * Closing runs the panel's OnClose, and its close-end callback comes back to OnUICloseEndEvent,
 * which pools or releases the instance. Push closes the panel below but keeps its entry with
 * parameter and state, so that Close can reopen it. A name stays in m_LoadingHandlers after its
 * load has finished, until it is closed, so an entry there means loading or open.
 */
#include "ui/framework/UIManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/SortingLayers.h"
#include "platform/ui/widgets/Button.h"
#include "ui/framework/popups/PopUpActions.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <set>

namespace orvel::ui {

namespace {

// Full-screen panels placed under the root rather than the UI canvas, besides the plot panels.
constexpr std::string_view kRootPanels[] = {
    "UI_Match3",           "UI_plot_01", "UI_Transitions_001", "UI_ShowTip",
    "UI_PlayerDataChoice", "UI_Video",   "UI_KxMain",          "UI_AchievementProgress"};
// Listed by class because one class can have several asset names; IsRootPanel accepts each name in
// the class's table row.
constexpr std::string_view kRootPanelClasses[] = {"UITransitionPlot", "UIKxGamePlot", "UIKxGamePlotCamera"};

// The asset name of a panel class that may not be built yet (empty when the table has none).
std::string_view NameOfClass(std::string_view className) {
    // An empty result can go straight into IsActive, which answers false for an empty name.
    const PanelNames* names = PanelNameTable::Find(className);
    return names ? std::string_view(names->Name) : std::string_view();
}

// Slots are optional: one that was not set is skipped, so callers need no test of their own.
template <class F> void Run(const std::function<F>& slot, auto&&... args) {
    if (slot) {
        slot(std::forward<decltype(args)>(args)...);
    }
}

// The panels the pop-up queue asked each manager for, until they open.
std::map<const UIManager*, std::set<std::string, std::less<>>>& PopUpOpens() {
    // Keyed by manager, so that several managers do not mix up their requests. Entries leave in
    // OnOpenCompleted once the panel is shown, or all together in the manager's destructor.
    static std::map<const UIManager*, std::set<std::string, std::less<>>> asked;
    return asked;
}

// Declared early because OnOpenCompleted uses both, while their definitions follow it.
void ReportPopUp(UIBase& panel);
void ReportShown(UIBase& panel);

} // namespace

// m_Alive is a shared cell that holds the manager's address. Callbacks keep a copy of the cell,
// and the destructor sets its content to null, so a callback that runs later finds null instead of
// a dangling pointer.
UIManager::UIManager(UIManagerServices services, UIManagerSlots slots)
    : m_Services(services), m_Slots(std::move(slots)), m_Alive(std::make_shared<UIManager*>(this)) {}

UIManager::~UIManager() {
    *m_Alive = nullptr;
    // Otherwise a later manager created at the same address would inherit these requests.
    PopUpOpens().erase(this);
}

// --- opening ---

UIManager::Handle UIManager::Open(std::string_view uiName, std::any param) {
    return OpenInternal(uiName, std::move(param), {});
}

UIManager::Handle UIManager::OpenInternal(std::string_view uiName, std::any param, std::any state) {
    // An owned copy, since the containers and the completion callback keep the name longer than
    // the caller's view need last.
    const std::string name(uiName);
    if (!IsPanelAsset(uiName, "open")) {
        return {};
    }
    // A second open during the same load overwrites the entry, so the panel starts with the latest
    // parameter and state.
    m_OpenParams[name] = {std::move(param), std::move(state)};
    if (PopUpActionRuns()) {
        PopUpOpens()[this].insert(name);
    }

    const bool overMatch3 = IsActive("UI_Match3");
    // Counts the panels open before this one is added, and only a count of exactly two leads to a
    // transition.
    if (m_ActiveUIs.size() == 2 && uiName != "UI_Transitions_003" && !overMatch3) {
        if (IsActive("UI_KxMetaPlayPanel")) {
            Run(m_Slots.useSceneBlurSource);
        } else {
            FadeTransition();
        }
    }

    // The name is already loading or open, so no second instance is made. It moves to the end of
    // the open order, and a finished panel plays its opening again; one still loading simply opens
    // when its load completes.
    if (auto it = m_LoadingHandlers.find(uiName); it != m_LoadingHandlers.end()) {
        RemoveOpenOrder(uiName);
        m_OpenOrders.push_back(name);
        if (it->second.IsDone()) {
            if (UIBase* panel = GetPanel(uiName)) {
                panel->OnReopen();
            }
        }
        return it->second;
    }

    Handle handle;
    if (auto preloaded = m_PreloadHandlers.find(uiName); preloaded != m_PreloadHandlers.end()) {
        // Opens without waiting when the preload is done; the name is not entered as loading.
        handle = preloaded->second;
    } else {
        handle = m_Services.catalog->InstantiateAsync(std::string(kAssetFolder) + name, GetUIRoot(uiName));
        m_LoadingHandlers[name] = handle;
    }
    // The handle is entered in m_LoadingHandlers, or already in m_PreloadHandlers, before this
    // call, because OnOpenCompleted compares against those entries to decide whether the load
    // still counts.
    handle.OnCompleted([alive = m_Alive, name, handle] {
        if (UIManager* self = *alive) {
            self->OnOpenCompleted(name, handle);
        }
    });
    m_OpenOrders.push_back(name);
    m_OnOpenUI.Invoke(name);
    return handle;
}

void UIManager::StartPanel(platform::GameObject& instance, UIBase* panel, const std::string& uiName,
                           const Handle& handle, std::pair<std::any, std::any> args) {
    // A prefab without a UIBase skips the panel steps but still gets its layer and its full-size
    // rectangle.
    if (panel != nullptr) {
        // An exception from a panel's Init or OnOpen ends here and is logged, so the layout below
        // and the rest of the opening still run. The panel stays registered and can be closed by
        // name.
        try {
            instance.SetAsLastSibling();
            // Manager and name must be set before OnOpen: a panel that calls Close() while opening
            // would otherwise close itself past the manager, leaving its entries behind.
            panel->SetManager(this);
            panel->Init(
                [alive = m_Alive](UIBase& closed) {
                    if (UIManager* self = *alive) {
                        self->OnUICloseEndEvent(closed);
                    }
                },
                uiName, handle, std::move(args.first), std::move(args.second));
            panel->OnOpen();
        } catch (const std::exception& e) {
            platform::log::Error("[UIManager] panel '{}' failed to open: {}", uiName, e.what());
        } catch (...) {
            platform::log::Error("[UIManager] panel '{}' failed to open", uiName);
        }
    }
    instance.SetLayer(kUILayer);
    if (auto* rect = instance.GetComponent<platform::ui::RectTransform>()) {
        // Anchors at the parent's corners with zero offsets make the panel fill its parent,
        // whatever size the prefab was saved with.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
        rect->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

void UIManager::OnOpenCompleted(const std::string& uiName, const Handle& handle) {
    auto loading = m_LoadingHandlers.find(uiName);
    // Only the load the name is registered with now: a load cancelled (and perhaps started again) is stale.
    auto preloaded = m_PreloadHandlers.find(uiName);
    // Compares operations, not names. If a panel is opened, closed and opened again before the
    // first load ends, the name is registered with the second operation, and the first result is
    // not current.
    const bool current = (loading != m_LoadingHandlers.end() && loading->second.Operation() == handle.Operation()) ||
                         (preloaded != m_PreloadHandlers.end() && preloaded->second.Operation() == handle.Operation());
    if (handle.Status() != platform::assets::AsyncStatus::Succeeded) {
        // A stale failure is dropped silently, since the name may by now belong to a newer load
        // whose entries must stay.
        if (current) {
            if (preloaded != m_PreloadHandlers.end()) {
                m_PreloadHandlers.erase(preloaded);
            } else {
                m_LoadingHandlers.erase(loading);
            }
            platform::log::Error("[UIManager] cannot open '{}': {}", uiName, handle.Error());
            m_OpenParams.erase(uiName);
            RemoveOpenOrder(uiName);
        }
        return;
    }
    platform::GameObject* instance = handle.Result().Get();
    // A stale load that succeeded still produced an instance. No entry refers to it any more, so
    // it is released here.
    if (!current || instance == nullptr) {
        ReleaseInstance(handle);
        return;
    }
    // Preload hides its instance when the load finishes; this shows it again.
    if (!instance->IsActiveSelf()) {
        instance->SetActive(true);
    }

    UIBase* panel = instance->GetComponent<UIBase>();
    std::pair<std::any, std::any> args;
    if (auto it = m_OpenParams.find(uiName); it != m_OpenParams.end()) {
        args = it->second;
    }
    m_OpenParams.erase(uiName);

    // Registered before its OnOpen, so that a panel closing itself while it opens is closed like any other
    // (OnClose, its close end, the release of its instance) instead of being released behind its back.
    if (IsLoadingUI(uiName)) {
        // The transition screen is kept in its own reference and tips are not listed, so neither
        // counts in m_ActiveUIs or becomes the target of CloseTop.
        m_LoadingUI = panel;
    } else if (!IsShowTipUI(uiName) && !IsActive(uiName)) {
        m_ActiveUIs.emplace_back(uiName, panel);
    }
    // OnOpen may close the panel and release its instance, so it is looked up again through this
    // reference and the raw pointer serves only as a null test.
    platform::ObjectRef<UIBase> started(panel);
    StartPanel(*instance, panel, uiName, handle, std::move(args));
    if (UIBase* alive = started.Get();
        panel != nullptr && (alive == nullptr || alive->GetUIState() == UIBase::EUIState::Closing ||
                             alive->GetUIState() == UIBase::EUIState::Closed)) {
        return; // closed while it opened
    }
    if (panel != nullptr) {
        ReportShown(*panel);
    }
    Run(m_Slots.fireTutorialWhenOpenUI, uiName);
    m_TutorialController->FireTutorialWhenOpenUIIfNeed(uiName);
    m_PopupEventController.OnOpen(uiName);
    // The erase makes the report a single one for each request: a later open that the queue did
    // not ask for finds no entry.
    if (auto asked = PopUpOpens().find(this); asked != PopUpOpens().end() && asked->second.erase(uiName) > 0) {
        // Looked up once more, because the tutorial calls above may have closed the panel.
        if (UIBase* alive = started.Get()) {
            ReportPopUp(*alive);
        }
    }
}

namespace {

// Runs `then` once the panel's opening has ended (its layout and animation settled), at once if it has.
void WhenOpened(UIBase& panel, std::function<void(UIBase&)> then) {
    if (panel.GetUIState() == UIBase::EUIState::Opened) {
        then(panel);
        return;
    }
    // The listener must know its own id to remove itself, but the id exists only after AddListener
    // returns. The shared cell is captured first and filled afterwards. Removal keeps a later
    // reopening from running `then` again.
    auto listener = std::make_shared<platform::ui::ListenerId>(0);
    platform::ObjectRef<UIBase> ref(&panel);
    *listener = panel.OpenEndEvent().AddListener([ref, listener, then = std::move(then)] {
        if (UIBase* opened = ref.Get()) {
            opened->OpenEndEvent().RemoveListener(*listener);
            then(*opened);
        }
    });
}

// One line for a pop-up the queue opened, once it has opened: its name and its close button's window
// position.
void ReportPopUp(UIBase& panel) {
    WhenOpened(panel, [](UIBase& opened) {
        // The first active button of the usual close names, searched in this order.
        static constexpr std::string_view kCloseNames[] = {"closeBtn", "CloseButton", "closeButton", "CloseBtn",
                                                           "btnClose", "close",       "Close",       "Exit",
                                                           "CloseMask"};
        const std::vector<platform::ui::Button*> buttons =
            opened.GetGameObject()->GetComponentsInChildren<platform::ui::Button>();
        // Names form the outer loop, so their order decides. If both a "CloseMask" and a
        // "closeBtn" are active, "closeBtn" is reported, wherever the two stand in the hierarchy.
        for (const std::string_view name : kCloseNames) {
            for (platform::ui::Button* button : buttons) {
                if (button->GetGameObject()->GetName() == name && button->GetGameObject()->IsActiveInHierarchy()) {
                    platform::log::Info("[Popup] {} shown, close {}", opened.UIName(),
                                        platform::ui::WindowPosition(*button->GetGameObject()));
                    return;
                }
            }
        }
        platform::log::Info("[Popup] {} shown, no close button", opened.UIName());
    });
}

// One line for every panel once it has opened, with the bytes of the textures the renderer then holds.
void ReportShown(UIBase& panel) {
    WhenOpened(panel, [](UIBase& opened) {
        const platform::render::TextureUploader* renderer = platform::render::Texture2D::GetUploader();
        platform::log::Info("[UI] screen shown: {}, textures {} bytes", opened.UIName(),
                            renderer != nullptr ? renderer->ImageBytes() : 0);
    });
}

} // namespace

UIManager::Handle UIManager::Push(std::string_view uiName, std::any param) {
    if (!IsPanelAsset(uiName, "push")) {
        return {};
    }
    // The new entry goes on top before the lower panel is closed, since Close pops an entry only
    // when its name is the top one. With A on the stack, pushing B gives A, B; closing A keeps its
    // entry, and closing B later leaves A on top to be reopened. `param` is copied here because it
    // is moved into OpenInternal below.
    m_StackUIs.push_back({std::string(uiName), param, {}});
    if (m_StackUIs.size() > 1) {
        StackEntry& below = m_StackUIs[m_StackUIs.size() - 2];
        if (m_LoadingHandlers.contains(below.name)) {
            // A panel still loading has nothing to save, so its entry keeps the parameter it was
            // pushed with. For an open panel the current parameter is taken, which may have
            // changed through SetUiParam.
            if (UIBase* panel = GetPanel(below.name)) {
                below.param = panel->Param();
                below.state = panel->State();
            }
            if (!IsActive("UI_Match3") && !IsActive("UI_Match3StartPanel") && !IsActive(NameOfClass("UICollectMain"))) {
                FadeTransition();
            }
            const std::string name = below.name;
            Close(name);
        }
    }
    return OpenInternal(uiName, std::move(param), {});
}

// --- closing ---

void UIManager::Close(std::string_view uiName) {
    // The view may refer to a name stored in a container that is changed below, so the copy is
    // what m_OnCloseUI receives.
    const std::string name(uiName);
    bool closed = false;
    bool popped = false;
    if (IsLoadingUI(uiName)) {
        if (UIBase* transition = m_LoadingUI.Get()) {
            // Cleared before OnClose, so that a nested Close of the same name from a hook does not
            // close the transition a second time.
            m_LoadingUI.Reset();
            transition->OnClose();
        }
        closed = true;
    } else if (IsShowTipUI(uiName)) {
        // Tips do not close by name; they reach OnUICloseEndEvent through their own close.
        return;
    } else {
        auto active = std::find_if(m_ActiveUIs.begin(), m_ActiveUIs.end(),
                                   [&](const auto& entry) { return entry.first == uiName; });
        if (active != m_ActiveUIs.end()) {
            UIBase* panel = active->second.Get();
            // Removed before OnClose, which may run hooks that call the manager again; they then
            // see the panel as closed.
            m_ActiveUIs.erase(active);
            if (panel != nullptr) {
                panel->OnClose();
                // `closed` means that a live panel has taken over its own release through the
                // close-end callback, possibly after a close animation. It stays false when the
                // panel never finished loading or is already gone.
                closed = true;
            }
            if (!m_ActiveUIs.empty()) {
                if (UIBase* last = m_ActiveUIs.back().second.Get()) {
                    last->OnActive();
                }
            }
        }
        // Only the top entry is popped. A covered panel that is closed keeps its place, which is
        // what Push relies on.
        if (!m_StackUIs.empty() && m_StackUIs.back().name == uiName) {
            m_StackUIs.pop_back();
            popped = true;
        }
    }
    if (auto loading = m_LoadingHandlers.find(uiName); loading != m_LoadingHandlers.end()) {
        const Handle handle = loading->second;
        m_LoadingHandlers.erase(loading);
        // No close-end callback will come for this instance, so the handle is released directly. A
        // load still running is then no longer registered.
        if (!closed) {
            ReleaseInstance(handle);
        }
    }
    RemoveOpenOrder(uiName);
    m_OnCloseUI.Invoke(name);
    if (popped && !m_StackUIs.empty()) {
        // Copied because opening can run hooks that change the stack and invalidate a reference
        // into it.
        const StackEntry top = m_StackUIs.back();
        OpenInternal(top.name, top.param, top.state);
    }
    m_PopupEventController.OnClose(m_StackUIs);
}

void UIManager::CloseTop() {
    if (!m_ActiveUIs.empty()) {
        const std::string name = m_ActiveUIs.back().first;
        Close(name);
    }
}

void UIManager::CloseAll() {
    Run(m_Slots.recycleAllMakeUpTools);
    // The list is moved out first, so that a panel calling Close from its OnClose cannot change
    // what this loop walks over. Unlike Close, this sends no OnActive, raises no m_OnCloseUI and
    // reopens nothing from the stack.
    const auto active = std::move(m_ActiveUIs);
    m_ActiveUIs.clear();
    for (const auto& [name, ref] : active) {
        if (UIBase* panel = ref.Get()) {
            panel->OnClose();
        } else if (auto it = m_LoadingHandlers.find(name); it != m_LoadingHandlers.end()) {
            ReleaseInstance(it->second);
        }
    }
    // Loads still running lose their entry here; when one completes, OnOpenCompleted finds it no
    // longer current and releases its instance.
    m_LoadingHandlers.clear();
    m_StackUIs.clear();
    m_OpenOrders.clear();
    m_PopupEventController.OnClose(m_StackUIs);
}

void UIManager::CloseAllUIInStack() {
    if (m_StackUIs.empty()) {
        return;
    }
    // The stack is emptied before any panel closes, so a nested Close finds nothing to pop and
    // does not reopen a covered panel. The moved entries are only walked for their names.
    m_StackUIsCache = std::move(m_StackUIs);
    m_StackUIs.clear();
    for (const StackEntry& entry : m_StackUIsCache) {
        auto active =
            std::find_if(m_ActiveUIs.begin(), m_ActiveUIs.end(), [&](const auto& e) { return e.first == entry.name; });
        auto loading = m_LoadingHandlers.find(entry.name);
        // Three cases: a live panel closes itself and is released at its close end; an active
        // entry whose panel is gone has its load released; an entry that is only loading is
        // released likewise. A covered panel that is already closed matches none and is just
        // forgotten.
        if (active != m_ActiveUIs.end()) {
            UIBase* panel = active->second.Get();
            m_ActiveUIs.erase(active);
            if (panel != nullptr) {
                panel->OnClose();
            } else if (loading != m_LoadingHandlers.end()) {
                ReleaseInstance(loading->second);
            }
        } else if (loading != m_LoadingHandlers.end()) {
            ReleaseInstance(loading->second);
        }
        // Forgotten as Close forgets it, so that a later open loads the panel again.
        m_LoadingHandlers.erase(entry.name);
        RemoveOpenOrder(entry.name);
    }
    m_StackUIsCache.clear();
    m_PopupEventController.OnClose(m_StackUIs);
}

UIManager::Handle UIManager::Preload(std::string_view uiName) {
    // Repeated calls share one load and one instance.
    if (auto it = m_PreloadHandlers.find(uiName); it != m_PreloadHandlers.end()) {
        return it->second;
    }
    if (!IsPanelAsset(uiName, "preload")) {
        return {};
    }
    const std::string name(uiName);
    Handle handle = m_Services.catalog->InstantiateAsync(std::string(kAssetFolder) + name, GetUIRoot(uiName));
    m_PreloadHandlers[name] = handle;
    handle.OnCompleted([alive = m_Alive, name, handle] {
        UIManager* self = *alive;
        if (self == nullptr) {
            return;
        }
        auto it = self->m_PreloadHandlers.find(name);
        // The entry may have been removed, or replaced by a newer preload, before this one ends; a
        // failure then must not erase the newer entry.
        const bool current = it != self->m_PreloadHandlers.end() && it->second.Operation() == handle.Operation();
        if (handle.Status() != platform::assets::AsyncStatus::Succeeded) {
            if (current) {
                platform::log::Error("[UIManager] cannot preload '{}': {}", name, handle.Error());
                self->m_PreloadHandlers.erase(it);
            }
        } else if (platform::GameObject* instance = handle.Result().Get()) {
            instance->SetActive(false);
        }
    });
    return handle;
}

// Takes the lowest entry with this name off the stack without closing the panel, so that a covered
// panel is not reopened later.
void UIManager::RemovePanel(std::string_view uiName) {
    auto it = std::find_if(m_StackUIs.begin(), m_StackUIs.end(), [&](const auto& e) { return e.name == uiName; });
    if (it != m_StackUIs.end()) {
        m_StackUIs.erase(it);
        m_PopupEventController.OnClose(m_StackUIs);
    }
}

void UIManager::OnUICloseEndEvent(UIBase& panel) {
    // Tips are hidden and kept up to kShowTipPoolSize; with the pool full, further ones are
    // released like any other panel.
    if (IsShowTipUI(panel.UIName()) && m_ShowTipUIs.size() < kShowTipPoolSize) {
        panel.GetGameObject()->SetActive(false);
        m_ShowTipUIs.emplace_back(&panel);
        return;
    }
    ReleaseInstance(panel.Handle());
}

void UIManager::ReleaseInstance(const Handle& handle) {
    // Several closing paths can arrive with the same handle; the second one ends here.
    if (!handle.IsValid() || handle.IsReleased()) {
        return;
    }
    if (platform::GameObject* instance = handle.Result().Get()) {
        platform::Destroy(instance);
    }
    // A preloaded instance is gone once it has been released.
    std::erase_if(m_PreloadHandlers, [&](const auto& entry) { return entry.second.Operation() == handle.Operation(); });
    m_Services.catalog->Release(handle);
}

// --- queries ---

bool UIManager::IsPanelAsset(std::string_view uiName, std::string_view what) const {
    // Looked up, never joined to a path: only names the catalog lists open.
    if (m_Services.catalog != nullptr && m_Services.catalog->Find(std::string(kAssetFolder) + std::string(uiName))) {
        return true;
    }
    platform::log::Error("[UIManager] cannot {} '{}': no such panel asset", what, uiName);
    return false;
}

// Null covers three cases: the name is not open, it is still loading, or its object is gone.
UIBase* UIManager::GetPanel(std::string_view uiName) const {
    if (IsLoadingUI(uiName)) {
        return m_LoadingUI.Get();
    }
    auto it = std::find_if(m_ActiveUIs.begin(), m_ActiveUIs.end(), [&](const auto& e) { return e.first == uiName; });
    return it == m_ActiveUIs.end() ? nullptr : it->second.Get();
}

bool UIManager::IsActive(std::string_view uiName) const {
    return !uiName.empty() &&
           std::any_of(m_ActiveUIs.begin(), m_ActiveUIs.end(), [&](const auto& e) { return e.first == uiName; });
}

bool UIManager::IsLoaded(std::string_view uiName) const {
    return IsActive(uiName);
}

bool UIManager::IsLoading(std::string_view uiName) const {
    // Having a handle is not enough, since it stays registered while the panel is open; the name
    // must also be missing from the active list.
    return m_LoadingHandlers.contains(uiName) && !IsActive(uiName);
}

bool UIManager::IsAnyLoading() const {
    return std::any_of(m_LoadingHandlers.begin(), m_LoadingHandlers.end(),
                       [this](const auto& loading) { return !IsActive(loading.first); });
}

std::string UIManager::GetLastStackUIName() const {
    return m_StackUIs.empty() ? std::string() : m_StackUIs.back().name;
}

// An empty result can mean that the name is not on the stack or that its entry has no saved state.
std::any UIManager::GetStackUIState(std::string_view uiName) const {
    auto it = std::find_if(m_StackUIs.begin(), m_StackUIs.end(), [&](const auto& e) { return e.name == uiName; });
    return it == m_StackUIs.end() ? std::any() : it->state;
}

void UIManager::SetStackUIState(std::string_view uiName, std::any state) {
    auto it = std::find_if(m_StackUIs.begin(), m_StackUIs.end(), [&](const auto& e) { return e.name == uiName; });
    if (it != m_StackUIs.end()) {
        it->state = std::move(state);
    }
}

bool UIManager::UIStackContains(std::string_view uiName) const {
    return std::any_of(m_StackUIs.begin(), m_StackUIs.end(), [&](const auto& e) { return e.name == uiName; });
}

void UIManager::PutToastOnTop(platform::GameObject& toast) {
    auto* canvas = toast.GetComponent<platform::ui::Canvas>();
    if (canvas == nullptr) {
        canvas = toast.AddComponent<platform::ui::Canvas>();
    }
    // Without the override a nested canvas would be sorted with its parent, and the layer and
    // order set below would have no effect.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName(platform::ui::SortingLayers::Names().back());
    canvas->SetSortingOrder(kShowTipSortingOrder);
}

bool UIManager::IsRootPanel(std::string_view uiName) {
    if (std::find(std::begin(kRootPanels), std::end(kRootPanels), uiName) != std::end(kRootPanels)) {
        return true;
    }
    for (std::string_view className : kRootPanelClasses) {
        if (const PanelNames* names = PanelNameTable::Find(className)) {
            if (std::find(names->Names.begin(), names->Names.end(), uiName) != names->Names.end()) {
                return true;
            }
        }
    }
    return false;
}

platform::GameObject* UIManager::GetUIRoot(std::string_view uiName) const {
    // Without a root object, root panels go under the UI canvas too.
    if (m_Services.root != nullptr && IsRootPanel(uiName)) {
        return m_Services.root;
    }
    return m_Services.canvas;
}

void UIManager::FadeTransition() {
    Run(m_Slots.fadeTransition);
}

void UIManager::RemoveOpenOrder(std::string_view uiName) {
    // Removes every occurrence, so a name that was entered more than once is gone after one call.
    std::erase_if(m_OpenOrders, [&](const std::string& name) { return name == uiName; });
}

} // namespace orvel::ui
