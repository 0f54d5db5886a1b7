// The main screen's feature entries over recording fakes: the subscriptions and their removal, the order of
// each group refresh, empty slots, the show rules that are tables, the progress entries and the pop-ups that
// are queued once per season.

#include "meta/main_screen/entries/MainScreenEntries.h"
#include "FeatureFakes.h"
#include "platform/core/GameObject.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/RecordingTasks.h"
#include "ui/framework/SharedWidgetTest.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/framework/popups/ViewManagerInstall.h"
#include "ui/framework/widgets/ExpandableUIController.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

using meta::main_screen::MainScreenEntries;
using meta::main_screen::MainScreenEntryHost;
using meta::main_screen::MainScreenEntryViews;
using meta::main_screen::MainScreenFeatures;
using meta::main_screen::test::AllFeatures;
using meta::main_screen::test::Journal;
using platform::GameObject;
using ui::ViewSourceType;

using EndingTasks = RecordingTasks;

// Runs MainScreenEntries against fake features that write their calls into m_journal, and checks
// which entries show, what was called and in what order. The fixture makes an object for each view
// slot and passes them on through m_views, while m_host's callbacks write to the same journal, so
// feature calls and main screen calls share one sequence. A typical test creates AllFeatures, sets
// fields on the fakes, calls a refresh or raises an event, and reads the outcome with Shown and
// Take. Slots that only one test needs are filled before it calls Make.
class MainScreenEntriesTest : public SharedWidgetTest {
protected:
    MainScreenEntriesTest() {
        ui::UIServices::SetTasks(&m_tasks);
        m_root = MakeRect(m_canvas, "Entries", {1080, 1920});
        m_views.guildBtn = Entry("guildBtn");
        m_views.limitMakeUpEntry = Entry("limitMakeUpEntry", true);
        m_views.acculumatechargeButton = Entry("acculumatechargeButton");
        m_views.MakeUpMoneyBtn = Entry("MakeUpMoneyBtn");
        m_views.liveRedPoint = Entry("liveRedPoint");
        m_views.themePack = Entry("themePack");
        m_views.luckyDrawRoot = Entry("luckyDrawRoot");
        m_views.LimitedRoomButton = Entry("LimitedRoomButton");
        m_views.LimitedPackButton = Entry("LimitedPackButton");
        m_views.EndlessGiftButton = Entry("EndlessGiftButton");
        m_views.weekPackButton = Entry("weekPackButton");
        m_views.GuildCollectIcon = Entry("GuildCollectIcon", true);
        m_views.PersonalSkillsButton = Entry("PersonalSkillsButton");
        m_views.sevendaysBtn = Entry("sevendaysBtn", true);
        m_views.LightningRustIcon = Entry("LightningRustIcon", true);
        m_views.flipCardRoot = Entry("flipCardRoot", true);
        m_views.gachaBtn = Entry("gachaBtn", true);
        m_views.BigExchangeBtn = Entry("BigExchangeBtn", true);
        m_views.makeupgiftButton = Entry("makeupgiftButton");
        m_views.totalpassButton = Entry("totalpassButton", true);
        m_views.totalpassProcessRoot = Entry("totalpassProcessRoot");
        m_views.totalpassFinish = Entry("totalpassFinish");
        m_views.pinataButton = Entry("pinataButton", true);
        m_views.pinataProcessRoot = Entry("pinataProcessRoot");
        m_views.pinataFinish = Entry("pinataFinish");
        m_views.gvgRoot = Entry("gvgRoot", true);
        m_views.playerRankRoot = Entry("playerRankRoot", true);
        m_views.pvpRedDot = Entry("pvpRedDot");
        m_views.liveBtn = Entry("liveBtn");
        m_views.pveEnterBtn = Entry("pveEnterBtn");
        m_views.totalpass_progress = Entry("totalpass_progress")->AddComponent<platform::ui::Image>();
        m_views.totalpass_label = Entry("totalpass_label")->AddComponent<platform::ui::Text>();
        m_views.pinata_progress = Entry("pinata_progress")->AddComponent<platform::ui::Image>();
        m_views.pinata_label = Entry("pinata_label")->AddComponent<platform::ui::Text>();
        m_views.LimitedRoomMoneyText = Entry("LimitedRoomMoneyText")->AddComponent<platform::ui::Text>();
        m_host.OnPlayerProfileUpdate = [this] { m_journal.emplace_back("main.OnPlayerProfileUpdate"); };
        m_host.OnMainUpdate = [this](bool) { m_journal.emplace_back("main.OnMainUpdate"); };
        // The host gets the address of the fixture's own event, so a test can raise the top
        // screen's state change itself.
        m_host.OnStateUpdate = &m_stateUpdate;
    }
    // m_tasks goes away with the fixture, so UIServices has to let go of its address first.
    ~MainScreenEntriesTest() override { ui::UIServices::SetTasks(nullptr); }

