// Red dots: the priority of an activity's reminders on its badges, refreshing once after the frame, and
// the make-up unread conditions with the badges that follow them.

#include "ui/framework/reddot/RedDot.h"
#include "SharedWidgetTest.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/reddot/NotificationManager.h"
#include "ui/framework/reddot/RedDotItem.h"
#include "ui/framework/reddot/RedDotManager.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

using platform::GameObject;
using ui::Activity_ID;
using ui::RedDot::RedDotItem;
using ui::RedDot::RedDotManager;
using ui::RedDot::RedDotType;
using ui::RedDotSystem::NotificationManager;
using ui::RedDotSystem::NotificationModule;

// Modules live for the process, as their controllers do; each test takes fresh activity ids.
NotificationModule& NewModule(Activity_ID id) {
    // A list keeps its elements in place as it grows, so references returned earlier stay valid; a
    // vector could move them.
    static std::list<NotificationModule> modules;
    return modules.emplace_back(id);
}
Activity_ID FreshActivity() {
    // Shared by all tests in the process, starting at 5001. Since a second module for an id is
    // refused, reusing an id would make a test read an earlier test's module.
    static int32_t next = 5000;
    return Activity_ID{++next};
}

class RedDotTest : public SharedWidgetTest {
protected:
    struct Badge {
        ui::RedDotSystem::RedDot* dot;
        GameObject *open, *end, *reward, *common;
        platform::ui::Text* count;
        // Joins the names of the active indicators in a fixed order, such as "reward common", so
        // one string comparison also catches an indicator that should be hidden.
        std::string Shown() const {
            std::string shown;
            for (auto [object, name] :
                 {std::pair{open, "open"}, {end, "end"}, {reward, "reward"}, {common, "common"}}) {
                if (object->IsActiveSelf()) {
                    shown += shown.empty() ? name : std::string(" ") + name;
                }
            }
            return shown;
        }
    };

    Badge MakeBadge(Activity_ID activity) {
        GameObject* root = MakeRect(m_canvas, "Badge", {100, 100});
        // Kept inactive while the badge is wired, so the component first becomes active with its
        // activity id and indicators already set.
        root->SetActive(false);
        Badge badge{};
        badge.open = MakeRect(root, "Open", {20, 20});
        badge.end = MakeRect(root, "End", {20, 20});
        badge.reward = MakeRect(root, "Reward", {20, 20});
        badge.common = MakeRect(root, "Common", {20, 20});
        // The count text sits on the reward indicator itself, so hiding the reward hides the
        // number too.
        badge.count = badge.reward->AddComponent<platform::ui::Text>();
        badge.dot = root->AddComponent<ui::RedDotSystem::RedDot>();
        badge.dot->activity = activity;
        badge.dot->OpenReminder = badge.open;
        badge.dot->EndReminder = badge.end;
        badge.dot->RewardReminder = badge.reward;
        badge.dot->RewardReminderCount = badge.count;
        badge.dot->commonReward = badge.common;
        root->SetActive(true);
        return badge;
    }

    // The root is active from the start, unlike a Badge's. That works because the item makes its
    // first check on the next frame, so the fields must be filled before a frame runs.
    RedDotItem* MakeItem(std::vector<RedDotType> types, std::vector<int> ids) {
        GameObject* root = MakeRect(m_canvas, "Item", {100, 100});
        auto* item = root->AddComponent<RedDotItem>();
        item->Go_RedDot = MakeRect(root, "Dot", {20, 20});
        item->redDotTypes = std::move(types);
        item->redDotId = std::move(ids);
        return item;
    }

    // Replaces the whole unread list rather than adding to it, and sets the last task too, so
    // leaving out lastTask resets it to 0.
    void SetUnread(std::vector<int> ids, int lastTask = 0) {
        m_player->Data()->clear_makeupunread();
        for (int id : ids) {
            m_player->Data()->add_makeupunread(id);
        }
        m_player->Data()->set_last_task_id(lastTask);
    }
};

