/*
 * Decides what the main screen shows without being asked. PopWindow waits, then opens the
 * forced-update panel or lets PopUI release one queued pop-up; the pop count lives in the
 * ViewManager, while m_popupReleased says whether the next return is expected to be a pop-up
 * closing. The version poll only starts fetches: the outcome arrives through the two
 * subscriptions, and OnForceUpdateVersion sets the flag that PopWindow tests first. The routines
 * use this object again after their waits, so it must outlive them.
 */
#include "meta/main_screen/entries/MainScreenPopups.h"

#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "sdk/core/SDK.h"
#include "sdk/core/SDKTypes.h"
#include "shell/config/ConfigManager.h"
#include "shell/version/VersionUpdateMgr.h"
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/seams/UIServices.h"

#include "PBKxActivityRankPVP.pb.h"
#include "PBKxMakeupContest.pb.h"

#include <exception>
#include <random>
#include <utility>

namespace orvel::meta::main_screen {

MainScreenPopups::MainScreenPopups(MainScreenPopupHost host) : m_host(std::move(host)) {}

MainScreenPopups::~MainScreenPopups() = default;

// --- release of queued pop-ups ---

bool MainScreenPopups::PopUI(ui::ViewManager& views, bool afterPopup) {
    // Trace from 0: two releases bring the count to 2; the close of the second comes with
    // afterPopup true and leaves 2; the player's own return sets 0 but still releases nothing; the
    // return after that releases again.
    if (views.PopTimes >= kMaxPopsInRow) {
        if (!afterPopup) {
            views.PopTimes = 0;
        }
        return false;
    }
    if (!views.PopView(ui::PopViewSourceType::MainPage)) {
        return false;
    }
    // Counted only after PopView succeeded, so a return that finds nothing to release does not use
    // up one of the two.
    ++views.PopTimes;
    return true;
}

platform::Routine MainScreenPopups::PopWindow() {
    co_await platform::Seconds{kPopDelaySeconds};
    // Tested before the queue is looked up, so the update panel opens even without a ViewManager
    // and no queued item is released beside it.
    if (_forceUpdateVersion) {
        if (m_host.openPanel) {
            m_host.openPanel(kVersionUpdatePanel);
        }
        co_return;
    }
    ui::ViewManager* views = ui::ViewManagerInstall::Current();
    if (views == nullptr) {
        co_return;
    }
    // The return that only made way for a feature, or one the player has left again within the delay.
    if (views->TakeHeldMainPop() || (m_host.isMainAlone && !m_host.isMainAlone())) {
        platform::log::Info("[UI] main screen: queued pop-ups held, the screen is not the player's now");
        co_return;
    }
    // Read and cleared in one step, and only past the early exits above: a held return leaves the
    // flag for the next one.
    const bool afterPopup = std::exchange(m_popupReleased, false);
    const bool released = PopUI(*views, afterPopup);
    // An item that opened no panel (the screen is still the player's) was shown and closed at once: no close of it
    // is to come, so the next return is the player's own.
    m_popupReleased = released && !(m_host.isMainAlone && m_host.isMainAlone());
}

// --- start-up pop-ups ---

void MainScreenPopups::ProcessPopWindow(platform::Component& host) {
    PopSevenDayRewardPanel();
    // The permission comes a second later on the host's routine, so this call returns without
    // waiting for it.
    host.StartRoutine(AllowPraiseBackPopup());
}

void MainScreenPopups::PopSevenDayRewardPanel() {
    if (ISevenDaysFeature* days = MainScreenFeatures::Current().sevenDays) {
        days->LoginPopSevenDays();
    }
    if (m_host.updateSevenDaysOpen) {
        m_host.updateSevenDaysOpen();
    }
}

// The feature is looked up after the wait, so the one registered at that moment gets the
// permission.
platform::Routine MainScreenPopups::AllowPraiseBackPopup() {
    co_await platform::Seconds{kPraiseBackDelaySeconds};
    if (IPraiseBackFeature* praise = MainScreenFeatures::Current().praiseBack) {
        praise->SetCanPopPraiseBack(true);
    }
}

// --- version poll ---

void MainScreenPopups::SubscribeVersion(shell::VersionUpdateMgr& versions) {
    // Dropping the old listeners first means a repeated call replaces them, and one event never
    // reaches this object twice.
    UnsubscribeVersion();
    m_invalidListener = versions.OnVersionInvalid.Subscribe([this] { OnForceUpdateVersion(); });
    m_newVersionListener = versions.OnNewVersionAvailable.Subscribe([this] { OnNewVersionAvailable(); });
}

void MainScreenPopups::UnsubscribeVersion() {
    m_invalidListener.Reset();
    m_newVersionListener.Reset();
}

int MainScreenPopups::RandomSeconds(int low, int high) {
    if (m_host.randomSeconds) {
        return m_host.randomSeconds(low, high);
    }
    // One generator for all instances, seeded on first use and not locked. Both ends can be drawn,
    // and low must not exceed high.
    static std::minstd_rand random{std::random_device{}()};
    return std::uniform_int_distribution<int>(low, high)(random);
}

// Waits before the first fetch and draws a new delay each round. The loop has no exit of its own,
// so it runs until its host stops it, and `versions` must live that long.
platform::Routine MainScreenPopups::PullVersionProcess(shell::VersionUpdateMgr& versions) {
    while (true) {
        co_await platform::Seconds{static_cast<double>(RandomSeconds(kPollMinSeconds, kPollMaxSeconds))};
        versions.FetchRemoteVersion();
    }
}

void MainScreenPopups::OnNewVersionAvailable() {
    if (m_host.showNewVersion) {
        m_host.showNewVersion();
    }
}

// --- orders and contest results ---

void MainScreenPopups::TryResumePurchasedOrder() {
    try {
        // Only exceptions derived from std::exception are swallowed; others still reach the
        // caller.
        sdk::SDK::ResumePurchasedOrder(sdk::ESDKType::Google);
    } catch (const std::exception&) {
        // The next open tries again.
    }
}

void MainScreenPopups::TryCalculateSuitGame(float& timer) {
    if (timer <= kResultRequestSeconds) {
        return;
    }
    // Reset before the player check: without a player state the request is skipped and the next
    // try is another 300 s away. A timer of exactly 300 does not fire yet.
    timer = 0.0f;
    if (player::PlayerData* player = ui::UIServices::Player()) {
        player->RequestUserCaculateResult(player::ReturnMainPanel);
    }
}

// --- next contest seasons ---

namespace {

// The first row, in table order, whose season starts later than the server time; null without the table,
// the player state or such a row.
template <class Table, class Rows, class Start>
auto FirstSeasonAfterNow(Rows rows, Start start) -> decltype(&(*rows(std::declval<const Table&>()).begin()).value()) {
    shell::ConfigManager* configs = ui::UIServices::Configs();
    const player::PlayerData* player = ui::UIServices::Player();
    const Table* table = configs != nullptr ? configs->Get<Table>() : nullptr;
    if (table == nullptr || player == nullptr) {
        return nullptr;
    }
    const int64_t now = player->SeverTimeNow();
    // The result is the first match, not the nearest: with now = 200 and starts 100, 500, 300 it
    // is the row for 500. It points into the config table, so it must not be kept beyond the
    // table's life.
    for (const auto& row : rows(*table)) {
        if (start(row.value()) > now) {
            return &row.value();
        }
    }
    return nullptr;
}

} // namespace

const ::Orvel::Match3::Config::RankPVPOpenTime* MainScreenPopups::GetNextRankPvpContestConfig() {
    using Table = ::Orvel::Match3::Config::PBRankPVPOpenTime;
    // The explicit reference return keeps the rows uncopied; a copy would leave the returned
    // pointer dangling.
    return FirstSeasonAfterNow<Table>(
        [](const Table& t) -> const auto& { return t.configs(); }, [](const auto& row) { return row.begintime(); });
}

const ::Orvel::Match3::Config::MakeupContestConfigItem* MainScreenPopups::GetNextMakeupContestConfig() {
    using Table = ::Orvel::Match3::Config::MakeupContestConfig;
    return FirstSeasonAfterNow<Table>(
        [](const Table& t) -> const auto& { return t.items(); }, [](const auto& row) { return row.timelowerlimit(); });
}

const ::Orvel::Match3::Config::RankPVPOpenTime* MainScreenPopups::NextRankPvpSeasonForPrompt() {
    const auto* next = GetNextRankPvpContestConfig();
    if (next == nullptr) {
        platform::log::Info("[RankPvp] no future season: no prompt");
    }
    return next;
}

} // namespace orvel::meta::main_screen
