#pragma once
// The one place through which panels are opened, stacked and closed. A panel is addressed by its asset
// name; "UI/" + name is instantiated from the asset catalog under one of the two UI roots, initialised with
// the caller's open parameter and opened.
//
//   UIManager ui({.catalog = &catalog, .root = canvasData.Root, .canvas = canvasData.Canvas});
//   ui.Push<UIKxMall>(UIKxMall::OpenParam{.source = 3});  // covers the top panel, which comes back on close
//   ui.Open("UI_MakeSurePanel", {});                     // by name
//   ui.Close<UIKxMall>();
//
// Loads complete on a later frame (catalog Pump). Pushing closes and releases the panel below after saving
// its parameter and view state (UIBase::State); closing the top panel loads the one below anew and hands it
// both back through Init. A closed panel's instance is released when it reaches Closed.
//
// Safety: a name opens only when "UI/" + name is an address the catalog lists; anything else (unknown,
// "../x", a path) is one error line, returns an invalid handle and leaves nothing behind. A load that fails
// is one error line and leaves no entry, so a later open tries again. An exception thrown by a panel's Init
// or OnOpen is logged; the panel stays registered and can be closed.
//
// Typed calls find the name through the panel name table: a panel class declares
// `static constexpr std::string_view kClassName = "UIKxMall";`. A class without an assigned name makes the
// typed calls throw std::runtime_error("need generate name map"). Main thread only.
//
// Notices (after Init with the services the composition root wires):
//   ui.ShowTip(LocalizedString("Match3", "UI_NotEnough"));   // a toast; up to 5 closed toasts are reused
//   network.OnGameResponseError.Add([&](int32_t code, const std::string& msg) { ui.OnGameResponseError(code, msg); });
//   ui.PromptOffline(true, true);                            // offline notice, or the login-failed prompt
// A server error shows a toast, or one prompt at a time: while an error prompt is open or loading, further
// errors are dropped. The shell reaches the manager through PanelManager() (shell::IPanelManager).

#include "platform/assets/AssetCatalog.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/UIEvent.h"
#include "shell/common/IPanelManager.h"
#include "ui/framework/IRequestLayer.h"
#include "ui/framework/ITutorialController.h"
#include "ui/framework/NameMap.h"
#include "ui/framework/PanelNameTable.h"
#include "ui/framework/PopupEventController.h"
#include "ui/framework/UIBase.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform {
class GameObject;
}
namespace orvel::platform::l10n {
class LocalizedString;
}
namespace Orvel::Match3::Config {
class PBKxPay;
class ServerError;
} // namespace Orvel::Match3::Config

namespace orvel::ui {

struct UIManagerServices {
    platform::assets::AssetCatalog* catalog = nullptr;
    // Full-screen panels (level screen, transitions, toasts, plots, main screen); null: the canvas.
    platform::GameObject* root = nullptr;
    // Every other panel.
    platform::GameObject* canvas = nullptr;
};

// Slots the compositions above the framework fill; empty, they do nothing.
struct UIManagerSlots {
    // The blurred backdrop fades in over the screen (an open over two panels, a push over a panel).
    std::function<void()> fadeTransition{};
    // The scene-blur camera becomes the blur source (an open over the make-up play panel).
    std::function<void()> useSceneBlurSource{};
    // Tutorials that start when a panel opens.
    std::function<void(std::string_view uiName)> fireTutorialWhenOpenUI{};
    // Make-up tools on screen go back to their pool (before closing everything).
    std::function<void()> recycleAllMakeUpTools{};
};

// What the notices need of the rest of the game; each empty one does nothing (or the stated default).
struct UINoticeServices {
    // Null: online, no session, no request announced.
    IRequestLayer* requests = nullptr;
    // The server error table; null (or no function): codes have no row.
    std::function<const ::Orvel::Match3::Config::ServerError*()> serverErrors{};
    // The button of a level-3 server error; empty: the installed game restart (UIServices::GameRestart).
    std::function<void()> restartGame{};
    // The text of a "Match3" key; empty: the UI system's localization, else the key itself.
    std::function<std::string(std::string_view key)> localize{};
    // The screen's counters follow (true) or keep their numbers (false) while a reward pop-up shows.
    std::function<void(bool autoSync)> setRewardAutoSync{};
    // The reward pop-up's open parameter for (item id, count) pairs; empty: the pairs themselves.
    std::function<std::any(std::vector<std::pair<int32_t, int32_t>> rewards)> makeRewardParam{};
    // The mall's open parameter for a payment source; empty: the source itself (int32_t).
    std::function<std::any(int32_t paymentSource)> makeMallParam{};
};

class UIManager {
public:
    using Handle = platform::assets::InstantiateHandle;