    // Also files the object under its name for Shown; using a name twice would replace the earlier
    // object there.
    GameObject* Entry(const std::string& name, bool expandable = false) {
        GameObject* object = MakeRect(m_root, name, {100, 100});
        if (expandable) {
            object->AddComponent<ui::ExpandableUIWidget>();
        }
        m_objects[name] = object;
        return object;
    }
    // Shown (plain) or requested (expandable).
    bool Shown(const std::string& name) const {
        // at() throws for an unknown name, so a misspelt entry fails the test instead of passing
        // as hidden.
        GameObject* object = m_objects.at(name);
        // For an expandable entry the answer is the state asked of its widget; the object's own
        // active flag is not consulted.
        if (auto* member = object->GetComponent<ui::ExpandableUIWidget>()) {
            return member->control;
        }
        return object->IsActiveSelf();
    }
    // Held by pointer so that a test can end the entries with reset() in mid-test and look at what
    // stays subscribed.
    std::unique_ptr<MainScreenEntries> Make() { return std::make_unique<MainScreenEntries>(m_views, m_host); }
    // Swapping leaves the journal empty, so each call returns only what was written since the last
    // one. Tests also call it without using the result, to drop the calls made during setup.
    Journal Take() {
        Journal taken;
        taken.swap(m_journal);
        return taken;
    }

    // Declared ahead of m_host, whose callbacks write into it, and so destroyed after them.
    Journal m_journal;
    EndingTasks m_tasks;
    GameObject* m_root = nullptr;
    std::map<std::string, GameObject*> m_objects;
    MainScreenEntryViews m_views;
    MainScreenEntryHost m_host;
    platform::ui::UIEvent<bool> m_stateUpdate;
};

TEST_F(MainScreenEntriesTest, OpeningSubscribesTwentySevenHandlersOnceAndDestructionRemovesThem) {
    AllFeatures features(m_journal);
    auto entries = Make();
    entries->RegisterActivitysActions();
    // Five of these remain when no feature is installed, as the empty slot test shows, so 22
    // belong to the features.
    EXPECT_EQ(entries->SubscriptionCount(), 27u);
    EXPECT_EQ(m_player->OnLevelChanged.Count(), 1u);
    EXPECT_EQ(m_player->OnPropChanged.Count(), 1u);
    EXPECT_EQ(m_tasks.Live(), 1u);
    // Adds the handlers of two events, so the pair must carry two between them.
    EXPECT_EQ(features.playerRank.OnOpen.Count() + features.playerRank.OnRankResult.Count(), 2u);

    // One raise runs its handler once.
    Take();
    features.gacha.UpdateGachaEntry.Invoke();
    EXPECT_EQ(Take(), Journal{"gacha.IsShowActivityEntry"});
    m_stateUpdate.Invoke(true);
    EXPECT_EQ(Take(), Journal{"main.OnMainUpdate"});
    m_player->OnPlayerProfileUpdate.Invoke();
    EXPECT_EQ(Take(), Journal{"main.OnPlayerProfileUpdate"});

    entries.reset();
    EXPECT_EQ(m_player->OnLevelChanged.Count(), 0u);
    EXPECT_EQ(m_player->OnPropChanged.Count(), 0u);
    EXPECT_EQ(m_tasks.Live(), 0u);
    EXPECT_EQ(features.gacha.UpdateGachaEntry.Count(), 0u);
    EXPECT_EQ(features.lightningRush.OnStateChanged.Count(), 0u);
    // Raised again after the entries are gone: a handler left behind would write to the journal or
    // call into a destroyed object.
    m_stateUpdate.Invoke(true);
    features.totalPass.OnUpdate.Invoke();
    EXPECT_TRUE(Take().empty());
}

