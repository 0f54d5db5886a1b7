// One bubble's play over a fake bubble view: a confirm plays the result once, a skip ends the wait without
// one, a bubble without a view is passed over, and a finished bubble plays no more until it is reset.
#include "meta/story/runner/BubbleTask.h"

#include "platform/core/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

namespace orvel::meta::story::runner {
namespace {

using ::testing::ElementsAre;

// Plays a bubble task against fakes that write every call into one journal, so that the tests can
// compare both what happened and in which order. The fixture hands the task its views and
// callbacks, and the fake views keep the last bubble they made. A test starts Play, runs frames
// until the task waits, and then acts as the player by calling the confirm handler stored in that
// bubble. The furniture change is a completion source, so its end comes only when a test sets it.
class FakeBubble final : public IBubbleView {
public:
    explicit FakeBubble(std::vector<std::string>& journal) : m_journal(journal) {}
    void Init(const BubbleTaskData& data, int32_t cost, int32_t itemId, std::string_view desc,
              int32_t makeUpKind) override {
        m_journal.push_back(
            fmt::format("init {} cost {} item {} '{}' kind {}", data.taskID, cost, itemId, desc, makeUpKind));
    }
    void SetConfirmHandler(std::function<void(int32_t)> onConfirm) override { confirm = std::move(onConfirm); }
    void SetVisible(bool visible) override { m_journal.push_back(visible ? "shown" : "hidden"); }

    std::function<void(int32_t)> confirm;

private:
    std::vector<std::string>& m_journal;
};

class FakeViews final : public IBubbleViews {
public:
    explicit FakeViews(std::vector<std::string>& journal) : m_journal(journal) {}
    platform::Task<std::shared_ptr<IBubbleView>> Create(std::string_view address, platform::GameObject*) override {
        // Written before the availability check, so a refused view still leaves its "create" line.
        m_journal.push_back(fmt::format("create {}", address));
        if (!available) {
            // A missing view is a finished task holding null, not a faulted one.
            return platform::Task<std::shared_ptr<IBubbleView>>::FromResult(nullptr);
        }
        // Shared with the caller, so a test can still reach the bubble's handler after the task
        // that asked for it is gone.
        last = std::make_shared<FakeBubble>(m_journal);
        return platform::Task<std::shared_ptr<IBubbleView>>::FromResult(last);
    }

    bool available = true;
    std::shared_ptr<FakeBubble> last;

private:
    std::vector<std::string>& m_journal;
};

class BubbleTaskTest : public ::testing::Test {
protected:
    // The callbacks write into the fixture's journal, and every furniture update gets the task of
    // the same completion source: once its result is set, later updates find it finished.
    BubbleTaskServices Services() {
        return {.views = &views,
                .enableExitButton = [this](bool on) { journal.push_back(on ? "exit on" : "exit off"); },
                .updateFurniture =
                    [this](int32_t taskId) {
                        journal.push_back(fmt::format("furniture {}", taskId));
                        return furniture.GetTask();
                    }};
    }
    std::unique_ptr<BubbleTask> Make(int32_t taskId = 11101) {
        auto bubble = std::make_unique<BubbleTask>(BubbleTaskData{.taskID = taskId}, Services());
        bubble->OnConfirm = [this](int32_t price) { journal.push_back(fmt::format("confirm {}", price)); };
        bubble->OnComplete = [this] { journal.push_back("complete"); };
        return bubble;
    }
    // Gives work that a step has started a few frames to go on before a test reads the journal.
    void Frames(int n = 3) { engine.RunFrames(n); }

