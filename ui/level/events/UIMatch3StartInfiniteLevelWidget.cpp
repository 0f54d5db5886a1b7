/*
 * Loads the leaderboard once at start, fills the block with copies of a row template, and on the
 * button announces a changed place before opening the main panel. Start runs FirstFrame, which
 * waits for Request and passes the rows to InitRank; the button runs Enter, which waits for
 * RankChange and then opens the panel. Both paths share m_RankData, which stays without a value
 * until rows arrive. The coroutines are static and hold an ObjectRef or copies, because the widget
 * may be destroyed while they wait.
 */
#include "ui/level/events/UIMatch3StartInfiniteLevelWidget.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "player/PlayerData.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/loaders/PrefabLoader.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/rank/UIMatch3StartRankItemWidget.h"

#include <algorithm>

namespace orvel::ui::level {

namespace {

// The place is the row's position, not a field of the row: a match at index 2 gives 3. An empty
// user id is refused first, since it would match a row whose id is unset.
int32_t RankOf(const RankRows& rows) {
    const player::PlayerData* player = UIServices::Player();
    if (player == nullptr || player->UserId().empty()) {
        return 0;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].base().userid() == player->UserId()) {
            return static_cast<int32_t>(i) + 1;
        }
    }
    return 0;
}

} // namespace

void UIMatch3StartInfiniteLevelWidget::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3StartInfiniteLevelWidget>("UIMatch3StartInfiniteLevelWidget",
                                                                                "UIWidget");
}

void UIMatch3StartInfiniteLevelWidget::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    RankItem = GetUIRef<UIMatch3StartRankItemWidget>("RankItem");
    Content = GetUIRef<platform::GameObject>("Content");
    Loading = GetUIRef<platform::GameObject>("Loading");
    NoExist = GetUIRef<platform::GameObject>("NoExist");
    BindButton("EnterButton", [this] { m_Running = OnEnterButton(); });
}

void UIMatch3StartInfiniteLevelWidget::Start() {
    m_Running = FirstFrame(platform::ObjectRef<UIMatch3StartInfiniteLevelWidget>(this));
}

void UIMatch3StartInfiniteLevelWidget::OnDestroy() {
    // Request reads this flag after its wait and drops the rows if it is set, even when the
    // reference still resolves.
    m_IsDestroyed = true;
}

platform::Task<void>
UIMatch3StartInfiniteLevelWidget::FirstFrame(platform::ObjectRef<UIMatch3StartInfiniteLevelWidget> self) {
    if (UIMatch3StartInfiniteLevelWidget* widget = self.Get()) {
        SetActive(widget->RankItem, false);
        SetActive(widget->Loading, true);
        SetActive(widget->Content, false);
    }
    std::optional<RankRows> rows = co_await Request(self);
    // Resolved again because the pointer taken before the wait may no longer be valid.
    UIMatch3StartInfiniteLevelWidget* widget = self.Get();
    if (widget == nullptr) {
        co_return;
    }
    widget->m_RankData = std::move(rows);
    // Returning here leaves Loading shown and Content hidden. An empty list does have a value, so
    // it goes on and shows NoExist.
    if (!widget->m_RankData) {
        co_return;
    }
    widget->InitRank(*widget->m_RankData);
    SetActive(widget->Loading, false);
    SetActive(widget->NoExist, widget->m_RankData->empty());
    SetActive(widget->Content, true);
}

platform::Task<std::optional<RankRows>> UIMatch3StartInfiniteLevelWidget::RequestRankDataList() {
    return Request(platform::ObjectRef<UIMatch3StartInfiniteLevelWidget>(this));
}

platform::Task<std::optional<RankRows>>
UIMatch3StartInfiniteLevelWidget::Request(platform::ObjectRef<UIMatch3StartInfiniteLevelWidget> self) {
    std::optional<RankRows> rows;
    bool failed = false;
    try {
        rows = co_await LevelEventServices::Controllers().InfiniteLevelGetRankAsync(false);
    } catch (...) {
        // A failed leaderboard leaves the waiting mark: the event has no rows to show.
        failed = true;
    }
    const UIMatch3StartInfiniteLevelWidget* widget = self.Get();
    if (failed || widget == nullptr || widget->m_IsDestroyed) {
        rows.reset();
    }
    co_return rows;
}