TEST_F(RedDotTest, TheMostUrgentReminderShows) {
    struct Case {
        bool open, end;
        int rewards;
        bool common;
        const char* shown;
    };
    // Open hides all the others, and end hides all but open. Reward and common do not compete:
    // with 3 rewards and the common flag set, both show.
    const Case cases[] = {
        {true, true, 3, true, "open"},     {false, true, 3, true, "end"}, {false, false, 3, true, "reward common"},
        {false, false, 0, true, "common"}, {false, false, 0, false, ""},
    };
    for (const Case& c : cases) {
        const Activity_ID activity = FreshActivity();
        NotificationModule& module = NewModule(activity);
        Badge badge = MakeBadge(activity);
        std::vector<bool> updates;
        badge.dot->OnBadgeUpdate.AddListener([&updates](bool show) { updates.push_back(show); });
        // Four changes within one frame lead to a single refresh, which is why at most one update
        // is expected below.
        module.SetOpenReminder(c.open);
        module.SetEndReminder(c.end);
        module.SetRewardReminder(c.rewards);
        module.SetCommonReminder(c.common);
        m_engine.RunFrame();
        EXPECT_EQ(badge.Shown(), c.shown);
        // The update event belongs to the reward step, which open and end cut off. The last case,
        // with nothing to show, still gets one update.
        EXPECT_EQ(updates.size(), c.open || c.end ? 0u : 1u) << "once per frame, only when rewards were reached";
        if (c.rewards > 0 && !c.open && !c.end) {
            EXPECT_EQ(badge.count->GetText(), "3");
        }
    }
}

TEST_F(RedDotTest, ClearingAHigherReminderShowsTheNextAfterTheFrame) {
    const Activity_ID activity = FreshActivity();
    NotificationModule& module = NewModule(activity);
    module.SetOpenReminder(true);
    module.SetRewardReminder(3);
    // The badges are made after the module was set, so they have to pick up its current state and
    // not just later changes.
    Badge first = MakeBadge(activity);
    Badge second = MakeBadge(activity);
    m_engine.RunFrame();
    EXPECT_EQ(first.Shown(), "open");
    module.SetOpenReminder(false);
    EXPECT_EQ(first.Shown(), "open") << "badges refresh after the frame's updates";
    m_engine.RunFrame();
    EXPECT_EQ(first.Shown(), "reward");
    EXPECT_EQ(second.Shown(), "reward");
    EXPECT_EQ(second.count->GetText(), "3");

    // Open again: the reward indicator that open skipped keeps its state.
    module.SetOpenReminder(true);
    m_engine.RunFrame();
    // The refresh stops at open without touching the indicators after it, so the reward left
    // active in the frame before stays active: "open reward", not "open".
    EXPECT_EQ(first.Shown(), "open reward");

    // A frame passes before the next change so that the destruction has taken effect; the module
    // must then notify the remaining badge without reaching the destroyed one.
    platform::Destroy(second.dot->GetGameObject());
    m_engine.RunFrame();
    module.SetCommonReminder(true); // the destroyed badge is no longer called
    m_engine.RunFrame();
}

TEST_F(RedDotTest, ABadgeWithoutAModuleShowsNothingAndASecondModuleIsRefused) {
    const Activity_ID lonely = FreshActivity();
    Badge badge = MakeBadge(lonely);
    m_engine.RunFrame();
    EXPECT_EQ(badge.Shown(), "");

    const Activity_ID activity = FreshActivity();
    NotificationModule& first = NewModule(activity);
    // The lookup by id keeps returning the first module. The second object still exists and can
    // notify, but its open flag is not read, so the badge stays empty.
    NotificationModule& second = NewModule(activity);
    EXPECT_EQ(NotificationManager::Instance().GetNotificationModule(activity), &first);
    Badge shared = MakeBadge(activity);
    second.SetOpenReminder(true); // notifies the id, but the first module is the one shown
    m_engine.RunFrame();
    EXPECT_EQ(shared.Shown(), "");
}