    // The names of panel class T, from the panel name table.
    template <class T> struct UIInfo {
        static const std::string& Name() { return Entry().Name; }
        static const std::vector<std::string>& Names() { return Entry().Names; }

    private:
        static const PanelNames& Entry() {
            static const PanelNames none;
            const PanelNames* names = PanelNameTable::Find(T::kClassName);
            return names ? *names : none;
        }
    };

    using StackEntry = UIStackEntry;

    static constexpr std::string_view kAssetFolder = "UI/";
    // The panel name of a prefab address in kAssetFolder ("UI/UI_Mail" -> "UI_Mail"); empty for any other.
    static constexpr std::string_view PanelNameOf(std::string_view prefabAddress) {
        return prefabAddress.starts_with(kAssetFolder) ? prefabAddress.substr(kAssetFolder.size()) : std::string_view();
    }
    static constexpr std::string_view kTransitionName = "UI_Transitions_001";
    static constexpr std::string_view kShowTipName = "UI_ShowTip";
    // Closed toasts kept for reuse; a further one is released.
    static constexpr size_t kShowTipPoolSize = 5;
    // A toast's own sorting, on the highest sorting layer: above every panel and raised widget.
    static constexpr int kShowTipSortingOrder = 30000;
    // The reward pop-up, by its class (its asset is "UI_Reward").
    static constexpr std::string_view kRewardPopClass = "CommonRewardPopPanel";
    // Diamonds, as a reward item.
    static constexpr int32_t kDiamondItemId = 11;
    // Object layer of UI objects (what the UI cameras draw).
    static constexpr int kUILayer = 5;

    explicit UIManager(UIManagerServices services, UIManagerSlots slots = {});
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;
    ~UIManager();

    // --- opening and closing by name ---
    Handle Open(std::string_view uiName, std::any param = {});
    Handle Push(std::string_view uiName, std::any param = {});
    void Close(std::string_view uiName);
    // Closes the last active panel.
    void CloseTop();
    // Closes every panel except the transition, toasts and preloaded instances; raises no OnCloseUI.
    void CloseAll();
    // Closes every panel of the push stack and forgets their names, so a later open loads them anew.
    void CloseAllUIInStack();
    // Builds the panel hidden ahead of its open, which then shows it without waiting. The same handle for a
    // name already preloaded.
    Handle Preload(std::string_view uiName);
    // Drops the first stack entry of that name without closing anything.
    void RemovePanel(std::string_view uiName);

    // --- typed ---
    template <class T> static const std::string& GetUIName() {
        const std::string& name = UIInfo<T>::Name();
        if (name.empty()) {
            throw std::runtime_error("need generate name map");
        }
        return name;
    }
    template <class T> Handle Open(std::any param = {}) { return Open(GetUIName<T>(), std::move(param)); }
    template <class T> Handle Push(std::any param = {}) { return Push(GetUIName<T>(), std::move(param)); }
    template <class T> void Close() { Close(GetUIName<T>()); }
    template <class T> T* Get(std::string_view uiName) const { return dynamic_cast<T*>(GetPanel(uiName)); }
    template <class T> T* Get() const { return Get<T>(GetUIName<T>()); }
    template <class T> bool IsLoaded() const { return IsLoaded(GetUIName<T>()); }
    template <class T> bool IsLoading() const { return IsLoading(GetUIName<T>()); }
    template <class T> std::any GetStackUIState() const { return GetStackUIState(GetUIName<T>()); }
    template <class T> void SetStackUIState(std::any state) { SetStackUIState(GetUIName<T>(), std::move(state)); }
    template <class T> bool UIStackContains() const { return UIStackContains(GetUIName<T>()); }