TEST_F(MainScreenEntriesTest, FeaturesGoneBeforeTheScreenLeaveNothingToRemove) {
    auto entries = Make();
    {
        // The inner scope destroys the features while the entries are still subscribed to them.
        AllFeatures features(m_journal);
        entries->RegisterActivitysActions();
        EXPECT_EQ(entries->SubscriptionCount(), 27u);
    }
    Take();
    // Their events are gone: ending the screen's subscriptions must not reach them, and the events that
    // outlive the features still lose their handlers.
    entries->UnRegisterActivitysActions();
    EXPECT_EQ(entries->SubscriptionCount(), 0u);
    EXPECT_EQ(m_player->OnLevelChanged.Count(), 0u);
    EXPECT_EQ(m_tasks.Live(), 0u);
    EXPECT_EQ(m_stateUpdate.ListenerCount(), 0u);
    // Destruction after an explicit removal has nothing left to remove and must not call anything.
    entries.reset();
    EXPECT_TRUE(Take().empty());
}

// Whole journals are compared, so an extra, a missing or a swapped call fails the group.
TEST_F(MainScreenEntriesTest, EachGroupRefreshesItsEntriesInOrder) {
    AllFeatures features(m_journal);
    auto entries = Make();
    struct Case {
        const char* group;
        std::function<void()> run;
        Journal expected;
    };
    // Ten calls from eight entries: the limited make-up and the live room make two each, and the
    // other six make one.
    const Journal levelEight = {"guild.ActivityNoticeLevel",
                                "limitMakeUp.IsShowActivityEntry",
                                "limitMakeUp.RefreshRewardCount",
                                "pinata.IsOpenInMatch",
                                "accumulateCharge.IsOpenInMatch",
                                "liveRoom.UnlockConfig",
                                "liveRoom.PreGetLiveData",
                                "themePack.IsActive",
                                "pveShop.FirstDetail",
                                "luckyDraw.IsShow"};
    // The event does more than the direct refresh: the same ten calls, then flip card, make-up
    // gift and the pop-up check, 13 in all.
    Journal levelChange = levelEight;
    levelChange.insert(levelChange.end(), {"flipCard.IsShowActivityEntry", "makeUpGift.IsLevelUnlock",
                                           "limitMakeUp.CheckPopActivityEntryPanel"});
    // Some rows call the refresh directly; the level change and task end rows raise the event, and
    // so also check that it is wired to its group.
    const std::vector<Case> cases = {
        {"level refresh at open", [&] { entries->PlayerDataOnOnLevelChanged(); }, levelEight},
        {"level change", [&] { m_player->OnLevelChanged.Invoke(); }, levelChange},
        {"task end",
         [&] { m_tasks.End(7); },
         {"rankPvp.IsUnLockActivity", "rankPvp.CheckPopActivityOpeningPanel", "limitMakeUp.IsShowActivityEntry",
          "limitMakeUp.RefreshRewardCount", "liveRoom.UnlockConfig", "liveRoom.PreGetLiveData", "themePack.IsActive",
          "luckyDraw.IsShow", "flipCard.IsShowActivityEntry"}},
        {"return to main",
         [&] { entries->OnReturnMainPanel(); },
         {"giftPack.ForceRefresh", "gacha.IsShowActivityEntry", "bigExchange.IsShowActivityEntry", "playerRank.IsValid",
          "suitGames.showRed", "totalPass.IsOpen", "rankPvp.IsUnLockActivity", "rankPvp.CheckPopActivityOpeningPanel"}},
        {"open",
         [&] { entries->RefreshView(); },
         {"main.OnPlayerProfileUpdate",
          "limitMakeUp.IsShowActivityEntry",
          "limitMakeUp.RefreshRewardCount",
          "suitGames.showRed",
          "makeUpGift.IsLevelUnlock",
          "guild.ActivityNoticeLevel",
          "limitedRoom.IsActivated",
          "endlessGift.IsActivated",
          "rankPvp.IsUnLockActivity",
          "rankPvp.CheckPopActivityOpeningPanel",
          "liveRoom.UnlockConfig",
          "liveRoom.PreGetLiveData",
          "gvg.IsValid",
          "luckyDraw.IsShow",
          "pveShop.FirstDetail",
          "playerRank.IsValid",
          "weekGiftPack.IsOpen",
          "collect.IsOpen",
          "personalSkills.IsOpen",
          "totalPass.IsOpen",
          "pinata.IsOpenInMatch",
          "accumulateCharge.IsOpenInMatch",
          "themePack.IsActive",
          "sevenDays.IsActivityOpem",
          "guildCollect.IsOpen",
          "lightningRush.GetState",
          "flipCard.IsShowActivityEntry"}},
    };
    // Must come before the loop, since the rows that raise events would otherwise reach no
    // handler.
    entries->RegisterActivitysActions();
    for (const Case& c : cases) {
        // Clears the calls of registration or of the previous row before this group runs.
        Take();
        c.run();
        EXPECT_EQ(Take(), c.expected) << c.group;
    }
}

