/*
 * Drives the console's time tab over the clock of a loaded player state that starts with the first
 * second of 2024 in UTC. The tests type into a row, press its buttons or shift the day on the
 * page, then compare the page's own times with the time manager and the texts on screen. The page
 * reaches the manager through a getter, so the tests and the page work on the same clock. The last
 * test puts the page into a real panel and runs frames, to see the repeated refresh start and stop
 * with it.
 */
#include "platform/ui/UITestSupport.h"
#include "player/PlayerFixture.h"

#include "debug/pages/UICheatTimerContent.h"
#include "debug/shell/UICheatPanel.h"
#include "debug/shell/UICheatUtility.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/widgets/Button.h"
#include "shell/time/TimeManager.h"
#include "support/ScopedTimeZone.h"

#include <string>
#include <vector>

using namespace orvel;
using namespace orvel::debug;
using platform::GameObject;
using platform::ui::InputField;

namespace {

constexpr int64_t kNewYear2024 = 1'704'067'200; // 2024-01-01 00:00:00 UTC

// The time has to be set before the player state is loaded, so that its clock starts from it. The
// reference is to a state made by the fixture, which must outlive it.
player::PlayerData& StartedAt(player::test::PlayerFixture& fixture, int64_t unixSeconds) {
    fixture.SetUnix(unixSeconds);
    return fixture.MakeLoaded();
}

// The order of the members matters, as they are built in it: the zone is in force before the
// fixture and the player state read a time, and the page comes last because its getter uses the
// player.
class CheatTimerContentTest : public test::UITest {
protected:
    CheatTimerContentTest()
        : m_player(StartedAt(m_fixture, kNewYear2024)),
          m_page(std::make_shared<UICheatTimerContent>([this] { return &m_player.LocalTimeNow(); })) {}

    GameObject* BuildAlone() {
        return UICheatUtility::CreateContent("活动时间", MakeCanvas(), *m_page)->GetGameObject();
    }

    // Matches the object name of a row's first child, not the text it shows. Rows without children
    // are passed over, the first match wins, and null means no such row.
    GameObject* Row(GameObject* content, const std::string& title) const {
        for (size_t i = 0; i < content->GetChildCount(); ++i) {
            GameObject* row = content->GetChild(i);
            if (row->GetChildCount() > 0 && row->GetChild(0)->GetName() == title) {
                return row;
            }
        }
        return nullptr;
    }
    shell::TimeManager& Clock() { return m_player.LocalTimeNow(); }

    // The cases are local times of a UTC start: the zone is UTC whatever the run's.
    test::ScopedTimeZone m_zone{"UTC"};
    player::test::PlayerFixture m_fixture;
    player::PlayerData& m_player;
    std::shared_ptr<UICheatTimerContent> m_page;
};

// Each case goes on from the time the one before left. Day 32 typed on January 31 is one day more,
// so February 1; the emptied box then counts as day 0, one day back to January 31. Hour 23 typed
// at 01:30 adds 22 hours and keeps the minutes.
TEST_F(CheatTimerContentTest, RowsMoveBothClocksByTheDifferenceCarryingIntoLargerUnits) {
    struct Case {
        const char* name;
        const char* row;
        std::string typed;
        std::string local; // afterwards
        std::string shown; // the box afterwards
    };
    const std::vector<Case> cases = {
        {"to the month's last day", "Day", "31", "2024-01-31 00:00:00", "31"},
        {"day 32 of a 31-day month", "Day", "32", "2024-02-01 00:00:00", "1"},
        {"an emptied day box", "Day", "", "2024-01-31 00:00:00", "31"},
        {"hour 24", "Hour", "24", "2024-02-01 00:00:00", "0"},
        {"minute 90", "Minute", "90", "2024-02-01 01:30:00", "30"},
        {"later the same day", "Hour", "23", "2024-02-01 23:30:00", "23"},
    };
    GameObject* content = BuildAlone();
    // Taken before the first edit: a row that moved just one of the two clocks would change this
    // difference.
    const int64_t offset = Clock().LocalTimeNow() - Clock().LocalTimeUtcNow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row(content, c.row)->GetComponentInChildren<InputField>()->SetText(c.typed);
        EXPECT_EQ(m_page->LocalTime.ToString(), c.local);
        EXPECT_EQ(Clock().LocalDateTimeNow().ToString(), c.local);
        EXPECT_EQ(Clock().LocalTimeNow() - Clock().LocalTimeUtcNow(), offset) << "both clocks move alike";
        // The box is rewritten with the unit of the new time, so a typed 90 minutes reads 30 once
        // the hour is carried.
        EXPECT_EQ(Row(content, c.row)->GetComponentInChildren<InputField>()->GetText(), c.shown);
        EXPECT_EQ(Row(content, "本地时间")->GetChild(1)->GetComponent<platform::ui::Text>()->GetText(), c.local);
    }
}

