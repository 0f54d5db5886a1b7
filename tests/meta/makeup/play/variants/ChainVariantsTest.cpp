// The make-up chain's variants played on their real panels from the game's built content: the limited
// panel (chain 81: tasks 81001 and 81002 in phases 1 and 2, three event tokens each) and the single-episode
// panel (chain 71: tasks 71001 and 71002, two stars each), bubbles confirmed and steps brushed by synthetic
// drags; and their stored pictures.
// Regenerate the pictures after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R ChainVariants

#include "ChainVariantFixture.h"

#include "meta/makeup/bubble/UIBubble.h"
#include "meta/makeup/play/variants/LimitMakeUpPlayEvent.h"
#include "meta/makeup/play/variants/UIKxMetaLimitMakeUpPlay.h"
#include "meta/makeup/play/variants/UIKxMetaMakeUpOnePlay.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "support/GoldenImage.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvel::meta::makeup::play::variants::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

constexpr std::string_view kLimited = "UI_KxMetaMakeUpPlayPanel_limitmakeup";
constexpr std::string_view kOne = "UI_KxMetaMakeUpPlayOnePanel_ep2";
// The event token of these chains: an item of the test player's catalogue (make-up money).
constexpr int32_t kToken = 56;

// The event's side as a test sets it.
class FakeEvent final : public LimitMakeUpPlayEvent {
public:
    int32_t Token() override { return kToken; }
    std::string TitleKey() override { return "LimitMakeUp_Title_1"; }
    std::vector<int32_t> PastTasks() override { return {}; }
    int32_t HaveRewardGet() override { return ready; }
    // No reward panel over the chain: these tests tap the chain's own buttons.
    bool PopsRewardAfter(int32_t) override { return false; }
    int32_t ready = 0;
};

class ChainVariants : public ChainVariantFixture {
protected:
    ChainVariants() { LimitMakeUpPlayEvent::Install(&event); }
    ~ChainVariants() override {
        m_manager.reset();
        Scene().Clear();
        LimitMakeUpPlayEvent::Install(nullptr);
    }
    void GiveTokens(int32_t count) { player::Grants(*m_player).AddItem(kToken, count, player::EItemReason::None); }
    int32_t Tokens() { return m_player->GetProp(kToken); }

    FakeEvent event;
};

TEST_F(ChainVariants, TheLimitedChainPaysEachTaskOnceInTokensAndSavesTheFinishedPhase) {
    WithoutSteps({81001, 81002});
    Start({11100, 11101}, 0);
    GiveTokens(10);
    m_players.store.keepCopies = true;
    auto& panel = dynamic_cast<UIKxMetaLimitMakeUpPlay&>(Open(kLimited, 81001));
    EXPECT_TRUE(UIKxMetaLimitMakeUpPlay::IsRunning);
    EXPECT_EQ(UIKxMetaLimitMakeUpPlay::_tokenID, kToken);
    EXPECT_FALSE(Active("TopBar/TaskMapButton")) << "the limited panel has no task-map button";

    ASSERT_TRUE(RunUntil([&] { return panel.WaitsForTap(); }));
    EXPECT_TRUE(m_player->IsCompleteTask(81001));
    EXPECT_EQ(Tokens(), 7);
    EXPECT_EQ(m_player->Data()->limitmakeupdata().lastedfinishtask(), 81001);
    // A stop after any save: the completed task is never on disk without its record.
    for (const auto& saved : m_players.store.copies) {
        if (std::ranges::find(saved.complete_task_ids(), 81001) != saved.complete_task_ids().end()) {
            EXPECT_EQ(saved.limitmakeupdata().lastedfinishtask(), 81001);
        }
    }
    EXPECT_EQ(m_player->Data()->limitmakeupdata().lastfinishphase(), 1) << "phase 1 finished";
    EXPECT_TRUE(panel.WaitsForTap()) << "a tap between phases";
    EXPECT_TRUE(Active("skipBtn"));
    EXPECT_TRUE(Active("TopBar/closeBtn")) << "the close button stays";

    EXPECT_THAT(m_tasks->RunningTasks(), Not(Contains(81002))) << "the next task runs only after the tap";
    ASSERT_TRUE(TapOn("skipBtn"));
    RunFrames(2);
    EXPECT_FALSE(panel.WaitsForTap());
    ASSERT_TRUE(RunUntil([&] { return panel.WaitsForTap(); }));
    EXPECT_TRUE(m_player->IsCompleteTask(81002));
    EXPECT_EQ(Tokens(), 4) << "each task paid once";
    EXPECT_EQ(m_player->Data()->limitmakeupdata().lastedfinishtask(), 81002);
    EXPECT_EQ(m_player->Data()->limitmakeupdata().lastfinishphase(), 1) << "the chain's end saves no phase";
    EXPECT_FALSE(Ended());
    ASSERT_TRUE(TapOn("skipBtn"));
    ASSERT_TRUE(RunUntil([&] { return Ended(); }));
    EXPECT_TRUE(Played());
    RunFrames(30);
    EXPECT_FALSE(m_manager->IsLoaded(kLimited)) << "closed after the last tap";
    EXPECT_FALSE(UIKxMetaLimitMakeUpPlay::IsRunning);
}