TEST_F(MainScreenEntriesTest, AnEmptySlotHidesItsEntry) {
    // Installing an empty set leaves every feature slot null.
    MainScreenFeatures::Install({});
    auto entries = Make();
    entries->RegisterActivitysActions();
    EXPECT_EQ(entries->SubscriptionCount(), 5u) << "only the player state, the task end and the top screen";
    entries->RefreshView();
    // Needed besides RefreshView, because the gacha and big exchange entries are refreshed on the
    // return and not at opening.
    entries->OnReturnMainPanel();
    for (const char* name : {"guildBtn",
                             "limitMakeUpEntry",
                             "acculumatechargeButton",
                             "themePack",
                             "luckyDrawRoot",
                             "LimitedRoomButton",
                             "LimitedPackButton",
                             "EndlessGiftButton",
                             "weekPackButton",
                             "GuildCollectIcon",
                             "PersonalSkillsButton",
                             "sevendaysBtn",
                             "LightningRustIcon",
                             "flipCardRoot",
                             "gachaBtn",
                             "BigExchangeBtn",
                             "makeupgiftButton",
                             "totalpassButton",
                             "pinataButton",
                             "gvgRoot",
                             "playerRankRoot",
                             "pvpRedDot",
                             "liveBtn",
                             "pveEnterBtn"}) {
        EXPECT_FALSE(Shown(name)) << name;
    }
}

// Keeps the requested keys in place of loading a sprite. Each key is copied into a string, as a
// string_view does not own its characters.
class RecordingIcon : public ui::SpriteLoader {
public:
    void Load(std::string_view key) override { loaded.emplace_back(key); }
    std::vector<std::string> loaded;
};

TEST_F(MainScreenEntriesTest, TheMakeUpGiftEntryShowsTheCurrentGiftsNameAndIcon) {
    AllFeatures features(m_journal);
    // The fixture leaves the name and icon slots empty, so they are filled here, ahead of Make.
    m_views.makegiftupname = Entry("makegiftupname")->AddComponent<platform::ui::Text>();
    auto* icon = Entry("makeupgifticon")->AddComponent<RecordingIcon>();
    m_views.makeupgifticon = icon;
    auto entries = Make();
    features.makeUpGift.giftName = "Gift_Name_3";
    features.makeUpGift.giftIcon = "gift_box_3";
    entries->UpdateMakeUpGiftPackIcon();
    // The entry puts "UI/" in front of the feature's icon name.
    EXPECT_EQ(icon->loaded, std::vector<std::string>{"UI/gift_box_3"});
    // The gift's name is set as a localisation entry, so the test reads the reference and not the
    // displayed text.
    ASSERT_NE(m_views.makegiftupname->GetLocalizedString(), nullptr);
    EXPECT_EQ(m_views.makegiftupname->GetLocalizedString()->TableEntryReference(), "Gift_Name_3");

    // Without a current gift row nothing changes.
    features.makeUpGift.giftIcon.clear();
    // An empty icon name stands for the missing row. The count stays at 1, so not even an empty
    // key was requested.
    entries->UpdateMakeUpGiftPackIcon();
    EXPECT_EQ(icon->loaded.size(), 1u);
}