    platform::Engine engine;
    // Declared ahead of the views, which keep a reference to it, so it is built before them and
    // destroyed after them.
    std::vector<std::string> journal;
    FakeViews views{journal};
    platform::TaskCompletionSource<void> furniture;
};

// An empty bubble address falls back to UI/UIBubble, while a given one is used as it stands. The
// result runs in a fixed order: the price is reported, the exit button goes off, the furniture
// changes, and only when that has finished does the bubble complete.
TEST_F(BubbleTaskTest, AConfirmPlaysTheResultOnceAndTheBubbleIsThenDone) {
    std::unique_ptr<BubbleTask> bubble = Make();
    platform::Task<void> play = bubble->Play(nullptr, 5, 0, "Sofa", 0, "");
    Frames();
    EXPECT_THAT(journal, ElementsAre("create UI/UIBubble", "init 11101 cost 5 item 0 'Sofa' kind 0"));
    EXPECT_FALSE(play.IsCompleted()) << "waits for the player";
    journal.clear();

    views.last->confirm(5);
    views.last->confirm(5); // a second confirm of the same wait changes nothing
    Frames();
    EXPECT_THAT(journal, ElementsAre("confirm 5", "exit off", "furniture 11101"));
    EXPECT_FALSE(play.IsCompleted()) << "the furniture change is awaited";
    furniture.SetResult();
    Frames();
    EXPECT_THAT(journal, ElementsAre("confirm 5", "exit off", "furniture 11101", "complete"));
    EXPECT_TRUE(play.IsCompleted());
    EXPECT_TRUE(bubble->IsComplete());

    journal.clear();
    platform::Task<void> again = bubble->Play(nullptr, 5, 0, "Sofa", 0, "");
    // Checked without running a frame: the task must already be finished when Play returns.
    EXPECT_TRUE(again.IsCompleted()) << "a done bubble ends at once";
    // Asking for a visible view hides it all the same, because the bubble is done.
    bubble->UpdateView(true);
    EXPECT_THAT(journal, ElementsAre("hidden"));

    // Reset: a new layout plays again, under the task's own bubble.
    journal.clear();
    bubble->Reset(BubbleTaskData{.taskID = 11103});
    EXPECT_FALSE(bubble->IsComplete());
    platform::Task<void> reset = bubble->Play(nullptr, 2, 41, "Lamp", 1, "UI/UIBubble_Lamp");
    Frames();
    // The id 11103 shows that the data given to Reset has replaced the old, and the new create
    // line that the earlier completion no longer blocks Play.
    EXPECT_THAT(journal, ElementsAre("create UI/UIBubble_Lamp", "init 11103 cost 2 item 41 'Lamp' kind 1"));
}

// Both ways end the same: the play finishes without a fault, and the bubble counts as skipped but
// not complete. A view that cannot be made is thus treated as a skip, and in either state a
// further Play returns finished.
TEST_F(BubbleTaskTest, ASkipOrAMissingViewEndsTheWaitWithoutAResult) {
    struct Case {
        const char* name;
        bool viewAvailable;
        bool skip;
    };
    const Case cases[] = {{"skipped while waiting", true, true}, {"no bubble view", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        views.available = c.viewAvailable;
        std::unique_ptr<BubbleTask> bubble = Make();
        platform::Task<void> play = bubble->Play(nullptr, 5, 0, "Sofa", 0, "");
        Frames();
        if (c.skip) {
            bubble->SkipBubble();
            views.last->confirm(5); // too late: the wait has ended
            Frames();
        }
        EXPECT_TRUE(play.IsCompleted());
        EXPECT_FALSE(play.IsFaulted());
        EXPECT_TRUE(bubble->IsSkip());
        EXPECT_FALSE(bubble->IsComplete());
        for (const std::string& line : journal) {
            // ElementsAre is not used because the cases differ: the skipped one has a create and
            // an init line, the one without a view only the create.
            EXPECT_TRUE(line.starts_with("create") || line.starts_with("init")) << line << ": no result";
        }
        EXPECT_TRUE(bubble->Play(nullptr, 5, 0, "Sofa", 0, "").IsCompleted()) << "a skipped bubble ends at once";
    }
}

TEST_F(BubbleTaskTest, ABubbleGoneWhileItWaitsLeavesNothingBehind) {
    std::unique_ptr<BubbleTask> bubble = Make();
    platform::Task<void> play = bubble->Play(nullptr, 5, 0, "Sofa", 0, "");
    Frames();
    // This copy keeps the view and its stored handler alive once the bubble task is destroyed.
    std::shared_ptr<FakeBubble> view = views.last;
    bubble.reset();
    view->confirm(5); // under the sanitizers: no reach into the gone bubble task
    Frames();
    // Just the create and init lines: the late confirm has reported no price and touched no
    // furniture.
    EXPECT_EQ(journal.size(), 2u);
}

} // namespace
} // namespace orvel::meta::story::runner
