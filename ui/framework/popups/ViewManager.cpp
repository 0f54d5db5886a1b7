/*
 * Queues pop-up actions by kind and hands them out one per pull. RegisterView looks up the
 * feature's priority, picks a list and keeps it sorted; PopView chooses which lists a page may
 * draw from and in what order, and RunFirst removes and runs the front item. The priorities come
 * from LazyInit, so a feature without a row there cannot queue anything. While an action runs, a
 * counter makes PopUpActionRuns answer true.
 */
#include "ui/framework/popups/ViewManager.h"
#include "ui/framework/popups/PopUpActions.h"

#include "PBKxPopView.pb.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace orvel::ui {

namespace {

bool Ask(const std::function<bool()>& query) {
    // Calling an empty std::function would throw, so an absent query answers false.
    return query && query();
}

// A count instead of a flag, because an action may pull another one: the inner end brings 2 back
// to 1, and the outer action still counts as running. All managers share it.
int& RunningActions() {
    static int running = 0;
    return running;
}

} // namespace

bool PopUpActionRuns() {
    return RunningActions() > 0;
}

ViewManager::ViewManager(ViewManagerServices services) : m_services(std::move(services)) {
    LazyInit();
}

void ViewManager::LazyInit() {
    PopViewsMap.clear();
    const auto* table = m_services.popViews ? m_services.popViews() : nullptr;
    // Without a table the map stays empty and RegisterView refuses each request until LazyInit
    // runs again with one.
    if (table == nullptr) {
        return;
    }
    for (const auto& row : table->popviews()) {
        // If an id occurs twice, the first row's priority stays.
        PopViewsMap.try_emplace(row.id(), row.priority());
    }
}

ViewManager::ItemList* ViewManager::ListOf(ViewType viewType) {
    switch (viewType) {
    case ViewType::ActivityOpen:
        return &ActivityOpenList;
    case ViewType::ActivityCaculate:
        return &ActivityCaculateList;
    case ViewType::GiftPackOpen:
        return &GiftPackOpenList;
    case ViewType::Reward:
        return &RewardList;
    case ViewType::SystemUnlock:
        return &SystemUnlockList;
    case ViewType::SystemCommon:
        return &SystemCommonList;
    case ViewType::Default:
        break;
    }
    return nullptr;
}

void ViewManager::RegisterView(ViewSourceType viewSourceType, ViewType viewType, std::function<void()> action) {
    const int32_t source = static_cast<int32_t>(viewSourceType);
    auto row = PopViewsMap.find(source);
    if (row == PopViewsMap.end()) {
        platform::log::Error("RegisterView PopViewsMap.TryGetValue failed{}", source);
        return;
    }
    ItemList* list = ListOf(viewType);
    if (list == nullptr) {
        return;
    }
    if (viewType == ViewType::ActivityOpen) {
        // The mark is set on queueing, not on showing. A feature's first request goes to
        // ActivityFirstOpenList; a second one, now marked, goes to ActivityOpenList even if the
        // first still waits.
        if (!(m_services.hasFirstTime && m_services.hasFirstTime(source))) {
            list = &ActivityFirstOpenList;
            if (m_services.markFirstTime) {
                m_services.markFirstTime(source);
            }
        }
    }
    if (std::any_of(list->begin(), list->end(), [&](const auto& e) { return e.first == viewSourceType; })) {
        return; // the queued request keeps its own action
    }
    list->emplace_back(viewSourceType, ViewManagerItem{std::move(action), row->second});
    // The smallest number comes first. The sort must be stable to keep arrival order among equals:
    // priorities 5, 2, 5 become 2, 5, 5 with the two fives in the order they were queued.
    std::stable_sort(list->begin(), list->end(),
                     [](const auto& a, const auto& b) { return a.second.priority < b.second.priority; });
}

void ViewManager::UnregisterFromView(ViewSourceType viewSourceType, ViewType viewType) {
    const auto remove = [&](ItemList& list) {
        std::erase_if(list, [&](const auto& e) { return e.first == viewSourceType; });
    };
    if (ItemList* list = ListOf(viewType)) {
        remove(*list);
        // RegisterView may have put the item in either list, so both are searched.
        if (viewType == ViewType::ActivityOpen) {
            remove(ActivityFirstOpenList);
        }
    }
}

bool ViewManager::UnregisterView(ViewSourceType viewSourceType) {
    return std::erase_if(SystemUnlockList, [&](const auto& e) { return e.first == viewSourceType; }) > 0;
}

bool ViewManager::RunFirst(std::initializer_list<ItemList*> lists) {
    for (ItemList* list : lists) {
        if (!list->empty()) {
            // Removed before it runs: the action may queue or pull again.
            std::function<void()> action = std::move(list->front().second.action);
            list->erase(list->begin());
            if (action) {
                // The destructor lowers the count even if the action throws.
                struct Running {
                    Running() { ++RunningActions(); }
                    ~Running() { --RunningActions(); }
                } running;
                action();
            }
            return true;
        }
    }
    return false;
}

bool ViewManager::PopView(PopViewSourceType popViewSourceType) {
    if (Ask(m_services.isTutorialRunning) || Ask(m_services.isLimitMakeUpRunning)) {
        return false;
    }
    switch (popViewSourceType) {
    case PopViewSourceType::CaculateFailPage: {
        if (RunFirst({&ActivityCaculateList})) {
            return true;
        }
        const int32_t level = m_services.mainLevel ? m_services.mainLevel() : 0;
        // Lets a reward out once per level reached: with PopLevel 0 and level 12 one runs and
        // PopLevel becomes 12, so further failures at 12 release none until level 13. PopView
        // draws from RewardList nowhere else.
        if (!RewardList.empty() && PopLevel < level) {
            RunFirst({&RewardList});
            PopLevel = level;
            return true;
        }
        return false;
    }
    case PopViewSourceType::CaculatePage:
        return RunFirst({&ActivityFirstOpenList, &ActivityCaculateList, &SystemUnlockList, &ActivityOpenList});
    case PopViewSourceType::MainPage:
        break;
    }
    // The main page uses the result page's order and adds gift packs and common system pop-ups at
    // the end; a lone gift pack therefore waits until the main page pulls.
    return RunFirst({&ActivityFirstOpenList, &ActivityCaculateList, &SystemUnlockList, &ActivityOpenList,
                     &GiftPackOpenList, &SystemCommonList});
}

} // namespace orvel::ui