TEST_F(MainScreenEntriesTest, ShowRulesOfTheSimpleEntries) {
    AllFeatures features(m_journal);
    auto entries = Make();
    // The lightning rush's icon follows its entry at each change of the race's state.
    entries->RegisterActivitysActions();
    for (bool shown : {false, true}) {
        // Set before the event is raised, since the handler reads the feature during the raise.
        features.lightningRush.show = shown;
        features.lightningRush.OnStateChanged.Invoke(shown ? 2 : 3);
        EXPECT_EQ(Shown("LightningRustIcon"), shown);
    }
    struct Gift {
        bool unlocked, allTaken, untaken, shown;
    };
    // The first row meets all three conditions and each later row breaks exactly one: locked,
    // everything taken, nothing left to take. The entry needs all three to hold.
    for (const Gift& g : {Gift{true, false, true, true}, Gift{false, false, true, false}, Gift{true, true, true, false},
                          Gift{true, false, false, false}}) {
        features.makeUpGift.unlocked = g.unlocked;
        features.makeUpGift.allTaken = g.allTaken;
        features.makeUpGift.untaken = g.untaken;
        entries->UpdateMakeUpGiftPackOpen();
        EXPECT_EQ(Shown("makeupgiftButton"), g.shown) << g.unlocked << g.allTaken << g.untaken;
    }
    // The live room's and the ranked battle's entries stay while their features are installed, locked or not
    // (their lock overlays tell which).
    features.liveRoom.unlocked = false;
    entries->UpdateLivingRoomOpen();
    EXPECT_TRUE(Shown("liveBtn"));
    features.rankPvp.unlocked = false;
    entries->UpdatePveActivityOpen();
    EXPECT_TRUE(Shown("pveEnterBtn"));
    // The guild entry opens at its notice level.
    features.guild.gate = m_player->Level() + 1;
    entries->OnUpdateClub();
    EXPECT_FALSE(Shown("guildBtn"));
    features.guild.gate = m_player->Level();
    entries->OnUpdateClub();
    EXPECT_TRUE(Shown("guildBtn"));
    // The birthday pack joins the limited room only while the gift is not completed.
    features.birthdayGift.completed = true;
    // The room itself is refreshed as active, so the hidden pack is due to the completed gift
    // alone.
    entries->UpdateLimitedRoomUI(true);
    EXPECT_TRUE(Shown("LimitedRoomButton"));
    EXPECT_FALSE(Shown("LimitedPackButton"));
}

