/*
 * Shows shared widgets over the player's state and lets a button claim a small reward, then
 * watches until the counters have caught up. OnOpen installs the main screen helper first, since
 * the counters are looked up through it, then sets the red dots, fills the cells and binds the
 * buttons. Claim starts the reward flow, reads the new totals and hands both to the WatchClaim
 * routine, which polls once a frame. m_Claiming spans that whole stretch and blocks a second claim
 * until the routine clears it.
 */
#include "ui/framework/demo/UITestWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/GameLogic.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/counters/AnimateNumberTextWidget.h"
#include "ui/framework/demo/UITestCurrencyWidget.h"
#include "ui/framework/reddot/NotificationManager.h"
#include "ui/framework/tooltip/TooltipManager.h"
#include "ui/framework/widgets/UIPropWidet.h"

#include <fmt/format.h>

#include <array>

namespace orvel::ui {
namespace {

// One item cell: its path below "Frame", the item id and the count as display text. ShowTooltip
// reads the ids from the same table.
struct DemoCell {
    const char* path;
    int item;
    const char* count;
};
// Diamonds, stars, a timed booster and timed make-up money.
constexpr std::array<DemoCell, 4> kCells{
    {{"Items/Cell0", 11, "x50"}, {"Items/Cell1", 12, "x3"}, {"Items/Cell2", 105, "x1"}, {"Items/Cell3", 81, "x1"}}};
// This order is also the index order of the totals arrays and of the numbers in the log lines: 0
// diamonds, 1 stars, 2 lives. Reordering it would mislabel the logs.
constexpr std::array<EUIMainIcon, 3> kCounters{EUIMainIcon::Diamond, EUIMainIcon::Star, EUIMainIcon::Life};

} // namespace

void UITestWidgets::RegisterTypes() {
    platform::ui::ComponentRegistry::Register<UITestWidgets>(std::string(kClassName), "UIBase");
    UITestCurrencyWidget::RegisterType();
}

void UITestWidgets::OnOpen() {
    UIBase::OnOpen();
    m_MainScreen.Install(*GetGameObject());
    // Reminders live as long as their activities' controllers: here, for the process.
    static RedDotSystem::NotificationModule events(Activity_ID{kEventsActivity});
    // Function statics are built on the first opening and outlive the panel; later openings reuse
    // them and only set the reminders again.
    static RedDotSystem::NotificationModule shop(Activity_ID{kShopActivity});
    static RedDotSystem::NotificationModule mail(Activity_ID{kMailActivity});
    events.SetRewardReminder(3);
    shop.SetOpenReminder(true);
    mail.SetCommonReminder(true);

    platform::GameObject* frame = GetGameObject()->Find("Frame");
    if (frame == nullptr) {
        // Nothing is bound yet on this path, so a later opening tries again.
        return;
    }
    for (const DemoCell& cell : kCells) {
        if (platform::GameObject* object = frame->Find(cell.path)) {
            if (auto* widget = object->GetComponent<UIPropWidet>()) {
                widget->RefreshUI(cell.item, cell.count, nullptr);
            }
        }
    }
    // The player state may have loaded after the counters were made.
    for (const EUIMainIcon icon : kCounters) {
        if (UITestCurrencyWidget* counter = m_MainScreen.Counter(icon)) {
            counter->Refresh();
        }
    }
    // Listeners stay on the buttons between openings, so binding each time would run an action
    // once more per click after every reopening.
    if (!m_ButtonsBound) {
        m_ButtonsBound = true;
        BindButton("Frame/InfoBtn", [this] { ShowTooltip(); });
        BindButton("Frame/ClaimBtn", [this] { Claim(); });
    }
    ShowTooltip();
}

void UITestWidgets::OnClose() {
    m_MainScreen.Uninstall();
    UIBase::OnClose();
}

void UITestWidgets::OnDestroy() {
    // Repeats the step from OnClose for a panel that is destroyed without having been closed.
    m_MainScreen.Uninstall();
    UIBase::OnDestroy();
}

// Given to m_MainScreen as its condition: true while this panel is the last entry of the manager's
// active list. The list is tested for being empty first because back() on an empty one is
// undefined.
bool UITestWidgets::IsLastActive() const {
    const UIManager* manager = Manager();
    return manager != nullptr && !manager->ActiveUIs().empty() && manager->ActiveUIs().back().second.Get() == this;
}

// A missing object or button is passed over silently, and the action is then dropped.
void UITestWidgets::BindButton(std::string_view path, std::function<void()> action) {
    platform::GameObject* object = GetGameObject()->Find(path);
    if (auto* button = object != nullptr ? object->GetComponent<platform::ui::Button>() : nullptr) {
        button->OnClick().AddListener(std::move(action));
    }
}

void UITestWidgets::ShowTooltip() {
    platform::GameObject* anchor = GetGameObject()->Find("Frame/InfoBtn/TipAnchor");
    if (TooltipManager* tips = TooltipManager::Instance(); tips != nullptr && anchor != nullptr) {
        std::vector<int> ids;
        // Matched by index with the ids from kCells, so these numbers must follow the table's
        // order and its count texts: "x50" is 50, "x3" is 3.
        std::vector<int> counts{50, 3, 1, 1};
        for (const DemoCell& cell : kCells) {
            ids.push_back(cell.item);
        }
        tips->DisplayTooltip(std::move(ids), std::move(counts), anchor, static_cast<int>(kCells.size()), 0, 0, 0, 1.0f,
                             "Rewards");
    }
}

void UITestWidgets::Claim() {
    if (m_Claiming) {
        return;
    }
    player::PlayerData* player = UIServices::Player();
    // Checked before m_Claiming is set, so a failed attempt leaves the button usable.
    if (player == nullptr || !GameLogic::HasFlow(typeid(ClaimReward))) {
        platform::log::Error("[UI] widgets demo: nothing to claim with (no player state or no claim-reward flow)");
        return;
    }
    m_Claiming = true;
    ClaimReward::OpenParam param{.Rewards = {kClaimRewards.begin(), kClaimRewards.end()}, .CloseCallBack = [] {
                                     platform::log::Info("[UI] widgets demo: the reward pop-up closed");
                                 }};
    platform::Task<void> claim = GameLogic::GetFlow<ClaimReward>().Execute(std::move(param), player::EItemReason::Mail);
    // Granted within the call: what the counters must reach.
    std::array<int, 3> totals{};
    std::string claimed;
    for (size_t i = 0; i < kCounters.size(); ++i) {
        UITestCurrencyWidget* counter = m_MainScreen.Counter(kCounters[i]);
        // A missing counter gives a total of 0 here, and CountersShow then never succeeds, so the
        // watch ends in its time-out message.
        totals[i] = counter != nullptr ? counter->PlayerCount() : 0;
    }
    for (const auto& [id, count] : kClaimRewards) {
        // Builds "100 of item 11, 5 of item 12, 5 of item 13"; the comma goes in front of every
        // reward but the first.
        claimed += fmt::format("{}{} of item {}", claimed.empty() ? "" : ", ", count, id);
    }
    platform::log::Info("[UI] widgets demo: claimed {}; totals {} diamonds, {} stars, {} lives", claimed, totals[0],
                        totals[1], totals[2]);
    // The routine takes over the task and a copy of the totals, as both are needed long after this
    // call has returned.
    StartRoutine(WatchClaim(std::move(claim), totals));
}

// The text must equal the plain number, so 1200 matches "1200" but not "1,200". A counter with an
// animated widget must also have finished, since the right text alone does not prove that it has
// stopped; one without it is judged by its text.
bool UITestWidgets::CountersShow(const std::array<int, 3>& totals) const {
    for (size_t i = 0; i < kCounters.size(); ++i) {
        const UITestCurrencyWidget* counter = m_MainScreen.Counter(kCounters[i]);
        const platform::ui::Text* text = counter != nullptr ? counter->Text.Get() : nullptr;
        const AnimateNumberTextWidget* count = counter != nullptr ? counter->animText.Get() : nullptr;
        if (text == nullptr || text->GetText() != fmt::format("{}", totals[i]) ||
            (count != nullptr && !count->IsCompleted())) {
            return false;
        }
    }
    return true;
}

// Parameters are taken by value because the coroutine outlives the caller's locals. It waits for
// two independent things, the counters and the task, which may finish in either order.
platform::Routine UITestWidgets::WatchClaim(platform::Task<void> claim, std::array<int, 3> totals) {
    const double started = GetTime().RealtimeSinceStartup();
    bool counted = false;
    bool done = false;
    while (!counted || !done) {
        if (!counted && CountersShow(totals)) {
            counted = true;
            platform::log::Info("[UI] widgets demo counters show {} diamonds, {} stars, {} lives", totals[0], totals[1],
                                totals[2]);
        }
        if (!done && claim.IsCompleted()) {
            done = true;
            if (claim.IsFaulted()) {
                try {
                    // Rethrowing is how the stored exception's message is reached.
                    std::rethrow_exception(claim.Exception());
                } catch (const std::exception& e) {
                    platform::log::Error("[UI] widgets demo: the claim failed: {}", e.what());
                }
            } else {
                platform::log::Info("[UI] widgets demo: the claim's task completed");
            }
        }
        // The limit of kCountersWaitSeconds applies to the counters only; the task is awaited for
        // as long as it runs.
        if (!counted && GetTime().RealtimeSinceStartup() - started > kCountersWaitSeconds) {
            platform::log::Error("[UI] widgets demo: the counters did not reach {} diamonds, {} stars, {} lives",
                                 totals[0], totals[1], totals[2]);
            // Marked as counted to end this half of the wait and to log the error once.
            counted = true;
        }
        co_await platform::NextFrame{};
    }
    // Reached one frame after both halves are finished; from here a new claim is accepted.
    m_Claiming = false;
}

} // namespace orvel::ui