    // --- queries ---
    // The transition panel for its name, else the active panel of that name; null when there is none.
    UIBase* GetPanel(std::string_view uiName) const;
    // Loaded: active (whatever its open or close state). Loading: a load is registered, not yet active.
    bool IsLoaded(std::string_view uiName) const;
    bool IsLoading(std::string_view uiName) const;
    // Whether any panel is loading.
    bool IsAnyLoading() const;
    int GetStackCount() const { return static_cast<int>(m_StackUIs.size()); }
    // Empty when the stack is empty.
    std::string GetLastStackUIName() const;
    const std::vector<StackEntry>& StackUIs() const { return m_StackUIs; }
    // Of the first entry of that name from the bottom; empty when none.
    std::any GetStackUIState(std::string_view uiName) const;
    void SetStackUIState(std::string_view uiName, std::any state);
    bool UIStackContains(std::string_view uiName) const;
    // Active panels in the order they became active; the last one is the last active panel. A null panel
    // is an instance without UIBase.
    const std::vector<std::pair<std::string, platform::ObjectRef<UIBase>>>& ActiveUIs() const { return m_ActiveUIs; }
    // Names in the order they were (re)opened, most recent last.
    const std::vector<std::string>& OpenOrders() const { return m_OpenOrders; }
    static bool IsLoadingUI(std::string_view uiName) { return uiName == kTransitionName; }
    static bool IsShowTipUI(std::string_view uiName) { return uiName == kShowTipName; }
    // Where a panel of that name is placed.
    platform::GameObject* GetUIRoot(std::string_view uiName) const;
    // Full-screen panels (the level screen, the plot panels, ...) go under the root, below the UI canvas's
    // own layers (its blurred backdrop among them); the others go on the UI canvas.
    static bool IsRootPanel(std::string_view uiName);

    void FadeTransition();

    // --- notices ---
    void Init(UINoticeServices services);
    // A toast with a localized text (which follows the locale) or a plain one.
    void ShowTip(const platform::l10n::LocalizedString& stringReference);
    void ShowTip(std::string text);
    // The toast of a server error code, whatever its level; nothing for a code without a row.
    void ShowErrCode(int errcode);
    // The request layer's server-error event.
    void OnGameResponseError(int code, const std::string& msg);
    // Offline: the offline notice (pushed or opened) unless one is stacked. Online without a session: the
    // login-failed prompt. Online with a session: nothing.
    void PromptOffline(bool showNetwork, bool push);
    // The offline notice unless one is stacked.
    void OpenOffline(bool showNetwork);
    // Purchases the store completed outside the purchase flow, just granted: their rewards in the reward
    // pop-up. The slot-machine product alone shows nothing.
    void OnResumeOrder(const std::vector<::Orvel::Match3::Config::PBKxPay>& pays);
    // What OnResumeOrder shows: per item id in order of first appearance, the products' diamonds (as item 11)
    // and every filled item slot, summed.
    static std::vector<std::pair<int32_t, int32_t>>
    ResumedOrderRewards(const std::vector<::Orvel::Match3::Config::PBKxPay>& pays);
    int IdleToasts() const { return static_cast<int>(m_ShowTipUIs.size()); }
    // The text of a "Match3" key through the notices' localization.
    std::string Localize(std::string_view key) const;
    IRequestLayer& Requests() const { return m_Notices.requests ? *m_Notices.requests : IRequestLayer::None(); }
    // The manager as the shell sees it.
    shell::IPanelManager& PanelManager() { return m_PanelManager; }