// The unlock rule itself is the live room's (LiveRoomCompositionTest): the money button follows it, and only
// an unlocked room is asked to fetch; its red dot moves on its own signal alone.
TEST_F(MainScreenEntriesTest, TheLiveRoomEntryFollowsItsUnlockAndItsRedDotItsSignal) {
    AllFeatures features(m_journal);
    auto entries = Make();
    for (const bool unlocked : {false, true}) {
        features.liveRoom.unlocked = unlocked;
        // Clears the previous pass, so that the two expected calls belong to this refresh.
        Take();
        entries->UpdateLivingRoomOpen();
        EXPECT_EQ(Shown("MakeUpMoneyBtn"), unlocked);
        EXPECT_TRUE(Shown("liveBtn"));
        // Both calls are expected for the locked room too: the entry asks each time and leaves the
        // decision to the feature.
        EXPECT_EQ(Take(), (Journal{"liveRoom.UnlockConfig", "liveRoom.PreGetLiveData"}))
            << "the feature decides whether its refresh fetches";
    }

    entries->RegisterActivitysActions();
    Take();
    // Hidden by hand while the feature reports red, so a refresh that touched the dot would turn
    // it on and be noticed.
    m_objects.at("liveRedPoint")->SetActive(false);
    features.liveRoom.red = true;
    entries->RefreshView();
    EXPECT_FALSE(Shown("liveRedPoint")) << "a refresh leaves the dot to the signal";
    // Drops the calls of the full refresh, so the empty journal checked below speaks for the
    // signal alone.
    Take();
    features.liveRoom.LiveRedTipsAction.Invoke();
    EXPECT_TRUE(Shown("liveRedPoint"));
    EXPECT_TRUE(Take().empty()) << "the signal neither re-checks the unlock nor fetches again";
    features.liveRoom.red = false;
    features.liveRoom.LiveRedTipsAction.Invoke();
    EXPECT_FALSE(Shown("liveRedPoint"));
}

TEST_F(MainScreenEntriesTest, OnlyTheLimitedRoomTokenChangesItsText) {
    AllFeatures features(m_journal);
    // Chosen here so that 502 below is a different item and 501 the one the text must follow.
    features.limitedRoom.token = 501;
    auto entries = Make();
    entries->RegisterActivitysActions();
    EXPECT_EQ(m_views.LimitedRoomMoneyText->GetText(), "0");
    // Another item's count of 9 must not reach the text, which keeps its starting "0".
    m_player->OnPropChanged.Invoke(502, 9);
    EXPECT_EQ(m_views.LimitedRoomMoneyText->GetText(), "0");
    m_player->OnPropChanged.Invoke(501, 7);
    EXPECT_EQ(m_views.LimitedRoomMoneyText->GetText(), "7");
}

TEST_F(MainScreenEntriesTest, ProgressFillsAndLabels) {
    AllFeatures features(m_journal);
    auto entries = Make();
    struct Case {
        int32_t reached, goal;
        float fill;
        const char* label;
    };
    // (A fill shows at most the whole bar.)
    for (const Case& c : {Case{12, 15, 0.8f, "12/15"}, Case{20, 15, 1.0f, "15/15"}, Case{0, 5, 0.0f, "0/5"}}) {
        features.totalPass.level = c.reached;
        features.totalPass.next = c.goal;
        entries->RefreshTotalPass();
        EXPECT_FLOAT_EQ(m_views.totalpass_progress->GetFillAmount(), c.fill);
        EXPECT_EQ(m_views.totalpass_label->GetText(), c.label);
        // The pinata gets the same numbers as the pass, so both entries are held to one rule for
        // fill and label.
        features.pinata.scores = c.reached;
        features.pinata.next = c.goal;
        entries->RefreshPinata();
        EXPECT_FLOAT_EQ(m_views.pinata_progress->GetFillAmount(), c.fill);
        EXPECT_EQ(m_views.pinata_label->GetText(), c.label);
    }
    // The finish mark: all levels reached or the pass ended.
    struct Finish {
        bool allReached, ended, finish;
    };
    // Either condition alone is enough for the finish mark, and the progress root must show
    // exactly when the mark does not.
    for (const Finish& f : {Finish{false, false, false}, Finish{true, false, true}, Finish{false, true, true}}) {
        features.totalPass.allReached = f.allReached;
        features.totalPass.ended = f.ended;
        entries->RefreshTotalPass();
        EXPECT_EQ(Shown("totalpassFinish"), f.finish);
        EXPECT_EQ(Shown("totalpassProcessRoot"), !f.finish);
    }
    // The pinata is done at its last stage's count or when finished.
    features.pinata.scores = 30;
    entries->RefreshPinata();
    EXPECT_TRUE(Shown("pinataFinish"));
    features.pinata.scores = 29;
    entries->RefreshPinata();
    EXPECT_FALSE(Shown("pinataFinish"));
    // A closed pass hides its entry and leaves the bar alone.
    features.totalPass.open = false;
    entries->RefreshTotalPass();
    EXPECT_FALSE(Shown("totalpassButton"));
}

