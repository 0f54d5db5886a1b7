#pragma once
// The offline notice, "UI_Offline", opened when a feature needs the server and the device has no network.
// Two looks: the notice ("offlineroot", over the dark blurred backdrop "blurblackroot"), or only the
// animation ("animationroot").
//
//   manager.Push<UIOfflinePanel>(UIOfflinePanel::OpenParam{.showNetWork = true});
//
// "ContinueButton" closes the notice (a panel it was pushed over comes back as after any push);
// "CloseButton" closes it and then clears the manager's push stack, so none of the covered panels comes
// back. Opened without an OpenParam it keeps the prefab's look.

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::ui {

class UIOfflinePanel : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIOfflinePanel";

    struct OpenParam {
        // True: the notice; false: the animation.
        bool showNetWork = true;
    };

    void OnOpen() override;
    void ClosePanel() { Close(); }

    // Registers "UIOfflinePanel" (base "UIBase").
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    void OnCloseButton();

    bool m_IsInit = false;
    platform::ObjectRef<platform::GameObject> m_offlineRoot;
    platform::ObjectRef<platform::GameObject> m_animationRoot;
    platform::ObjectRef<platform::GameObject> m_blurBlackRoot;
};

} // namespace orvel::ui
