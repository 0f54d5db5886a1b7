#pragma once
// The pop-up queue: panels that features want to show unasked (an event opened, a result is ready, a system
// unlocked, a gift pack, a daily reward) wait here, and the screens the player returns to pull them one at a
// time.
//
//   views.RegisterView(ViewSourceType::PersonRank, ViewType::ActivityOpen, [&] { ui.Open("UI_PersonRank"); });
//   views.PopView(PopViewSourceType::MainPage);   // runs the first due action; true when one ran
//
// Each kind of pop-up has its own queue, at most one item per feature, in ascending priority of the
// feature's "PBPopViews" row (equal priorities in the order they came). A feature's first opening pop-up of
// the save goes to the first-open queue, which comes before everything else, and is marked in the save's
// `firstTimeMap`. Pages pull in their own order (see PopView). Nothing is pulled while a tutorial or the
// limited make-up event runs. Items are not saved. Main thread only.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace Orvel::Match3::Config {
class PBPopViews;
}

namespace orvel::ui {

// Which feature queued the pop-up.
enum class ViewSourceType : int32_t {
    Default = 0,
    SevenDaysSign = 1,
    PhysicalStrength = 2,
    CollectMainHeart = 3,
    CollectMainPropeller = 4,
    WinningStreak = 5,
    TotalPass = 6,
    PersonRank = 7,
    GuildCollect = 8,
    PersonSkills = 9,
    GVG = 10,
    EndlessGift = 11,
    SpecialDeal = 12,
    BattlePass = 13,
    PVE = 14,
    GVGRank = 15,
    Guild = 16,
    InfiniteLevel = 17,
    LimitMakeUp = 18,
    LightningRust = 19,
    BigExchange = 20,
    Pinata = 21,
    PveShopOpen = 22,
    MakeUpContest = 23,
    GlamRoom = 24,
    RankPvp = 25,
    FlipCard = 26,
    MainTriggerGiftPack = 27,
    NewPvp = 32,
};

// The kind of pop-up.
enum class ViewType : int32_t {
    Default = 0,
    ActivityOpen = 1,
    ActivityCaculate = 2,
    GiftPackOpen = 3,
    Reward = 4,
    SystemUnlock = 5,
    SystemCommon = 6,
};

// The screen that pulls.
enum class PopViewSourceType : int32_t { MainPage = 1, CaculatePage = 2, CaculateFailPage = 3 };

struct ViewManagerItem {
    std::function<void()> action;
    int priority = 0;
};

// What the queue reads of the player and the running features; an empty function counts as "no" (0 for
// the level, nothing marked).
struct ViewManagerServices {
    std::function<const ::Orvel::Match3::Config::PBPopViews*()> popViews{};
    // The save's firstTimeMap: whether the feature's opening pop-up was queued before, and marking it (1;
    // written by the save's normal saving).
    std::function<bool(int32_t source)> hasFirstTime{};
    std::function<void(int32_t source)> markFirstTime{};
    std::function<int32_t()> mainLevel{};
    std::function<bool()> isTutorialRunning{};
    std::function<bool()> isLimitMakeUpRunning{};
};

class ViewManager {
public:
    // A queue: (feature, item) in ascending priority.
    using ItemList = std::vector<std::pair<ViewSourceType, ViewManagerItem>>;

    explicit ViewManager(ViewManagerServices services = {});

    // Reads the priorities of the "PBPopViews" rows.
    void LazyInit();
    void RegisterView(ViewSourceType viewSourceType, ViewType viewType, std::function<void()> action);
    // Removes the feature's item of that kind; for ActivityOpen from the first-open queue as well.
    void UnregisterFromView(ViewSourceType viewSourceType, ViewType viewType);
    // Removes the feature's system-unlock item; true when there was one.
    bool UnregisterView(ViewSourceType viewSourceType);
    // Runs at most one queued action for the page; true when one ran.
    bool PopView(PopViewSourceType popViewSourceType);

    // The main screen's next return releases nothing: a panel closed only to make way for the feature the
    // player is entering (which may open once its server answers). Taken by that return.
    void HoldNextMainPop() { m_HoldNextMainPop = true; }
    bool TakeHeldMainPop() { return std::exchange(m_HoldNextMainPop, false); }

    int PopLevel = 0;
    // Pop-ups the main screen took in a row (kept by the main screen).
    int PopTimes = 0;
    std::map<int32_t, int32_t> PopViewsMap; // feature -> priority

    ItemList ActivityCaculateList;
    ItemList ActivityFirstOpenList;
    ItemList ActivityOpenList;
    ItemList GiftPackOpenList;
    ItemList RewardList;
    ItemList SystemCommonList;
    ItemList SystemUnlockList;

private:
    ItemList* ListOf(ViewType viewType);
    // Runs and removes the first item of the first non-empty list.
    static bool RunFirst(std::initializer_list<ItemList*> lists);

    ViewManagerServices m_services;
    bool m_HoldNextMainPop = false;
};

} // namespace orvel::ui
