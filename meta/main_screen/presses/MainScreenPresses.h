#pragma once
// What each feature entry of the main screen opens when pressed: a panel pushed by its class, the
// feature's own road (its entry provider's Open), or, for a feature still locked, its preview or opening
// page. A feature whose slot in MainScreenFeatures is empty, or whose entry nobody registered, does nothing;
// presses that need the server show the offline notice first.
//
//   MainScreenPresses::OnClickGlamroom();    // the glam room, or its opening page below the level
//   MainScreenPresses::OnPvpClick();
//
// Panels go through story::MainScreenServices' panel manager (none: nothing opens). Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::meta::main_screen {

class MainScreenPresses {
public:
    // Overall event config entries.
    static constexpr int32_t kRankPvpSystem = 27;
    static constexpr int32_t kGlamRoomSystem = 29;
    // `UIGlamRoom` source type of the main screen's entry.
    static constexpr int32_t kGlamroomSource = 0;

    static void OnPvpClick();
    static void OnweekPackButtonClick();
    static void OnLimitedRoomButtonClick();
    static void OnguildBtnClick();
    static void OnmailBtnClick();
    static void OngvgBtnClick();
    static void OnCollectProgressButtonClick();
    static void OntotalpassButtonClick();
    static void OnEndlessGiftButtonClick();
    static void OnLimitedPackButtonClick();
    static void OnLimitedShopButtonClick();
    static void OpenPlayerRankPanel();
    static void OnPersonalSkillsButtonClick();
    static void OnlimitMakeUpBtnClick();
    static void OngachaBtnClick();
    static void OnmakeupgiftButtonClick();
    static void OnBigExchangeBtnClick();
    static void OnpinataButtonClick();
    static void OnClickLiveStream();
    static void OnthemePackClick();
    static void OnsuitgamesRootClick();
    static void OnsevendaysBtnClick();
    static void OnluckyDrawEntryClick();
    static void OnflipCardEntryClick();
    static void OnacculumatechargeButtonClick();
    // The activity board ("UI_activity_entry"): every event's poster.
    static void OnactivityEntryButtonClick();
    static void OnClickGlamroom();
    static void OnClickRankPvp() {}
    // The "not open" prompt with a localized content entry.
    static void ShowPopup(std::string_view contentEntry);

    // --- for the features' own presses (their entry providers' Open), through the same panel manager ---
    // Pushes (or opens) the panel of a class; false (one log line) when it has no panel name.
    static bool PushClass(std::string_view className, bool push = true, std::any param = {});
    // A panel named by configuration (a class or a panel name): opened only when its class is registered or
    // its asset is in the catalog; else one log line.
    static bool OpenConfiguredPanel(const std::string& name, bool push);

private:
    // Offline: the offline notice (true); the press then stops.
    static bool PromptIfOffline();
    static void PushNotOpenPrompt(std::string content);
};

} // namespace orvel::meta::main_screen