TEST_F(MainScreenEntriesTest, OpeningPopUpsAreQueuedOncePerSeason) {
    AllFeatures features(m_journal);
    // Has to live for the whole test, because views refers to the manager it installs.
    const ui::ViewManagerInstall install;
    ui::ViewManager& views = *ui::ViewManagerInstall::Current();
    for (ViewSourceType source : {ViewSourceType::TotalPass, ViewSourceType::PersonRank, ViewSourceType::GVG,
                                  ViewSourceType::GVGRank, ViewSourceType::PveShopOpen}) {
        // Maps each source to its own number, giving the pop-ups under test an entry in the map.
        views.PopViewsMap[static_cast<int32_t>(source)] = static_cast<int32_t>(source);
    }
    auto entries = Make();
    // Adds both opening lists, so it does not matter which one a pop-up lands in. The list of
    // season results is left out and checked by itself.
    auto queued = [&] { return views.ActivityOpenList.size() + views.ActivityFirstOpenList.size(); };

    features.gvg.version = 3;
    entries->UpdateGVGOpen();
    EXPECT_EQ(queued(), 1u);
    // The season is remembered in the player's data: once version 3 is stored, the next update
    // with version 3 queues nothing.
    EXPECT_EQ(m_player->Data()->gvgpopversion(), 3);
    entries->UpdateGVGOpen();
    EXPECT_EQ(queued(), 1u) << "same season";
    // A waiting reward goes to the results list, so the count of queued openings stays at 1 until
    // the rank pop-up makes it 2.
    features.gvg.reward = true;
    entries->UpdateGVGOpen();
    entries->UpdateGVGOpen();
    EXPECT_EQ(views.ActivityCaculateList.size(), 1u) << "the season's result once";

    entries->TryPopPlayerRankEnter();
    entries->TryPopPlayerRankEnter();
    EXPECT_EQ(queued(), 2u);
    // Here the memory is a plain flag in the player's data, not a version number.
    EXPECT_TRUE(m_player->Data()->prankpop());

    features.pveShop.id = 4;
    entries->UpdatePveShopRecommand();
    entries->UpdatePveShopRecommand();
    EXPECT_EQ(queued(), 3u);
    // The shop's id serves as its version: 4 is stored at the first call, and the second finds it
    // there.
    EXPECT_EQ(m_player->Data()->pveshopopenversion(), 4);

    // The total pass: already open at creation queues nothing; one that opens later queues once.
    entries->CheckTotalPassOpening();
    EXPECT_EQ(queued(), 3u);
    features.totalPass.open = false;
    // This check has to run while the pass is closed; without it the entries would not see the
    // change from closed to open, and nothing would be queued.
    entries->CheckTotalPassOpening();
    features.totalPass.open = true;
    entries->CheckTotalPassOpening();
    entries->CheckTotalPassOpening();
    EXPECT_EQ(queued(), 4u);
}

