/*
 * Drives a PopupEventController with panel names and checks the events that reach its sender.
 * OnOpen starts a visit for a panel tied to a feature, and OnClose, given the entries still on the
 * stack, ends a visit whose panel is no longer among them. The first test replaces the clock with
 * a lambda over a local variable, so the seconds are exact. The second covers names that start
 * nothing and a controller built without a sender.
 */
#include "ui/framework/PopupEventController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace orvel::ui {
namespace {

class RecordingSender : public IPopupEventSender {
public:
    void SendEvent(const PopupEventData& data) override { sent.push_back(data); }
    std::vector<PopupEventData> sent;
};

TEST(PopupEventControllerTest, EachFeatureSendsItsStartAndItsSecondsInItsOwnField) {
    struct Case {
        const char* uiName;
        const char* start;
        const char* end;
        // The one duration field this feature fills; the loop below expects 0 in the other five.
        float PopupEventData::*field;
    };
    const Case cases[] = {
        {"UI_TaskMap", "start_episode", "end_episode", &PopupEventData::session_episode},
        {"ui_glamroom", "start_glamroom", "end_glamroom", &PopupEventData::session_glamroom},
        {"UI_SuitGamesMainPanel", "start_pageant", "end_pageant", &PopupEventData::session_pageant},
        {"UI_PlayerLivePanel", "start_live", "end_live", &PopupEventData::session_live},
        {"UI_ActivityRankPVP", "start_arena", "end_arena", &PopupEventData::session_arena},
        {"UI_Match3StartPanel", "start_mainlevel", "end_mainlevel", &PopupEventData::session_mainlevel},
    };
    const float PopupEventData::*fields[] = {&PopupEventData::session_episode, &PopupEventData::session_glamroom,
                                             &PopupEventData::session_pageant, &PopupEventData::session_live,
                                             &PopupEventData::session_arena,   &PopupEventData::session_mainlevel};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uiName);
        RecordingSender sender;
        double now = 1.0;
        PopupEventController popups(&sender, [&] { return now; });
        popups.OnOpen(c.uiName);
        popups.OnOpen(c.uiName);
        now = 3.5;
        // The panel is still in the stack list, so the visit goes on, and the repeated open above
        // has added no second start event.
        popups.OnClose({{c.uiName, {}, {}}});
        EXPECT_EQ(sender.sent.size(), 1u) << "one visit per feature; it lasts while its panel is on the stack";
        // An empty stack ends the visit: opened at 1.0 and closed at 3.5 gives 2.5 s, which a
        // float holds exactly.
        popups.OnClose({});
        ASSERT_EQ(sender.sent.size(), 2u);
        EXPECT_EQ(sender.sent[0].EventName, c.start);
        EXPECT_EQ(sender.sent[1].EventName, c.end);
        for (const float PopupEventData::*field : fields) {
            EXPECT_EQ(sender.sent[0].*field, 0.0f);
            EXPECT_EQ(sender.sent[1].*field, field == c.field ? 2.5f : 0.0f);
        }
        EXPECT_FALSE(popups.HasEventData(PopupEventController::GetEventType(c.uiName)));
    }
}

TEST(PopupEventControllerTest, OtherPanelsAndNoSenderSendNothing) {
    RecordingSender sender;
    PopupEventController popups(&sender);
    popups.OnOpen("UI_Plain");
    // Names match by exact case: UI_TaskMap starts a visit, this spelling does not.
    popups.OnOpen("ui_taskmap");
    popups.OnClose({});
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_THROW(PopupEventController::GetStartPopupEventData(PopupEventController::EventType::None), std::logic_error);

    // Without a sender the visit is still tracked, and closing it still removes its data.
    PopupEventController silent;
    silent.OnOpen("UI_TaskMap");
    EXPECT_TRUE(silent.HasEventData(PopupEventController::EventType::episode));
    silent.OnClose({});
    EXPECT_TRUE(silent.EventDatas().empty());
}

} // namespace
} // namespace orvel::ui