TEST_F(CheatTimerContentTest, PlusOnAMonthsLastDayGoesToTheFirstOfTheNext) {
    GameObject* content = BuildAlone();
    // The argument is the day to go to, not a number of days: from the 1st, 31 moves 30 days on.
    // The plus then asks for day 32, which carries into February.
    m_page->ShiftDay(31);
    GameObject* day = Row(content, "Day");
    day->FindChild("+")->GetComponent<platform::ui::Button>()->Press();
    EXPECT_EQ(m_page->LocalTime.ToString(), "2024-02-01 00:00:00");
    EXPECT_EQ(m_page->UtcTime.Day(), 1);
    EXPECT_EQ(day->GetComponentInChildren<InputField>()->GetText(), "1");
}

TEST_F(CheatTimerContentTest, ResetGoesBackToTheDeviceTimeAndStoresIt) {
    GameObject* content = BuildAlone();
    const int64_t before = Clock().LocalTimeUtcNow();
    m_page->ShiftDay(3); // +2 days
    EXPECT_EQ(Clock().LocalTimeUtcNow() - before, 2 * 86'400);
    // The reset row has no title for Row to find, so it is taken as the content's last child.
    GameObject* reset = content->GetChild(content->GetChildCount() - 1)->FindChild("重置");
    ASSERT_NE(reset, nullptr) << "the last row, untitled";
    reset->GetComponent<platform::ui::Button>()->Press();
    // An exact match is possible because the test does not advance the fixture's clock between the
    // two readings.
    EXPECT_EQ(Clock().LocalTimeUtcNow(), before);
    EXPECT_EQ(m_page->LocalTime.ToString(), "2024-01-01 00:00:00");
    EXPECT_TRUE(m_fixture.prefs->HasKey(shell::TimeManager::kLoginUtcTimeKey));
    EXPECT_TRUE(m_fixture.prefs->HasKey(shell::TimeManager::kLoginLocalTimeKey));
}

TEST_F(CheatTimerContentTest, TheShownTimesRunOnWhileThePanelIsOpen) {
    GameObject* canvas = MakeCanvas();
    canvas->GetComponent<platform::ui::RectTransform>()->SetSizeDelta({800, 600});
    UICheatPanel* panel = UICheatUtility::CreatePanel(canvas);
    panel->Init({{"活动时间", m_page}});
    int reloads = 0;
    m_page->OnLocalTimeChange.AddListener([&] { ++reloads; });
    // The fixture's clock and the engine's frames are separate: this moves the time to be shown,
    // while the frames below drive the refresh. The text therefore gains 5 seconds, however long
    // the frames last.
    m_fixture.clock.AdvanceSeconds(5);
    Clock().OnUpdate(); // the player state's tick
    for (int f = 0; f < 125; ++f) {
        m_engine.RunFrame();
    }
    EXPECT_EQ(reloads, 2) << "about once a second";
    EXPECT_EQ(m_page->LocalTime.ToString(), "2024-01-01 00:00:05");
    panel->GetGameObject()->SetActive(false);
    // As many frames as before, so a loop still running would have brought the count to about 4.
    for (int f = 0; f < 125; ++f) {
        m_engine.RunFrame();
    }
    EXPECT_EQ(reloads, 2) << "the loop ends with the panel";
}

} // namespace
