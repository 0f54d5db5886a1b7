#pragma once
// What the main screen shows unasked: the queued pop-ups it releases when it is the top screen again, the
// forced-update panel, the new-version mark from the periodic version poll, the start-up pop-ups, the
// pending store orders and the periodic request for contest results.
//
//   MainScreenPopups popups({.openPanel = ..., .showNewVersion = ...});
//   popups.SubscribeVersion(VersionUpdateMgr::Instance());     // at open; removed when destroyed
//   main->StartRoutine(popups.PullVersionProcess(versions));    // every 30 to 59 s while the screen lives
//   main->StartRoutine(popups.PopWindow());                     // each return to the main screen
//
// Release rule: 0.5 s after a return, the forced-update panel when the app is below the minimum version;
// otherwise one queued pop-up of the main page, except after two in a row: the close of the second releases
// none, and the player's next return of their own shows none and starts the count again; a pop-up whose item opened
// no panel counts as shown and closed at once, so that the player's next return is their own. A return releases
// nothing when the main screen is no longer the player's by then (a panel on top or loading) or when it only
// made way for a feature the player is entering (ViewManager::HoldNextMainPop); the items stay queued. A failed or
// unreadable version file changes nothing. Routines run on the host they are started on and die with it. Main thread
// only.

#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace orvel::shell {
class VersionUpdateMgr;
}
namespace orvel::ui {
class ViewManager;
}
namespace Orvel::Match3::Config {
class RankPVPOpenTime;
class MakeupContestConfigItem;
} // namespace Orvel::Match3::Config

namespace orvel::meta::main_screen {

struct MainScreenPopupHost {
    // Opens a panel by class name; empty: nothing opens.
    std::function<void(std::string_view className)> openPanel;
    // Shows the new-version mark.
    std::function<void()> showNewVersion;
    // A whole number of seconds from `low` to `high` inclusive; empty: a uniform draw of its own.
    std::function<int(int low, int high)> randomSeconds;
    // The seven-day entry's refresh (`UpdateSevenDaysOpen`).
    std::function<void()> updateSevenDaysOpen;
    // Whether the main screen is the only panel showing and no panel is loading; empty: it is.
    std::function<bool()> isMainAlone;
};

class MainScreenPopups {
public:
    static constexpr double kPopDelaySeconds = 0.5;
    static constexpr int kMaxPopsInRow = 2;
    static constexpr int kPollMinSeconds = 30;
    static constexpr int kPollMaxSeconds = 59;
    static constexpr double kPraiseBackDelaySeconds = 1.0;
    static constexpr float kResultRequestSeconds = 300.0f;
    static constexpr std::string_view kVersionUpdatePanel = "UIKxVersionUpdatePanel";

    explicit MainScreenPopups(MainScreenPopupHost host);
    ~MainScreenPopups();
    MainScreenPopups(const MainScreenPopups&) = delete;
    MainScreenPopups& operator=(const MainScreenPopups&) = delete;

    // --- release of queued pop-ups ---
    // One queued pop-up of the main page unless two came in a row; true when one was released. After two, a
    // return that is the close of the second (`afterPopup`) keeps the count; the player's own return resets it.
    static bool PopUI(ui::ViewManager& views, bool afterPopup = false);
    platform::Routine PopWindow();

    // --- start-up pop-ups ---
    // The seven-day login pop-up and entry; the praise-back permission 1 s later (on `host`).
    void ProcessPopWindow(platform::Component& host);
    void PopSevenDayRewardPanel();
    platform::Routine AllowPraiseBackPopup();

    // --- version poll ---
    void SubscribeVersion(shell::VersionUpdateMgr& versions);
    void UnsubscribeVersion();
    platform::Routine PullVersionProcess(shell::VersionUpdateMgr& versions);
    void OnNewVersionAvailable();
    void OnForceUpdateVersion() { _forceUpdateVersion = true; }
    bool ForceUpdateVersion() const { return _forceUpdateVersion; }

    // --- orders and contest results ---
    // The Google payment handler's check of paid, undelivered orders; errors are ignored.
    static void TryResumePurchasedOrder();
    // Asks for contest results when more than 300 s passed since the last request (`timer`, reset then).
    static void TryCalculateSuitGame(float& timer);

    // --- next contest seasons ---
    // The first season (table order) that begins later than the server time; null when none.
    static const ::Orvel::Match3::Config::RankPVPOpenTime* GetNextRankPvpContestConfig();
    static const ::Orvel::Match3::Config::MakeupContestConfigItem* GetNextMakeupContestConfig();
    // The next ranked PVP season for a prompt; without one, one log line and null (no prompt).
    static const ::Orvel::Match3::Config::RankPVPOpenTime* NextRankPvpSeasonForPrompt();

private:
    int RandomSeconds(int low, int high);

    MainScreenPopupHost m_host;
    bool _forceUpdateVersion = false;
    // The last release ran an item that opened a panel: the next return is most likely its close.
    bool m_popupReleased = false;
    // Last: they go first, before anything their handlers use.
    platform::Subscription m_invalidListener;
    platform::Subscription m_newVersionListener;
};

} // namespace orvel::meta::main_screen
