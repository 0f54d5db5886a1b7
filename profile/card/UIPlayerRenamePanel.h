#pragma once
// The rename panel, "UI_PlayerRenamePanel": a name field, a random-name button (one name a second at most)
// and a confirm button that stores the name through the one name rule (PlayerNameRule).
//
//   panels.Open<UIPlayerRenamePanel>(UIPlayerRenamePanel::OpenParam{.allowClose = true});   // the own card
//   panels.Push("UI_PlayerRenamePanel");                                                     // a naming plot
//
// Opened without a parameter (the plot's road) the panel has no close control and closes only once a name
// is confirmed; with `allowClose` the field starts with the current name and a confirmation is toasted. An
// empty name is refused with "Name_Is_Null". Main thread only.

#include "platform/core/Task.h"
#include "ui/framework/UIBase.h"

#include <optional>
#include <string>
#include <string_view>

namespace orvel::profile::card {

class UIPlayerRenamePanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIPlayerRenamePanel";
    static constexpr std::string_view kUIName = "UI_PlayerRenamePanel";
    static constexpr float kRandomCooldownSeconds = 1.0f;

    struct OpenParam {
        // Completed with true once a name is confirmed.
        std::optional<platform::TaskCompletionSource<bool>> task{};
        bool allowClose = false;
    };

    static void RegisterType();
    // A name from the random name table of the current language.
    static std::string GetRandomNameByLocalLanguage();

    void OnOpen() override;
    void OnClose() override;
    void Update() override;
    // Once per opening, when it takes touches: "[UI] rename panel shown: name at x y, random at x y, confirm
    // at x y" (window pixels), the line the program tests type and tap by.
    void LateUpdate() override;

    void OnEditEnd(const std::string& text);
    void OnrandomNameBtnClick();
    void OnsureBtnClick();
    void OnClickClose();

    // --- what tests read ---
    const std::string& InputName() const { return m_InputName; }

protected:
    void InitUIRefs() override;

private:
    void RefreshBtn();

    OpenParam _openParam;
    std::string m_InputName;
    bool canRandom = true;
    float timer = 0.0f;
    bool m_IsInit = false;
    bool m_Reported = false;
};

} // namespace orvel::profile::card
