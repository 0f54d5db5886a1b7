#pragma once
// The account deletion panel, "ui_Account": an explanation page with a delete button, then a confirmation
// page on which the player types the user id exactly as the settings panel shows it (without "QT").
//
//   panels.Open("ui_Account");   // the settings panel's delete button, over it
//
// A typed id that differs in any way (the "QT" prefix, a space, the case) only logs "Delete Account Error".
// A matching one asks the account channel to delete the user; the channel wipes the local save and every
// preference, and quits, only after a reply with code 0. Nothing is shown while the request runs; a failed
// one leaves everything as it was. Main thread only.

#include "platform/core/Task.h"
#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::profile::settings {

class UIAccount : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIAccount";
    static constexpr std::string_view kUIName = "ui_Account";

    static void RegisterType();

    // The input's text equals PlayerData::GetTrimmedUid, compared exactly.
    bool ValidateAccount();
    void OndeleteButtonClick();
    void OnconfirmButtonClick();

protected:
    void InitUIRefs() override;
    void OnOpen() override;
    // Once a page is up, for the window tests: "[UI] account deletion shown: cancel at x y, delete at x y",
    // then "[UI] account deletion confirm shown: input at x y, confirm at x y".
    void LateUpdate() override;

private:
    bool m_IsInit = false;
    bool m_Reported = false;
    platform::Task<void> m_delete;
};

} // namespace orvel::profile::settings