    // --- events ---
    // A new open of a name started.
    platform::ui::UIEvent<const std::string&>& OnOpenUI() { return m_OnOpenUI; }
    // Every Close (except of the toast name).
    platform::ui::UIEvent<const std::string&>& OnCloseUI() { return m_OnCloseUI; }

    UIManagerSlots& Slots() { return m_Slots; }
    // The menu tutorials; a stand-in that runs nothing until SetTutorialController (null: the stand-in
    // again). Told after every panel open.
    ITutorialController& TutorialController() { return *m_TutorialController; }
    void SetTutorialController(ITutorialController* controller) {
        m_TutorialController = controller != nullptr ? controller : &m_NoTutorials;
    }
    platform::assets::AssetCatalog* Catalog() const { return m_Services.catalog; }
    // Time-in-feature events, fed with every open and every stack change.
    PopupEventController& GetPopupEventController() { return m_PopupEventController; }

private:
    // The shell's view: every call goes to the manager.
    class PanelManagerPort : public shell::IPanelManager {
    public:
        explicit PanelManagerPort(UIManager& manager) : m_manager(manager) {}
        void CloseTop() override { m_manager.CloseTop(); }
        void CloseAll() override { m_manager.CloseAll(); }
        void Push(std::string_view panel) override { m_manager.Push(panel, {}); }
        void Open(std::string_view panel) override { m_manager.Open(panel, {}); }
        void PushMall(int32_t paymentSource) override;
        void ShowTip(std::string_view text) override { m_manager.ShowTip(std::string(text)); }

    private:
        UIManager& m_manager;
    };

    void ShowTipParam(std::any param);
    // A toast lies under the UI root, which draws before the UI canvas's panels: its canvas sorts on its own
    // so that it shows over whatever is open.
    static void PutToastOnTop(platform::GameObject& toast);
    // Init and OnOpen of a built panel (errors logged), in front of its siblings, stretched over its root.
    void StartPanel(platform::GameObject& instance, UIBase* panel, const std::string& uiName, const Handle& handle,
                    std::pair<std::any, std::any> args);
    void PushPrompt(std::string title, std::string content, std::function<void()> callback);
    Handle OpenInternal(std::string_view uiName, std::any param, std::any state);
    void OnOpenCompleted(const std::string& uiName, const Handle& handle);
    // The close-end callback of every panel: its instance goes.
    void OnUICloseEndEvent(UIBase& panel);
    // Destroys the instance (when it was built) and gives its load back to the catalog.
    void ReleaseInstance(const Handle& handle);
    bool IsActive(std::string_view uiName) const;
    // True when "UI/" + name is a catalog address; else one error line.
    bool IsPanelAsset(std::string_view uiName, std::string_view what) const;
    void RemoveOpenOrder(std::string_view uiName);

    UIManagerServices m_Services;
    UIManagerSlots m_Slots;
    ITutorialController m_NoTutorials;
    ITutorialController* m_TutorialController = &m_NoTutorials;
    NameMap<Handle> m_LoadingHandlers;
    NameMap<std::pair<std::any, std::any>> m_OpenParams;
    NameMap<Handle> m_PreloadHandlers;
    std::vector<StackEntry> m_StackUIs;
    std::vector<StackEntry> m_StackUIsCache;
    platform::ObjectRef<UIBase> m_LoadingUI;
    std::vector<std::pair<std::string, platform::ObjectRef<UIBase>>> m_ActiveUIs;
    std::vector<std::string> m_OpenOrders;
    platform::ui::UIEvent<const std::string&> m_OnOpenUI;
    platform::ui::UIEvent<const std::string&> m_OnCloseUI;
    PopupEventController m_PopupEventController;
    UINoticeServices m_Notices;
    std::vector<platform::ObjectRef<UIBase>> m_ShowTipUIs;
    PanelManagerPort m_PanelManager{*this};
    // Load completions check it: a completion after the manager is gone does nothing.
    std::shared_ptr<UIManager*> m_Alive;
};

} // namespace orvel::ui
