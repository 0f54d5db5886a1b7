/*
 * Feeds StoreView a run of ended task ids through a hand-made event list and checks how many
 * review requests reach the sink, whether the view still listens, and what the preference holds. A
 * subscriber sits in a slot, and the function returned to the view empties that slot.
 */
#include "sdk/StoreView.h"
#include "platform/prefs/Preferences.h"
#include "platform/services/ServiceSink.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orvel::sdk {
namespace {

TEST(StoreView, TheReviewIsAskedForOnceAtTheEndOfItsTask) {
    struct Case {
        std::string name;
        bool markedBefore;
        std::vector<int32_t> endedTasks;
        int requests;
        bool subscribedAfter;
    };
    const Case cases[] = {
        {"another task", false, {11107, 20001}, 0, true},
        {"its task", false, {11108}, 1, false},
        {"its task twice", false, {11108, 11108}, 1, false},
        {"asked before", true, {11108}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvel::test::TempDir dir;
        platform::prefs::Preferences prefs(dir / "prefs.json");
        // The mark is set before Init, so the view ends up unsubscribed and asks for nothing even
        // when 11108 ends.
        if (c.markedBefore) {
            prefs.SetInt(StoreView::kReviewedPreference, 1);
        }
        platform::services::ServiceSink review("review");
        std::vector<std::function<void(int32_t)>> handlers; // the task manager's end-of-task event
        StoreView view({.prefs = &prefs, .review = &review});
        view.Init([&](std::function<void(int32_t)> onEndTask) {
            handlers.push_back(std::move(onEndTask));
            const size_t at = handlers.size() - 1;
            return [&handlers, at] { handlers[at] = nullptr; };
        });
        // In the row with 11108 twice, the first pass asks and empties the slot, and the second
        // pass finds nothing to call.
        for (const int32_t task : c.endedTasks) {
            for (size_t i = 0; i < handlers.size(); ++i) {
                if (auto handler = handlers[i]) {
                    handler(task);
                }
            }
        }
        EXPECT_EQ(static_cast<int>(review.Lines().size()), c.requests);
        EXPECT_EQ(view.IsSubscribed(), c.subscribedAfter);
        // The condition groups as (asked now or marked before), so a mark from an earlier run must
        // survive as 1.
        EXPECT_EQ(prefs.GetInt(StoreView::kReviewedPreference), c.requests > 0 || c.markedBefore ? 1 : 0);
    }
}

} // namespace
} // namespace orvel::sdk