TEST_F(MainScreenEntriesTest, TheCollectEventMovesTheTaskButtonIntoTheCentreRowAndBack) {
    GameObject* centre = MakeRect(m_root, "centerRoot", {600, 100});
    auto* row = centre->AddComponent<platform::ui::HorizontalLayoutGroup>();
    // The row already holds a child, so the check for index 0 tells inserting at the front from
    // adding at the end.
    MakeRect(centre, "PlayButton", {100, 100});
    GameObject* left = MakeRect(m_root, "leftTaskRoot", {200, 200}, {-400, 0});
    // Starts away from the centre at (30, 40), so the zero position checked at the end proves it
    // was set anew and not restored.
    GameObject* task = MakeRect(left, "TaskButton", {100, 100}, {30, 40});
    m_views.centerRoot = centre;
    m_views.leftTaskRoot = left;
    m_views.TaskButton = task;
    m_views.centerLayout = row;
    m_views.collectProgressRoot = Entry("collectProgressRoot");
    auto entries = Make();

    entries->OnCollectActivityChanged(true);
    EXPECT_EQ(task->GetParent(), centre);
    EXPECT_EQ(centre->GetChild(0), task) << "first in the row";
    // The row has one spacing for when the task button has joined it and another, checked below,
    // for when the button has left.
    EXPECT_FLOAT_EQ(row->GetSpacing(), m_host._5ItemSpace);
    EXPECT_TRUE(Shown("collectProgressRoot"));

    entries->OnCollectActivityChanged(false);
    auto* rect = task->GetComponent<platform::ui::RectTransform>();
    EXPECT_EQ(task->GetParent(), left);
    // An anchored position is measured from the anchors, so zero means the centre only while both
    // anchors are at (0.5, 0.5).
    EXPECT_EQ(rect->GetAnchorMin(), (platform::ui::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->GetAnchorMax(), (platform::ui::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(rect->GetAnchoredPosition(), (platform::ui::Vector2{0.0f, 0.0f})) << "centred in its left root";
    EXPECT_FLOAT_EQ(row->GetSpacing(), m_host._4ItemSpace);
    EXPECT_FALSE(Shown("collectProgressRoot"));
}

TEST_F(MainScreenEntriesTest, RankedPvpRedDotFollowsTheRefreshCountOnlyWhileOpen) {
    AllFeatures features(m_journal);
    auto entries = Make();
    features.rankPvp.refreshCount = 2;
    entries->UpdatePveActivityOpen();
    EXPECT_TRUE(Shown("pvpRedDot"));
    // Closed with a count of 0, yet the dot from the earlier count of 2 stays: the count is
    // applied only while the battle is open.
    features.rankPvp.open = false;
    features.rankPvp.refreshCount = 0;
    entries->UpdatePveActivityOpen();
    EXPECT_TRUE(Shown("pvpRedDot")) << "unlocked but closed keeps the dot";
    // Locking does hide the dot, whatever was left from before.
    features.rankPvp.unlocked = false;
    entries->UpdatePveActivityOpen();
    EXPECT_FALSE(Shown("pvpRedDot"));

    // Its change refreshes the entry; without the battle the entry and its dot are hidden.
    entries->RegisterActivitysActions();
    features.rankPvp.unlocked = true;
    features.rankPvp.open = true;
    features.rankPvp.refreshCount = 1;
    Take();
    features.rankPvp.OnUpdate.Invoke();
    EXPECT_TRUE(Shown("pvpRedDot"));
    // The event refreshes the ranked battle's entry alone: no other feature is asked.
    EXPECT_EQ(Take(), (Journal{"rankPvp.IsUnLockActivity", "rankPvp.CheckPopActivityOpeningPanel"}));
    entries.reset();
    EXPECT_EQ(features.rankPvp.OnUpdate.Count(), 0u);
}

TEST_F(MainScreenEntriesTest, WithoutTheRankedBattleItsEntryAndDotAreHidden) {
    auto entries = Make();
    // Both are switched on first, so finding them hidden can only be the work of the update.
    m_objects.at("pveEnterBtn")->SetActive(true);
    m_objects.at("pvpRedDot")->SetActive(true);
    entries->UpdatePveActivityOpen();
    EXPECT_FALSE(Shown("pveEnterBtn"));
    EXPECT_FALSE(Shown("pvpRedDot"));
}

TEST_F(MainScreenEntriesTest, APanelNotRegisteredNorInTheCatalogIsNotOpened) {
    std::vector<std::string> pushed;
    // Set ahead of Make, so the entries have a working way to open panels and an empty list means
    // they did not use it.
    m_host.PushPanel = [&](std::string_view name) { pushed.emplace_back(name); };
    auto entries = Make();
    // An unknown name is turned down with false before the host is asked to push anything.
    EXPECT_FALSE(entries->OpenPanel("NoSuchPanelAnywhere"));
    EXPECT_TRUE(pushed.empty());
}

} // namespace
} // namespace orvel::test