// Copies go under the template's own parent. Earlier copies are not removed, so a second call adds
// a second set of rows.
void UIMatch3StartInfiniteLevelWidget::InitRank(const RankRows& rows) {
    UIMatch3StartRankItemWidget* rowTemplate = RankItem.Get();
    platform::GameObject* parent = rowTemplate != nullptr ? rowTemplate->GetGameObject()->GetParent() : nullptr;
    if (parent == nullptr) {
        platform::log::Error("[UIMatch3StartInfiniteLevelWidget] no row template to copy");
        return;
    }
    // 25 rows draw 10, 4 rows draw 4, and none draws nothing.
    const size_t count = std::min(rows.size(), static_cast<size_t>(kMaxRows));
    for (size_t i = 0; i < count; ++i) {
        platform::GameObject* copy = platform::ui::Instantiate(*rowTemplate->GetGameObject(), parent);
        if (copy == nullptr) {
            continue;
        }
        // FirstFrame hid the template, so its copy has to be shown.
        SetActive(copy, true);
        PrefabLoader::PlaceAtOrigin(*copy);
        if (auto* row = copy->GetComponent<UIMatch3StartRankItemWidget>()) {
            row->Init(static_cast<int>(i) + 1, rows[i]);
        }
    }
}

int32_t UIMatch3StartInfiniteLevelWidget::GetMyRank() const {
    // Searches the whole list, not just the rows drawn: a player in place 37 gets 37.
    return m_RankData ? RankOf(*m_RankData) : 0;
}

platform::Task<void> UIMatch3StartInfiniteLevelWidget::OpenRankChangeIfNeed() {
    return RankChange(m_RankData.value_or(RankRows{}), GetMyRank());
}

// Takes the rows by value so they live in the coroutine while it waits. With last place 0 and
// current place 5, 5 is saved silently. With 5 and 5, or with the player not in the list, nothing
// happens and the saved place stays. With 5 and 3, the panel gets rows[2], current 3 and previous
// 5.
platform::Task<void> UIMatch3StartInfiniteLevelWidget::RankChange(RankRows rows, int32_t myRank) {
    ILevelEventControllers& controllers = LevelEventServices::Controllers();
    const int32_t lastRank = controllers.InfiniteLevelGetLastRank();
    if (lastRank < 1) {
        if (myRank > 0) {
            controllers.InfiniteLevelUpdateLastRank(myRank);
        }
        co_return;
    }
    if (myRank < 1 || myRank == lastRank) {
        co_return;
    }
    // The index is valid because myRank is at least 1 here and was found in these same rows.
    const InfiniteRankChange change{
        .RankData = rows[static_cast<size_t>(myRank) - 1], .CurrentRank = myRank, .PrevRank = lastRank};
    // The new place is saved from the loaded callback, not before, so a panel that never reports
    // loading leaves the change to be announced next time. The callback asks for the controllers
    // again, as others may be installed by then.
    co_await controllers.OpenInfiniteRankChange(
        change, [myRank] { LevelEventServices::Controllers().InfiniteLevelUpdateLastRank(myRank); });
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

platform::Task<void> UIMatch3StartInfiniteLevelWidget::OnEnterButton() {
    return Enter(platform::ObjectRef<UIMatch3StartInfiniteLevelWidget>(this));
}

platform::Task<void>
UIMatch3StartInfiniteLevelWidget::Enter(platform::ObjectRef<UIMatch3StartInfiniteLevelWidget> self) {
    UIMatch3StartInfiniteLevelWidget* widget = self.Get();
    if (widget == nullptr || !widget->m_RankData) {
        co_return;
    }
    // Copied before the wait, so the main panel can still open with its rows if the widget is gone
    // afterwards.
    RankRows rows = *widget->m_RankData;
    co_await widget->OpenRankChangeIfNeed();
    LevelEventServices::Controllers().OpenPanel(kMainPanelClass, std::move(rows), true);
}

} // namespace orvel::ui::level
