/*
 * Tests the scratch card, a step whose progress is the scratched share of a mask rather than a
 * count of drags. The fixture adds a card and its surface to the brush rig, and the tests then set
 * the mask directly, call the card's handlers or move the simulated pointer. A card can complete
 * in three ways covered here: its share passes the threshold, its checkpoints have all been
 * reached, or the share stays stuck low during a drag. Erase counts up from 0 and Restore down
 * from 1, so thresholds and comparisons turn round with the mode. A follower card is opened by its
 * main card and scratches along without completing.
 */
#include "StepsTestSupport.h"

#include "meta/makeup/steps/ScratchCard.h"
#include "platform/ui/effects/ScratchSurface.h"
#include "platform/ui/input/TestInput.h"

namespace orvel::test {
namespace {

using platform::GameObject;
using platform::ui::ScratchMode;
using platform::ui::ScratchSurface;
using platform::ui::Vector2;

class ScratchCardTest : public StepsTest {
protected:
    // Both pointers stay null until MakeCard has filled them, so a Card is to be obtained from
    // there.
    struct Card : BrushRig {
        steps::ScratchCard* card = nullptr;
        ScratchSurface* surface = nullptr;
    };

    Card MakeCard(ScratchMode mode, const std::string& key = "lips", bool follower = false) {
        Card rig;
        rig.card = AddStep<steps::ScratchCard>(rig, key);
        rig.card->_mode = mode;
        // Setting standard to true is what makes a card a follower. Mode and flag are set here,
        // ahead of any InitMakeUp call, because the first display already depends on the mode.
        rig.card->standard = follower;
        rig.surface = rig.card->GetGameObject()->AddComponent<ScratchSurface>();
        rig.surface->BrushRadius = 20;
        return rig;
    }
    // Opened and one frame further, so the first painting frame has reset the mask.
    platform::Task<void> OpenCard(Card& rig, const cfg::PBKxTask* task) {
        platform::Task<void> play = Open(rig, task);
        // A mask filled or cleared before this frame would be lost to the reset, so tests change
        // the surface only after OpenCard has returned.
        Frames(1);
        return play;
    }
    // A checkpoint rect at a screen point (the canvas centre is the screen centre).
    GameObject* Checkpoint(Vector2 at) {
        // Screen positions count from the corner and canvas positions from the centre, so half the
        // screen is taken off. On a 1266 x 585 screen (200, 100) becomes (-433, -192.5). The rect
        // is 40 wide and high and so reaches 20 to each side of the point.
        GameObject* point = MakeRect(m_canvas, "Checkpoint", {40, 40}, {at.x - kScreen.x / 2, at.y - kScreen.y / 2});
        return point;
    }
};

// Erase uses percent / 100 and Restore one minus that, so 80 gives 0.8 and 0.2. The result is then
// kept within 0.05 and 0.95: Erase at 2 is raised to 0.05, and Restore at 1 drops from 0.99 to
// 0.95. A percent of 0 gives 0.9 in both modes, with no turning round for Restore.
TEST_F(ScratchCardTest, TheThresholdFollowsThePercentByMode) {
    const struct {
        ScratchMode mode;
        int32_t percent;
        float threshold;
    } cases[] = {
        {ScratchMode::Erase, 80, 0.8f},     {ScratchMode::Restore, 80, 0.2f}, {ScratchMode::Erase, 2, 0.05f},
        {ScratchMode::Erase, 0, 0.9f},      {ScratchMode::Restore, 0, 0.9f},  {ScratchMode::Erase, 100, 0.95f},
        {ScratchMode::Restore, 100, 0.05f}, {ScratchMode::Restore, 1, 0.95f},
    };
    int n = 0;
    for (const auto& c : cases) {
        Card rig = MakeCard(c.mode, "lips" + std::to_string(n++));
        const cfg::PBKxTask task = Task(1, 0, c.percent);
        rig.card->InitMakeUp(false, &task, 0);
        EXPECT_FLOAT_EQ(rig.card->makeupValue, c.threshold)
            << "mode " << static_cast<int>(c.mode) << " percent " << c.percent;
    }
}

// An untouched Erase mask has share 0 and a finished one 1; Restore is the reverse. The new look
// is active in both states because the mask decides how much of it is seen, so only the old look
// and the checkpoint switch with the done flag.
TEST_F(ScratchCardTest, TheInitialDisplaySetsTheMaskByModeAndState) {
    const struct {
        ScratchMode mode;
        bool done;
        float share;
    } cases[] = {{ScratchMode::Erase, false, 0},
                 {ScratchMode::Erase, true, 1},
                 {ScratchMode::Restore, false, 1},
                 {ScratchMode::Restore, true, 0}};
    int n = 0;
    for (const auto& c : cases) {
        Card rig = MakeCard(c.mode, "lips" + std::to_string(n++));
        GameObject* point = Checkpoint({100, 100});
        rig.card->FoundationPoints = {platform::ObjectRef<platform::Object>(point)};
        rig.card->InitMakeUp(c.done, nullptr, 0);
        EXPECT_FLOAT_EQ(rig.card->currentProgress(), c.share);
        EXPECT_TRUE(rig.newLook->IsActiveSelf()) << "the mask covers the new look";
        EXPECT_EQ(rig.oldLook->IsActiveSelf(), !c.done);
        EXPECT_EQ(point->IsActiveSelf(), c.done);
    }
}

// At 80 percent Erase completes above 0.8 and Restore below 0.2. A full mask has share 1 and a
// cleared one 0, so the same fill completes one mode and leaves the other open.
TEST_F(ScratchCardTest, TheShareCompletesTheCardPastTheThresholdByMode) {
    const struct {
        ScratchMode mode;
        bool fill;
        bool complete;
    } cases[] = {{ScratchMode::Erase, false, false},
                 {ScratchMode::Erase, true, true},
                 {ScratchMode::Restore, true, false},
                 {ScratchMode::Restore, false, true}};
    int n = 0;
    for (const auto& c : cases) {
        m_sounds.clear();
        Card rig = MakeCard(c.mode, "lips" + std::to_string(n++));
        const cfg::PBKxTask task = Task(1, 0, 80);
        platform::Task<void> play = OpenCard(rig, &task);
        if (c.fill) {
            rig.surface->FillInstantly();
        } else {
            rig.surface->ClearInstantly();
        }
        rig.card->OnBeginDrag();
        // The mask is not looked at until a drag event arrives. The card completes although false
        // is passed here, the value with which a brush step made no progress, because it goes by
        // the share.
        DragAt(*rig.card, kInside, false);
        EXPECT_EQ(rig.card->IsComplete(), c.complete) << "case " << n;
        Frames(2);
        EXPECT_EQ(play.IsCompleted(), c.complete);
        if (c.complete) {
            EXPECT_FALSE(play.IsFaulted());
            EXPECT_FALSE(rig.oldLook->IsActiveSelf());
            EXPECT_TRUE(rig.finish->IsActiveSelf());
            EXPECT_FALSE(rig.tip->IsActiveSelf());
            EXPECT_FLOAT_EQ(rig.card->currentProgress(), c.mode == ScratchMode::Erase ? 1.0f : 0.0f);
            // Drag start marks the drag as running, so the card's first drag event posts no drag sound.
            EXPECT_EQ(m_sounds, (std::vector<std::string>{"start", "done", "Stop_Story_SE"}));
        }
        // Half of the cases are still playing at this point and need to be ended before the next
        // card opens.
        rig.card->Cancel();
    }
}

TEST_F(ScratchCardTest, ThreeCheckpointsCompleteTheCardOneAndAHalfSecondsAfterTheLast) {
    Card rig = MakeCard(ScratchMode::Erase);
    // The marker is a child of the brush icon and so travels with it from drag to drag.
    GameObject* marker = MakeRect(rig.tip, "Tip", {2, 2});
    rig.card->validPoint = marker;
    const Vector2 at[] = {{200, 100}, {600, 400}, {1000, 200}};
    std::vector<GameObject*> points;
    for (Vector2 p : at) {
        points.push_back(Checkpoint(p));
        rig.card->FoundationPoints.emplace_back(points.back());
    }
    const cfg::PBKxTask task = Task(1, 0);
    platform::Task<void> play = OpenCard(rig, &task);
    EXPECT_FALSE(points[0]->IsActiveSelf());

    rig.card->OnBeginDrag();
    // The offset is 19 on both axes, within the 20 that the checkpoint reaches. The checkpoint
    // then shows itself and painting stops for 1.5 seconds.
    DragAt(*rig.card, {219, 119}, false); // inside the first's 40 x 40, edges included
    EXPECT_FALSE(rig.card->beginMakeUp) << "a checkpoint pauses painting";
    EXPECT_TRUE(points[0]->IsActiveSelf());
    DragAt(*rig.card, at[1], false);
    EXPECT_FALSE(points[1]->IsActiveSelf()) << "paused: nothing more is reached";
    Wait(1.5);
    EXPECT_TRUE(rig.card->beginMakeUp);
    // Painting is open again, but 221 is 21 away from the centre at 200, so the count stays at
    // one.
    DragAt(*rig.card, {221, 100}, false);
    EXPECT_EQ(rig.card->finishFoundations.size(), 1u) << "just outside the first one's edge";
    DragAt(*rig.card, at[1], false);
    Wait(1.5);
    DragAt(*rig.card, at[2], false);
    EXPECT_EQ(rig.card->finishFoundations.size(), 3u);
    // The third checkpoint does not complete the card at once. It is still open after 1.0 second
    // and complete after 1.6, on either side of the 1.5-second delay.
    Wait(1.0);
    EXPECT_FALSE(rig.card->IsComplete());
    Wait(0.6);
    EXPECT_TRUE(rig.card->IsComplete()) << "whatever the share (" << rig.card->currentProgress() << ")";
    Frames(2);
    EXPECT_TRUE(play.IsCompleted());
}

// An event is judged by the time gathered before it, and its own frame time counts from the next
// event on. In the first row 0.6 is known at the second event and 1.2 at the third, so only the
// third answers true. In the second row the third event sees exactly 1.0, which is not over a
// second. A changed share starts the time again, so in the third row only the 1.1 of the second
// event counts.
TEST_F(ScratchCardTest, TheStuckRuleAnswersAfterASecondOfDraggingWithTheShareStuckLow) {
    // Each row: the share and frame time of successive drag events (the share at drag start being the
    // first one's), and the answers expected.
    const struct {
        const char* name;
        std::vector<std::pair<float, float>> events;
        std::vector<bool> answers;
        bool checkpoints = false;
    } cases[] = {
        {"stuck at 0.3", {{0.3f, 0.6f}, {0.3f, 0.6f}, {0.3f, 0.1f}}, {false, false, true}},
        {"a second exactly is not over it", {{0.1f, 0.5f}, {0.1f, 0.5f}, {0.1f, 0.1f}}, {false, false, false}},
        {"moving resets the reference", {{0.1f, 1.1f}, {0.2f, 1.1f}, {0.2f, 1.1f}}, {false, false, true}},
        {"at 0.4 never", {{0.4f, 1.1f}, {0.4f, 1.1f}, {0.4f, 1.1f}}, {false, false, false}},
        {"with checkpoints never", {{0.1f, 1.1f}, {0.1f, 1.1f}}, {false, false}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        Card rig = MakeCard(ScratchMode::Erase, "lips" + std::to_string(n++));
        if (c.checkpoints) {
            rig.card->FoundationPoints.emplace_back(Checkpoint({10, 10}));
        }
        rig.card->hardProcess = c.events.front().first;
        for (size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_EQ(rig.card->DragHard(c.events[i].first, c.events[i].second), c.answers[i])
                << c.name << ", event " << i;
        }
    }
}

TEST_F(ScratchCardTest, DraggingOnOneSpotForOverASecondCompletesACardWithoutCheckpoints) {
    Card rig = MakeCard(ScratchMode::Erase);
    const cfg::PBKxTask task = Task(1, 0);
    platform::Task<void> play = OpenCard(rig, &task);
    rig.card->OnBeginDrag();
    // DragAt calls the handler without scratching the surface, so the share stays at 0, below the
    // 0.4 limit of the stuck rule. These 55 frames are still short of a second.
    for (int i = 0; i < 55; ++i) {
        DragAt(*rig.card, kOutside, false);
        Frames(1);
    }
    EXPECT_FALSE(rig.card->IsComplete());
    // The loop is bounded, so a card that never completes fails the check below instead of hanging
    // the test.
    for (int i = 0; i < 10 && !rig.card->IsComplete(); ++i) {
        DragAt(*rig.card, kOutside, false);
        Frames(1);
    }
    EXPECT_TRUE(rig.card->IsComplete());
    Frames(2);
    EXPECT_TRUE(play.IsCompleted());
}

TEST_F(ScratchCardTest, EveryDragThatChangesTheSharePlaysOneHapticPulse) {
    Card rig = MakeCard(ScratchMode::Erase);
    rig.card->Haptic = true;
    const cfg::PBKxTask task = Task(1, 0);
    platform::Task<void> play = OpenCard(rig, &task);
    rig.card->OnBeginDrag();
    DragAt(*rig.card, kInside, false);
    EXPECT_TRUE(m_haptics.empty()) << "the share did not change";
    // The surface is scratched directly, and the next drag event finds the new share and pulses.
    // The second drag finds the same share and stays silent.
    rig.surface->ScratchAt(kInside);
    DragAt(*rig.card, kInside, false);
    DragAt(*rig.card, kInside, false);
    EXPECT_EQ(m_haptics, std::vector<std::string>{"Hit"});
    // With a radius of 20, a spot 30 further on overlaps the first one but also clears fresh
    // ground, so the share changes again.
    rig.surface->ScratchAt({kInside.x + 30, kInside.y});
    DragAt(*rig.card, kInside, false);
    EXPECT_EQ(m_haptics.size(), 2u);
    rig.card->Cancel();
}

TEST_F(ScratchCardTest, WithoutTheCostTheCardNeitherScratchesNorAdvances) {
    m_held = {{0, 3}};
    Card rig = MakeCard(ScratchMode::Erase);
    const cfg::PBKxTask task = Task(1, 5);
    platform::Task<void> play = OpenCard(rig, &task);
    auto& input = m_ui.GetTestInput();
    input.PointerDown(kInside);
    Frames(1);
    for (int i = 0; i < 10; ++i) {
        input.PointerMove({kInside.x + static_cast<float>(i * 8), kInside.y});
        Frames(1);
    }
    input.PointerUp(kInside);
    Frames(1);
    EXPECT_FLOAT_EQ(rig.card->currentProgress(), 0.0f);
    // Without this assertion an empty list would skip the loop and its cost check would pass
    // unnoticed.
    ASSERT_FALSE(m_lackHints.empty()) << "pointer down and drag start each show the hint";
    for (int32_t cost : m_lackHints) {
        EXPECT_EQ(cost, 5);
    }
    rig.card->Cancel();
}

TEST_F(ScratchCardTest, AFingerScratchesTheMainCardAndItsFollowerWhichNeverCompletes) {
    Card main = MakeCard(ScratchMode::Erase, "lips");
    Card follower = MakeCard(ScratchMode::Erase, "lips_shadow", true);
    // The link has to be made before the main card opens, since opening it also sets up and opens
    // the follower.
    main.card->standardScratchCard = follower.card;
    const cfg::PBKxTask task = Task(1, 0, 90);
    platform::Task<void> play = OpenCard(main, &task);
    EXPECT_TRUE(follower.card->beginMakeUp) << "opened with its main card";
    EXPECT_TRUE(follower.newLook->IsActiveSelf());
    EXPECT_FLOAT_EQ(follower.card->makeupValue, 0.9f) << "set up with the main card's task";

    auto& input = m_ui.GetTestInput();
    input.PointerDown(kInside);
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        input.PointerMove({kInside.x + static_cast<float>(i * 10), kInside.y});
        Frames(1);
    }
    EXPECT_GT(main.card->currentProgress(), 0.0f);
    EXPECT_GT(follower.card->currentProgress(), 0.0f) << "the follower scratches by input polling";
    input.PointerUp(kInside);
    Frames(1);

    // The follower's share is now 1, past its threshold of 0.9, so an ordinary Erase card would
    // complete on the next drag. The events are handed to its handlers directly to show that it
    // still does not.
    follower.surface->FillInstantly();
    platform::ui::PointerEventData data;
    data.position = kInside;
    follower.card->OnBeginDrag(data);
    follower.card->OnDrag(data);
    EXPECT_FALSE(follower.card->IsDragging()) << "a follower ignores drag events";
    EXPECT_FALSE(follower.card->IsComplete());
    main.card->Cancel();
}

} // namespace
} // namespace orvel::test