TEST_F(RedDotTest, MakeUpUnreadConditions) {
    RedDotManager& manager = RedDotManager::Instance();
    manager.Initilize();
    struct Case {
        RedDotType type;
        std::vector<int> ids;
        std::vector<int> unread;
        int lastTask;
        bool shows;
    };
    // The item condition looks at the first id alone: with 9 unread, {7, 9} fails and {9, 7}
    // holds. The type condition accepts a match at any position, as {4, 2} shows. The system
    // condition takes no ids; it needs something unread and a last task that has reached
    // kGlamRoomTask, and one below is not enough.
    const Case cases[] = {
        {RedDotType::MakeUpUnReadItem, {7, 9}, {9}, 0, false},
        {RedDotType::MakeUpUnReadItem, {9, 7}, {9}, 0, true},
        {RedDotType::MakeUpUnReadItem, {}, {9}, 0, false},
        // Sub-types: the suit top is 2, the skirt 3; an unread id outside the catalogue is skipped.
        {RedDotType::MakeUpUnReadType, {3}, {999, items::kSuitTop}, 0, false},
        {RedDotType::MakeUpUnReadType, {4, 2}, {999, items::kSuitTop}, 0, true},
        {RedDotType::MakeUpUnReadSystem, {}, {items::kSuitTop}, kGlamRoomTask - 1, false},
        {RedDotType::MakeUpUnReadSystem, {}, {items::kSuitTop}, kGlamRoomTask, true},
        {RedDotType::MakeUpUnReadSystem, {}, {}, kGlamRoomTask, false},
        {RedDotType::None, {9}, {9}, 0, false},
    };
    for (const Case& c : cases) {
        SetUnread(c.unread, c.lastTask);
        EXPECT_EQ(manager.Check(c.type, c.ids), c.shows) << "type " << static_cast<int>(c.type);
    }
    SetUnread({items::kSuitTop});
    // The same ids are handed to each type in turn. Sub-type 2 is that of the unread suit top, so
    // the type condition holds and the whole check is true.
    const RedDotType types[] = {RedDotType::MakeUpUnReadItem, RedDotType::MakeUpUnReadType};
    const int ids[] = {2};
    EXPECT_TRUE(manager.Check(types, ids)) << "true at the first type that holds";
}

TEST_F(RedDotTest, BadgesFollowTheUnreadListUntilEverythingIsRead) {
    RedDotManager& manager = RedDotManager::Instance();
    manager.Initilize();
    // The last task is set as well because the system badge stays hidden before kGlamRoomTask,
    // whatever is unread.
    SetUnread({items::kSuitTop}, kGlamRoomTask);
    RedDotItem* item = MakeItem({RedDotType::MakeUpUnReadItem}, {items::kSuitTop});
    RedDotItem* skirt = MakeItem({RedDotType::MakeUpUnReadItem}, {items::kSuitSkirt});
    RedDotItem* system = MakeItem({RedDotType::MakeUpUnReadSystem}, {});
    RedDotItem* gone = MakeItem({RedDotType::MakeUpUnReadSystem, RedDotType::MakeUpUnReadItem}, {items::kSuitTop});
    m_engine.RunFrame(); // the badges check at their first frame
    EXPECT_TRUE(item->IsShown());
    EXPECT_FALSE(skirt->IsShown());
    EXPECT_FALSE(skirt->Go_RedDot->IsActiveSelf());
    EXPECT_TRUE(system->Go_RedDot->IsActiveSelf());

    // Writing to the save does not reach the badges by itself. The NotifyAll that follows updates
    // the skirt's badge at once, with no frame in between.
    m_player->Data()->add_makeupunread(items::kSuitSkirt);
    manager.NotifyAll(RedDotType::MakeUpUnReadItem);
    EXPECT_TRUE(skirt->Go_RedDot->IsActiveSelf());

    // This badge listens under two types, and it is destroyed before the manager walks its badges,
    // so both entries must be gone by then.
    platform::Destroy(gone->GetGameObject());
    m_engine.RunFrame();
    // Clears the unread list in the save as well as the dots, and hides the remaining three badges
    // within the call: no frame runs before the checks.
    manager.RemoveAllRedDot();
    EXPECT_EQ(m_player->Data()->makeupunread_size(), 0);
    for (RedDotItem* badge : {item, skirt, system}) {
        EXPECT_FALSE(badge->Go_RedDot->IsActiveSelf());
    }
}

} // namespace
} // namespace orvel::test