TEST_F(ChainVariants, TheLimitedBubbleIsDraggedOntoTheFaceAndTheLipsBrushedThenTheTaskIsPaidOnce) {
    Start({11100, 11101}, 0);
    GiveTokens(10);
    auto& panel = dynamic_cast<UIKxMetaLimitMakeUpPlay&>(Open(kLimited, 81001));
    RunSeconds(2.5f); // the close-up; the bubble waits
    // The handle onto the face, a frame a step (the bubble confirms near its target).
    auto& finger = m_ui.GetTestInput();
    const auto slide = [&](platform::ui::Vector2 from, platform::ui::Vector2 to, int steps) {
        finger.PointerDown(from);
        RunFrames(1);
        for (int step = 1; step <= steps; ++step) {
            const float f = static_cast<float>(step) / static_cast<float>(steps);
            finger.PointerMove({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
            RunFrames(1);
        }
        finger.PointerUp(to);
        RunFrames(2);
    };
    std::vector<bubble::UIBubble*> shown = panel.GetGameObject()->GetComponentsInChildren<bubble::UIBubble>(true);
    ASSERT_EQ(shown.size(), 1u);
    slide(Centre(Part(*shown[0], "Bubble/Handle")), Centre(Part(*shown[0], "Bubble/Confirm")), 20);
    EXPECT_TRUE(shown[0]->isComplete) << "confirmed on the face";
    RunSeconds(2.0f); // the make-up animation
    EXPECT_FALSE(m_player->IsCompleteTask(81001)) << "not before the brush";
    EXPECT_EQ(Tokens(), 10);
    // Back and forth across the lips' area, a row lower each time.
    const platform::ui::Vector2 lips = Centre(*panel.GetGameObject()->Find("makeupTool/Lips/Area"));
    for (int i = 0; i < 16 && !m_player->IsCompleteTask(81001); ++i) {
        const float dx = i % 2 == 0 ? 70.0f : -70.0f;
        const float y = lips.y - 30.0f + 8.0f * static_cast<float>(i % 8);
        slide({lips.x - dx, y}, {lips.x + dx, y}, 30);
    }
    ASSERT_TRUE(RunUntil([&] { return panel.WaitsForTap(); })) << "the phase's end waits for the tap";
    EXPECT_TRUE(m_player->IsCompleteTask(81001));
    EXPECT_EQ(Tokens(), 7) << "paid once, in the event token";
    EXPECT_EQ(m_player->Data()->limitmakeupdata().lastfinishphase(), 1);
}

TEST_F(ChainVariants, ClosingTheLimitedPanelMidChainLeavesTheTaskUnrecordedAndUnpaid) {
    Start({11100, 11101}, 0);
    GiveTokens(10);
    Open(kLimited, 81001);
    RunSeconds(2.5f); // the close-up; the bubble waits
    ExpectMatchesGolden(Shoot(), Golden("UI_KxMetaMakeUpPlayPanel_limitmakeup"), std::string(kLimited));
    ASSERT_TRUE(TapOn("TopBar/closeBtn"));
    ASSERT_TRUE(RunUntil([&] { return Ended(); }));
    EXPECT_FALSE(m_play->IsFaulted());
    EXPECT_FALSE(m_play->Result().played);
    EXPECT_FALSE(m_player->IsCompleteTask(81001));
    EXPECT_EQ(Tokens(), 10);
    EXPECT_FALSE(UIKxMetaLimitMakeUpPlay::IsRunning);
    EXPECT_FALSE(m_manager->IsLoaded(kLimited));
}

TEST_F(ChainVariants, TheSingleEpisodeChainGoesStraightOnFromPhaseToPhase) {
    WithoutSteps({71001, 71002});
    Start({11100, 11101}, 10);
    UIKxMetaMakeUpPlay& panel = Open(kOne, 71001);
    EXPECT_NE(dynamic_cast<UIKxMetaMakeUpOnePlay*>(&panel), nullptr);
    m_tasks->AddRunTask(71001); // the task road begins the first task
    // Both tasks recorded and paid without a tap between their phases; the only tap is the end's.
    ASSERT_TRUE(RunUntil([&] { return panel.WaitsForTap(); }));
    EXPECT_TRUE(m_player->IsCompleteTask(71001));
    EXPECT_TRUE(m_player->IsCompleteTask(71002));
    EXPECT_EQ(m_player->Star(), 6);
    EXPECT_FALSE(Active("TopBar/TaskMapButton")) << "hidden at the chain's end";
    ASSERT_TRUE(TapOn("skipBtn"));
    ASSERT_TRUE(RunUntil([&] { return Ended(); }));
    EXPECT_TRUE(Played());
}

TEST_F(ChainVariants, ClosingTheSingleEpisodePanelAtItsBubbleEndsPlayUnplayed) {
    Start({11100, 11101}, 10);
    Open(kOne, 71001);
    m_tasks->AddRunTask(71001);
    RunSeconds(2.5f); // the close-up; the bubble waits
    ExpectMatchesGolden(Shoot(), Golden("UI_KxMetaMakeUpPlayOnePanel_ep2"), std::string(kOne));
    ASSERT_TRUE(TapOn("TopBar/closeBtn"));
    ASSERT_TRUE(RunUntil([&] { return Ended(); }));
    EXPECT_FALSE(m_play->IsFaulted());
    EXPECT_FALSE(m_play->Result().played);
    EXPECT_FALSE(m_player->IsCompleteTask(71001));
    EXPECT_EQ(m_player->Star(), 10);
    EXPECT_THAT(m_tasks->RunningTasks(), Not(Contains(71001))) << "its run canceled";
}

TEST_F(ChainVariants, TheRewardBadgeShowsTheRewardsReadyToClaim) {
    Start({11100, 11101}, 0);
    GiveTokens(10);
    Open(kLimited, 81001);
    const struct {
        int32_t ready;
        bool shown;
        const char* number;
    } cases[] = {{0, false, "0"}, {3, true, "3"}, {1, true, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ready);
        event.ready = c.ready;
        event.UpdateLimitMakeUpEntry.Invoke();
        EXPECT_EQ(Active("TopBar/rewardBtn/redPoint"), c.shown);
        const platform::GameObject* number = m_panel->GetGameObject()->Find("TopBar/rewardBtn/redPoint/redPointNum");
        EXPECT_EQ(number->GetComponent<platform::ui::Text>()->GetText(), c.number);
    }
}

TEST_F(ChainVariants, WithoutTheEventTheStandInReadsTheFirstEditionOfTheTables) {
    LimitMakeUpPlayEvent::Install(nullptr);
    LimitMakeUpPlayEvent& standIn = LimitMakeUpPlayEvent::Current();
    EXPECT_EQ(standIn.Token(), 93);
    EXPECT_EQ(standIn.TitleKey(), "LimitMakeUp_Title_1");
    EXPECT_EQ(standIn.PastTasks(), (std::vector<int32_t>{81001, 81002}));
    EXPECT_EQ(standIn.Version(), 1);
    const struct {
        int32_t task;
        bool pops;
    } cases[] = {{81001, true}, {81002, true}, {11102, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(standIn.PopsRewardAfter(c.task), c.pops) << c.task;
    }
    // A reward is ready once its task is done, until its id is claimed.
    Start({11100, 11101}, 0);
    EXPECT_EQ(standIn.HaveRewardGet(), 0);
    m_player->Data()->add_complete_task_ids(81001);
    EXPECT_EQ(standIn.HaveRewardGet(), 1);
    m_player->Data()->mutable_limitmakeupdata()->add_getedidlists(1);
    EXPECT_EQ(standIn.HaveRewardGet(), 0);
}

} // namespace
} // namespace orvel::meta::makeup::play::variants::test
