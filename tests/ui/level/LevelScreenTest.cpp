// The level screen over the real engine and board: a level entered the way the start panel enters it, its
// counters and goals, the boosters taken, a run replaced by the next Enter, the quit command queues, the
// failure's end event sent once, and the screen mid-level compared with a stored picture.
// Regenerate the picture after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R LevelScreen

#include "LevelScreenTest.h"

#include "DrawnOrder.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/interface/ActionParams.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/view/actions/MatchViewParams.h"
#include "platform/core/Log.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "player/Grants.h"
#include "support/GoldenImage.h"
#include "ui/framework/loaders/SpriteLoader.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/goals/UIMatch3GoalWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::ui::level::test {

std::string LevelScreenTest::TextOf(std::string_view path) const {
    platform::GameObject* object = Child(path);
    const auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string("<none>");
}

namespace {

using platform::ui::Camera;
using platform::ui::Vector2;
using platform::ui::Vector3;

// The trailing slash is needed: Goal() appends the slot's name straight onto this prefix.
constexpr std::string_view kGoals = "TopBar/goalBgRect/goalBgAreaRect/";
constexpr std::string_view kStepLabel = "TopBar/stepBgAreaRect/normalStepRoot/MovesBadge/StepLabel";

// Slots count from 1 while the goal lists of the board and the screen count from 0, so slot n
// shows entry n - 1. Goal(1, "Number") gives "TopBar/goalBgRect/goalBgAreaRect/Goal1/Number";
// without a child the path names the slot's widget itself.
std::string Goal(int slot, std::string_view child = {}) {
    std::string path = std::string(kGoals) + "Goal" + std::to_string(slot);
    if (!child.empty()) {
        path += "/" + std::string(child);
    }
    return path;
}

// Records the engine's level events (the level screen's analytics provider is not installed over it).
class RecordingBI final : public match3::IBIProvider {
public:
    void Newbie(std::string_view) override {}
    void Level(match3::ELevelEventType, const match3::Match3EditorEventData&) override {}
    // Only this overload records. The editor's events come in through the other Level() and are
    // dropped, so the counts taken from the list are of play events alone, kept in the order they
    // arrived.
    void Level(match3::ELevelEventType type, const match3::LevelEventData&) override { events.push_back(type); }
    void Adjust(match3::ELevelAdjustType, int32_t) override {}
    std::vector<match3::ELevelEventType> events;
};

TEST_F(LevelScreenTest, EnteringALevelShowsItsMovesAndGoals) {
    m_player->SetLevel(2);
    ASSERT_TRUE(EnterAndStart());
    UIMatch3* screen = Screen();
    const match3::Chessboard& board = screen->GameRunner()->GetContext()->GetChessboard();
    EXPECT_EQ(TextOf("TopBar/LevelLabel"), "Level:2");
    EXPECT_EQ(TextOf(kStepLabel), std::to_string(board.LeftSteps()));
    EXPECT_EQ(screen->leftStep(), static_cast<int32_t>(board.LeftSteps()));
    EXPECT_EQ(TextOf("TopBar/goalBgRect/goalBgAreaRect/GoalTitle"), "Goals");
    // The expected values are read from the board itself, so the test holds for whatever goals the
    // content gives level 2.
    const size_t goals = board.LevelGoals().size();
    ASSERT_EQ(screen->GoalChipIds().size(), goals);
    // The panel has four goal widgets whatever the level needs. With two goals, slots 1 and 2 must
    // be active and 3 and 4 hidden. The number is compared only for a used slot, since the index
    // slot - 1 would run past the goal list for the others.
    for (int slot = 1; slot <= 4; ++slot) {
        platform::GameObject* widget = Child(Goal(slot));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->IsActiveSelf(), slot <= static_cast<int>(goals)) << "slot " << slot;
        if (slot <= static_cast<int>(goals)) {
            EXPECT_EQ(TextOf(Goal(slot, "Number")), std::to_string(board.LevelGoals()[slot - 1].Number));
        }
    }
    EXPECT_EQ(screen->LevelType, match3::ELevelType::Main);
    EXPECT_EQ(screen->ChallengeTimes, 1);
    // The opened state and the full goal numbers are reached over time, so they are checked only
    // after these frames; the labels above must already be right when EnterAndStart returns.
    m_engine.RunFrames(60);
    EXPECT_EQ(screen->GetUIState(), UIBase::EUIState::Opened) << "the board faded in: the screen takes touches";
    EXPECT_FLOAT_EQ(screen->GoalNumbersPercent(), 1.0f);
}

TEST_F(LevelScreenTest, TheBlurredBackgroundDrawsTheBackgroundCameraThenTheBoardOverItThroughTheScreensStack) {
    m_player->SetLevel(2);
    ASSERT_TRUE(EnterAndStart());
    m_engine.RunFrames(60);
    const auto cameraOf = [this](std::string_view name) {
        platform::GameObject* object = Screen()->GetUIRef<platform::GameObject>(name);
        return object != nullptr ? object->GetComponent<Camera>() : nullptr;
    };
    Camera* screen = cameraOf("Camera");
    Camera* background = cameraOf("BGCamera");
    Camera* board = cameraOf("GameCamera");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(board, nullptr);
    // Filters the system's draw list down to the given cameras and keeps its order. Comparing the
    // result thus checks both which of them draw and which draws first, while any other camera in
    // the scene is left out.
    const auto drawn = [this](std::initializer_list<Camera*> cameras) {
        std::vector<Camera*> order;
        for (Camera* camera : platform::ui::UISystem::Current()->GetDrawCameras()) {
            if (std::find(cameras.begin(), cameras.end(), camera) != cameras.end()) {
                order.push_back(camera);
            }
        }
        return order;
    };
    EXPECT_EQ(drawn({screen, background, board}), (std::vector<Camera*>{board})) << "in play: the board camera alone";
    // How many drawn things lie under each part of the level's world.
    platform::GameObject* boardRoot = Screen()->GetGameObject()->GetScene().Find("Match3World/Root");
    platform::GameObject* backdrop = Screen()->GetGameObject()->GetScene().Find("Match3World/BGCanvas");
    ASSERT_NE(boardRoot, nullptr);
    ASSERT_NE(backdrop, nullptr);
    // The draw order is built anew on each call, so a count reflects the cameras as they are at
    // that moment. An object drawn by two cameras is counted twice, which the backdrop's check
    // below relies on.
    const auto drawsUnder = [this](const platform::GameObject& root) {
        const DrawnOrder order(m_ui);
        return std::count_if(order.Objects().begin(), order.Objects().end(),
                             [&](const platform::GameObject* object) { return DrawnOrder::IsUnder(object, root); });
    };
    const auto boardInPlay = drawsUnder(*boardRoot);
    const auto backdropInPlay = drawsUnder(*backdrop);
    // Both counts must be above zero, or the later comparisons would pass on an empty scene: twice
    // nothing is still nothing.
    ASSERT_GT(boardInPlay, 0);
    ASSERT_GT(backdropInPlay, 0);

    Screen()->EnableBlurBG();
    // The order matters here: the screen's camera comes first as the base, then the background,
    // then the board on top. The same three in another order would fail.
    EXPECT_EQ(drawn({screen, background, board}), (std::vector<Camera*>{screen, background, board}));
    EXPECT_EQ(board->GetRenderType(), Camera::RenderType::Overlay) << "it draws over the background, not clearing it";
    EXPECT_EQ(drawsUnder(*boardRoot), boardInPlay) << "the background camera draws the background alone";
    EXPECT_EQ(drawsUnder(*backdrop), 2 * backdropInPlay) << "under the board camera's own picture of it";

    Screen()->DisableBlurBG();
    EXPECT_EQ(drawn({screen, background, board}), (std::vector<Camera*>{board}));
    EXPECT_EQ(board->GetRenderType(), Camera::RenderType::Base);
    // Turning the blur off stops the background camera from drawing but does not take it off the
    // screen camera's stack, so the size stays 1 rather than going back to 0.
    EXPECT_EQ(screen->GetCameraStack().size(), 1u) << "the background camera stays stacked";
}

TEST_F(LevelScreenTest, PreLevelBoostersAreTakenWhenTheRunStarts) {
    m_player->SetLevel(12);
    // Two of prop 3 are given and one must be left: entering with the Bomb chosen takes exactly
    // one, at the start of the run rather than when the bomb is used.
    m_player->SetProp(3, 2);
    ASSERT_TRUE(EnterAndStart({match3::EPropId::Bomb}));
    EXPECT_EQ(m_player->GetProp(3), 1);
}

TEST_F(LevelScreenTest, ANewEnterReplacesTheRunAndItsBoard) {
    m_player->SetLevel(3);
    ASSERT_TRUE(EnterAndStart());
    // Kept only to compare addresses. The second Enter replaces the runner, so nothing may be read
    // through this pointer after it.
    match3::GameRunner* first = Screen()->GameRunner();
    platform::GameObject* root = Screen()->GetGameObject()->GetScene().Find("Match3World/Root");
    ASSERT_NE(root, nullptr);
    ASSERT_GT(root->GetChildCount(), 0u);
    ASSERT_TRUE(EnterAndStart());
    EXPECT_NE(Screen()->GameRunner(), first);
    EXPECT_EQ(Screen()->ChallengeTimes, 2) << "the same level started again";
    // The old board's children can still hang under the root while they wait to be destroyed, so
    // the plain child count would not show that a new board was built. Only children not marked
    // for destruction are counted.
    size_t live = 0;
    for (size_t i = 0; i < root->GetChildCount(); ++i) {
        live += root->GetChild(i)->IsDestroyPending() ? 0 : 1;
    }
    EXPECT_GT(live, 0u) << "the new board stands";
}

TEST_F(LevelScreenTest, GoalMessagesCountDownUpAndComplete) {
    m_player->SetLevel(2);
    ASSERT_TRUE(EnterAndStart());
    UIMatch3* screen = Screen();
    const int32_t chip = screen->GoalChipIds().at(0);
    // The starting count comes from the screen, so the steps below do not depend on the number in
    // the level's content.
    const int32_t start = screen->LeftGoalNumbers().at(0);
    match3::view::MatchCollectGoalParam collect;
    collect.ChipId = static_cast<uint32_t>(chip);
    collect.Index = 0;
    match3::MatchActionParam action;
    action.MatchActionType = match3::EMatchActionType::CollectGoal;
    action.Param = &collect;
    // The message is given to the screen directly, without the engine, so the board's own goals do
    // not change; only the screen's counters and widgets are under test.
    screen->Execute(action);
    EXPECT_EQ(screen->LeftGoalNumbers()[0], start - 1);
    EXPECT_EQ(TextOf(Goal(1, "Number")), std::to_string(start - 1));
    // One piece has already been collected above, so the loop starts at 1 and sends the remaining
    // start - 1. With a goal of 10 that is nine more messages, ending exactly at 0.
    for (int32_t i = 1; i < start; ++i) {
        screen->Execute(action);
    }
    EXPECT_EQ(screen->LeftGoalNumbers()[0], 0);
    EXPECT_TRUE(Child(Goal(1, "Complete"))->IsActiveSelf()) << "the tick shows";
    EXPECT_FALSE(Child(Goal(1, "Number"))->IsActiveSelf());
    screen->Execute(action);
    EXPECT_EQ(screen->LeftGoalNumbers()[0], 0) << "a goal at 0 stays at 0";
    // An index past the goals is ignored; a goal that grows shows its new count.
    collect.Index = 7;
    screen->Execute(action);
    // Growth works from a finished goal too: slot 0 stands at 0 here and one message takes it to
    // 1. The retry data must give the same number, since it is drawn from the goals still left.
    match3::MatchIncreaseGoalParam grow;
    grow.Index = 0;
    match3::MatchActionParam increase;
    increase.MatchActionType = match3::EMatchActionType::IncreaseGoal;
    increase.Param = &grow;
    screen->Execute(increase);
    EXPECT_EQ(screen->LeftGoalNumbers()[0], 1);
    EXPECT_EQ(screen->GetRetryParam().LeftNumbers.front(), 1);
    // The payloads are locals of this test and the actions hold plain pointers to them. The
    // pointers are cleared so that neither action still refers to a payload when it is destroyed.
    action.Param = nullptr;
    action.MatchActionType = match3::EMatchActionType::Init;
    increase.Param = nullptr;
}

TEST_F(LevelScreenTest, TheEnginesTipsAndReplayExportGoToTheMetaSeam) {
    struct RecordingMeta final : ILevelMeta {
        std::vector<std::string> seen;
        void OnShowTips(std::string_view tips) override { seen.push_back("tips " + std::string(tips)); }
        void OnUploadReplay(std::string_view name, std::string_view json) override {
            seen.push_back("replay " + std::string(name));
        }
    } meta;
    // The service keeps a pointer to this local object, so it is installed before the level starts
    // and taken out again before the test returns.
    LevelServices::SetMeta(&meta);
    ASSERT_TRUE(EnterAndStart());
    match3::MatchTipsParam tips;
    tips.Tips = "swap here";
    match3::MatchUploadReplayParam replay;
    replay.Name = "level_1";
    match3::MatchActionParam action;
    // Each pair joins a message kind with a payload. The middle one has the right kind but the
    // wrong payload type, so the screen has to check the payload before using it; three messages
    // must leave only two records.
    for (auto [kind, payload] : std::initializer_list<std::pair<match3::EMatchActionType, match3::IActionParam*>>{
             {match3::EMatchActionType::ShowTips, &tips},
             {match3::EMatchActionType::ShowTips, &replay}, // not a tip: ignored
             {match3::EMatchActionType::UploadRelpay, &replay}}) {
        action.MatchActionType = kind;
        action.Param = payload;
        Screen()->Execute(action);
    }
    action.Param = nullptr;
    LevelServices::SetMeta(nullptr);
    EXPECT_EQ(meta.seen, (std::vector<std::string>{"tips swap here", "replay level_1"}));
}

TEST_F(LevelScreenTest, QuitCommandQueues) {
    m_player->SetLevel(2);
    ASSERT_TRUE(EnterAndStart());
    UIMatch3* screen = Screen();
    std::vector<std::string> ran;
    screen->PushAction("", [&] { ran.push_back("first"); });
    screen->PushAction("UI_Reward", [&] { ran.push_back("reward"); });
    // The list of what ran is not cleared between steps, so each step states the whole history up
    // to that point. A step that repeats the previous list means that its trigger ran nothing.
    struct Step {
        std::string trigger;
        std::vector<std::string> ran;
    };
    // Traced through: "first" is queued under the empty name, then "reward" on top of it. The
    // unknown panel leaves both, UI_Reward runs "reward" and finds no permission the second time,
    // the empty name runs "first", and the last call meets an empty queue.
    const std::vector<Step> steps = {
        {"ui_getpanel", {}},       // a panel without permission runs nothing
        {"UI_Reward", {"reward"}}, // the last pushed, once permitted
        {"UI_Reward", {"reward"}}, // the permission was used up
        {"", {"reward", "first"}}, // an empty name always may
        {"", {"reward", "first"}}, // nothing left
    };
    for (const Step& step : steps) {
        screen->ExecuteSuccessQuitCommand(step.trigger);
        EXPECT_EQ(ran, step.ran) << "trigger '" << step.trigger << "'";
    }
    screen->PushAction("", [&] { ran.push_back("late"); });
    // Clearing drops the waiting action without running it: "late" does not appear, and the
    // history keeps its two entries.
    screen->ClearSuccessQuitCommand();
    screen->ExecuteSuccessQuitCommand("");
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(LevelScreenTest, TheFailureIsReportedOnce) {
    RecordingBI bi;
    // The provider is a global pointer to a local object. It is set before the level starts, and
    // reset to null at the end so that later code does not report into a recorder that is gone.
    match3::Match3::BIProvider = &bi;
    m_player->SetLevel(2);
    ASSERT_TRUE(EnterAndStart());
    UIMatch3::SendLevelEvent(match3::ELevelEventType::FailEnd);
    m_engine.RunFrames(3);
    UIMatch3::SendLevelEvent(match3::ELevelEventType::FailEnd); // the give-up after the out-of-moves road
    m_engine.RunFrames(3);
    const auto fails = std::count(bi.events.begin(), bi.events.end(), match3::ELevelEventType::FailEnd);
    EXPECT_EQ(fails, 1);
    // A continue makes the next failure one of its own.
    UIMatch3::AddStep(5, {});
    UIMatch3::SendLevelEvent(match3::ELevelEventType::FailEnd);
    m_engine.RunFrames(3);
    EXPECT_EQ(std::count(bi.events.begin(), bi.events.end(), match3::ELevelEventType::FailEnd), 2);
    match3::Match3::BIProvider = nullptr;
}

TEST_F(LevelScreenTest, PauseStopsTheEngineAndResumeGoesOn) {
    m_player->SetLevel(2);
    ASSERT_TRUE(EnterAndStart());
    UIMatch3::Pause();
    EXPECT_TRUE(Screen()->IsPause);
    UIMatch3::Resume();
    EXPECT_FALSE(Screen()->IsPause);
}

TEST_F(LevelScreenTest, MidLevelPicture) {
    // The capture starts before the level is entered, so errors logged while the screen loads are
    // caught by the checks at the end as well as those during the swap.
    platform::log::Capture capture;
    m_player->SetLevel(4);
    ASSERT_TRUE(EnterAndStart());
    // The engine's first hint, played as a finger plays it; the picture is taken while the board settles.
    match3::GameRunner* runner = Screen()->GameRunner();
    // Asks the engine for its hint data; the loop below then waits for it in the runner's actions.
    // The wait ends at the first hint found and gives up after 600 frames, so a board without a
    // hint fails the assertion instead of hanging.
    runner->GetContext()->NeedSwapTipsData = true;
    std::optional<std::pair<match3::int2, match3::int2>> hint;
    for (int frame = 0; frame < 600 && !hint; ++frame) {
        m_engine.RunFrame();
        for (match3::IActionParam* param : runner->Actions()) {
            if (param->ActionType() == match3::EActionType::SwapTips) {
                // The cast relies on the action type tested just above. Only an update with a
                // non-empty list is taken, since front() on an empty list is undefined.
                const auto& tips = static_cast<const match3::SwapTipsParam&>(*param);
                if (tips.State == match3::ESwapTipsState::Update && !tips.SwapTipPosesList.empty()) {
                    // The two cells are copied out, because the action's list belongs to the
                    // engine and may not outlive the frame.
                    hint = {tips.SwapTipPosesList.front().Pos1, tips.SwapTipPosesList.front().Pos2};
                }
            }
        }
    }
    ASSERT_TRUE(hint.has_value()) << "the engine named no hint";
    const auto* camera = Screen()->GetGameObject()->GetScene().Find("Match3World/GameCamera")->GetComponent<Camera>();
    // Turns a board cell into the screen point a finger would touch: the view gives the cell's
    // world position and the board's camera projects it. The depth is dropped, as input is
    // two-dimensional.
    const auto screenOf = [&](match3::int2 cell) {
        const Vector3 point = camera->WorldToScreenPoint(View()->GetPos(cell));
        return Vector2{point.x, point.y};
    };
    const int32_t moves = Screen()->leftStep();
    platform::ui::TestInput& finger = m_ui.GetTestInput();
    finger.PointerDown(screenOf(hint->first));
    m_engine.RunFrame();
    // The drag is split into six moves with a frame after each, so the input system sees a motion
    // and not a jump. From x 100 to x 160, step 3 gives 100 + 60 x 3 / 6 = 130, and step 6 lands
    // exactly on the second cell.
    for (int step = 1; step <= 6; ++step) {
        const Vector2 a = screenOf(hint->first);
        const Vector2 b = screenOf(hint->second);
        finger.PointerMove({a.x + (b.x - a.x) * step / 6.0f, a.y + (b.y - a.y) * step / 6.0f});
        m_engine.RunFrame();
    }
    finger.PointerUp(screenOf(hint->second));
    // The picture is taken in the middle of the board's movement, so this frame count is part of
    // what the stored picture shows. Changing it, or the frames run during the drag, calls for a
    // new picture.
    m_engine.RunFrames(24);
    EXPECT_EQ(Screen()->leftStep(), moves - 1) << "the swap made a move";
    EXPECT_FALSE(capture.Contains("[Match3]", platform::log::Level::Error));
    EXPECT_FALSE(capture.Contains("[UIWidget]", platform::log::Level::Error));
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Match3_MidLevel.png",
                        "UI_Match3_MidLevel");
}

} // namespace
} // namespace orvel::ui::level::test

namespace orvel::ui::level::test {
namespace {

// Level betting open with a phase's extra diamonds and multiplier; counts the gift packs' failure marks.
class FakeOffers final : public ILevelOffers {
public:
    void AddFailNum() override { ++fails; }
    void ClearFailNum() override { fails = 0; }
    bool IsLevelBettingOpen() const override { return bettingOpen; }
    // Hands out the fields as they stand, whether or not betting is open. The caller has to ask
    // IsLevelBettingOpen() itself before it pays anything from them.
    void ExistExtraDiamond(int32_t& extra_, int32_t& betting_) const override {
        extra_ = extra;
        betting_ = betting;
    }
    bool bettingOpen = false;
    int32_t extra = 0;
    int32_t betting = 0;
    int fails = 0;
};

// Used for the online cases. The offline cases install no network at all, so a null network has to
// count as offline.
class Reachable final : public ILevelNetwork {
public:
    bool IsOffline() const override { return false; }
    bool IsReachable() const override { return true; }
};

class SettlementTest : public LevelScreenTest {
protected:
    // The services get a pointer to the fixture's own fake, so a test can change its fields
    // between cases without installing it again.
    SettlementTest() { LevelServices::SetOffers(&m_offers); }
    // A level ready to end: the engine stops ticking, so only the given end message acts on the screen.
    bool Ready(int32_t level) {
        m_player->SetLevel(level);
        if (!EnterAndStart()) {
            return false;
        }
        // The engine is stopped only after the level has started, since entering needs it to run.
        // A test that wants the engine moving again sets this back to true itself.
        Screen()->GameRunner()->IsUpdate = false;
        return true;
    }
    FakeOffers m_offers;
};

TEST_F(SettlementTest, AWonMainLevelGrantsAdvancesAndFillsTheWonPanel) {
    // The content's bonus level is 5: from there a won level's moves left are credited.
    struct Case {
        int32_t level;
        int32_t diamond;
        int32_t star;
        uint32_t surplus;
        bool betting;
        int32_t extra;
        int32_t phase;
        int32_t extraDiamond;
        int32_t surplusDelta;
        bool bonusOpen;
    };
    const std::vector<Case> cases = {
        {3, 40, 3, 5, false, 0, 0, 0, 0, false},   // below the bonus level: nothing credited
        {6, 40, 3, 5, false, 0, 0, 0, 5, true},    // from it: the moves left are credited
        {7, 40, 2, 0, true, 100, 3, 180, 0, true}, // betting phase 3: 100 + 40 x 2
        {8, 25, 1, 4, true, 0, 1, 0, 4, true},     // phase 1 gives nothing extra
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Ready(c.level)) << "level " << c.level;
        m_offers.bettingOpen = c.betting;
        m_offers.extra = c.extra;
        m_offers.betting = c.phase;
        // Starts above zero so that the check for 0 after the win proves a clear, not just an
        // untouched counter.
        m_offers.fails = 3;
        // The same player goes through all the cases and keeps what was won before, so each case
        // measures the change from these values rather than a fixed total.
        const int32_t diamonds = m_player->Diamond();
        const int32_t stars = m_player->Star();
        const int32_t saved = m_player->SurplusSteps();
        match3::MatchSuccessParam success;
        success.Diamond = c.diamond;
        success.Star = c.star;
        success.SurplusSteps = c.surplus;
        success.LevelType = match3::ELevelType::Main;
        Send(match3::EMatchActionType::GameSuccess, &success);
        EXPECT_EQ(m_player->Level(), c.level + 1) << "level " << c.level;
        // For level 7 this is 40 from the win plus 180 from betting, 220 in all. The panel's
        // parameters below keep the two apart, as Diamond 40 and extraDiamond 180.
        EXPECT_EQ(m_player->Diamond(), diamonds + c.diamond + c.extraDiamond) << "level " << c.level;
        EXPECT_EQ(m_player->Star(), stars + c.star) << "level " << c.level;
        EXPECT_EQ(m_player->SurplusSteps(), saved + c.surplusDelta) << "level " << c.level;
        EXPECT_EQ(m_offers.fails, 0) << "the gift packs' failures are cleared";
        EXPECT_TRUE(m_player->NeedUpload()) << "the win is saved for upload";
        WelldoneOpenParam expected;
        expected.Diamond = c.diamond;
        expected.Star = c.star;
        expected.LevelType = match3::ELevelType::Main;
        expected.LevelMode = Screen()->LevelMode;
        expected.BonusLevelOpen = c.bonusOpen;
        expected.SurplusStepDelta = c.surplusDelta;
        // With betting closed the panel gets phase 0. With it open the phase is passed on even
        // when it pays nothing: level 8 expects phase 1 together with 0 extra diamonds.
        expected.betting = c.betting ? c.phase : 0;
        expected.extraDiamond = c.extraDiamond;
        EXPECT_EQ(Screen()->WellDoneParams(), expected) << "level " << c.level;
        EXPECT_TRUE(Child("MaskPanel")->IsActiveSelf());
    }
}

// A won level's counts and rewards (the level, the diamonds and stars, the moves left, betting's extra) reach
// the file in one save: a stop keeps the whole win or none of it.
TEST_F(SettlementTest, AWonLevelIsOneSaveOfItsProgressAndItsRewards) {
    struct Case {
        const char* name;
        int32_t level;
        bool betting;
    };
    const std::vector<Case> cases = {{"main", 6, false}, {"main with betting", 7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Ready(c.level));
        // The extra and the phase are the same in both cases, so only this switch decides whether
        // the 180 are paid. The closed case thus also shows that set values are ignored while
        // betting is closed.
        m_offers.bettingOpen = c.betting;
        m_offers.extra = 100;
        m_offers.betting = 3;
        const int32_t diamonds = m_player->Diamond();
        const int32_t stars = m_player->Star();
        match3::MatchSuccessParam success;
        success.Diamond = 40;
        success.Star = 2;
        success.SurplusSteps = 5;
        success.SurplusStepsDiamond = 7;
        success.LevelType = match3::ELevelType::Main;
        // Read after Ready(), since setting up and entering the level may save as well. Only saves
        // made while the win is handled are counted.
        const int saves = m_store->saves;
        Send(match3::EMatchActionType::GameSuccess, &success);
        EXPECT_EQ(m_store->saves, saves + 1);
        ASSERT_TRUE(m_store->stored.has_value());
        EXPECT_EQ(m_store->stored->level(), c.level + 1) << "the level is in that save";
        // Without betting the win pays 40 + 7 = 47, with it 40 + 7 + 180 = 227. The next check
        // compares the stored copy with the live player, so a reward paid after the save would
        // show as a difference.
        EXPECT_EQ(m_player->Diamond(), diamonds + 40 + 7 + (c.betting ? 180 : 0));
        EXPECT_EQ(m_store->stored->diamond(), m_player->Diamond()) << "and every diamond of the win";
        EXPECT_EQ(m_store->stored->star(), stars + 2);
    }
}

TEST_F(SettlementTest, TheLevelCompleteShowEndsOnTheDiamondsTheMovesLeftBecome) {
    ASSERT_TRUE(Ready(4));
    ASSERT_GE(Screen()->GoalChipIds().size(), 1u);
    match3::MatchSettlementParam settlement;
    settlement.Diamond = 14;
    Send(match3::EMatchActionType::GameSettlement, &settlement);
    EXPECT_TRUE(Child("LevelComplete")->IsActiveSelf()) << "the banner first";
    m_engine.RunFrames(180);
    EXPECT_FALSE(Child("LevelComplete")->IsActiveSelf());
    ASSERT_TRUE(Child(Goal(1))->IsActiveSelf());
    // The first goal slot is reused for the diamonds and the others must be hidden, however many
    // goals the level had.
    for (int slot = 2; slot <= 4; ++slot) {
        EXPECT_FALSE(Child(Goal(slot))->IsActiveSelf()) << "slot " << slot;
    }
    EXPECT_EQ(TextOf(Goal(1, "Number")), "14");
    const auto* icon = Child(Goal(1))->GetComponentInChildren<SpriteLoader>(true);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Key(), "Match3Goals/Diamond") << "the settlement's diamond has its own goal icon";
    m_engine.RunFrames(30);
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_Match3_Settlement.png",
                        "UI_Match3_Settlement");
}

TEST_F(SettlementTest, AWonGoldLevelGoesToTheSlotMachineOnlyWhileOnline) {
    struct Case {
        bool online;
        bool wonPanel;
    };
    // The offline case comes first and fills the won panel's values. The online case then also
    // shows that a new run does not carry over the values of the run before it.
    for (const Case& c : std::vector<Case>{{false, true}, {true, false}}) {
        Reachable reachable;
        LevelServices::SetNetwork(c.online ? &reachable : nullptr);
        // Level 11 is followed by a gold level (every tenth level) until one is played.
        m_player->SetLevel(11);
        // Both the level and this flag must be set before Ready(), because the type of the level
        // is settled on entry. The win uses the flag up, so every round has to clear it again.
        m_player->Data()->set_goldlevelused(false);
        ASSERT_TRUE(Ready(11));
        ASSERT_EQ(Screen()->LevelType, match3::ELevelType::Gold);
        const int32_t gold = m_player->GoldLevel();
        match3::MatchSuccessParam success;
        success.Diamond = 30;
        success.LevelType = match3::ELevelType::Gold;
        Send(match3::EMatchActionType::GameSuccess, &success);
        EXPECT_EQ(m_player->GoldLevel(), gold + 1);
        // Both sides are booleans: offline the panel's values must be those of the gold win,
        // online they must not be, since the slot machine takes over.
        EXPECT_EQ(Screen()->WellDoneParams().LevelType == match3::ELevelType::Gold, c.wonPanel) << c.online;
        EXPECT_EQ(Screen()->WellDoneParams().Diamond == 30, c.wonPanel) << c.online;
        LevelServices::SetNetwork(nullptr);
        m_player->SetLevel(12);
    }
}

// A collect event whose claims pay 20 diamonds each through the player's claim, as the event's controller does.
class PayingCollect final : public ILevelEvents {
public:
    explicit PayingCollect(player::PlayerData& player) : m_player(player) {}
    bool IsCollectOpen() const override { return true; }
    bool CollectOpenLevel() const override { return true; }
    CollectClaim ClaimCollect(int32_t level, int32_t count, bool x2, match3::ELevelMode mode) override {
        claims.emplace_back(level, count);
        CollectClaim claim{.startStage = 1, .endStage = 2, .points = count, .rewards = {{11, 20}}};
        // The reward goes into the player during the claim itself. The screen must therefore make
        // the claim before the win's save, or a second save would be needed.
        player::Grants(m_player).Claim(claim.rewards, player::EItemReason::Collect);
        return claim;
    }
    std::vector<std::pair<int32_t, int32_t>> claims;

private:
    player::PlayerData& m_player;
};

// The gold level's collect pieces are claimed with its win, online (the slot machine, no won panel) as
// offline, in the win's one save and once.
TEST_F(SettlementTest, AWonGoldLevelClaimsItsCollectPiecesOnceInTheWinsSave) {
    PayingCollect collect(*m_player);
    LevelPanelServices::SetEvents(&collect);
    // Takes the event out again even when an assertion returns early. It is declared after the
    // event object, so it is destroyed first, while the event still exists.
    struct Restore {
        ~Restore() { LevelPanelServices::SetEvents(nullptr); }
    } restore;
    for (const bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        collect.claims.clear();
        Reachable reachable;
        LevelServices::SetNetwork(online ? &reachable : nullptr);
        m_player->SetLevel(11);
        m_player->Data()->set_goldlevelused(false);
        ASSERT_TRUE(Ready(11));
        ASSERT_EQ(Screen()->LevelType, match3::ELevelType::Gold);
        // Set after Ready(), as these pieces belong to the run just entered. The claim must carry
        // level 11, the level that was won, with all 6 pieces.
        Screen()->CollectNum = 6;
        const int32_t diamonds = m_player->Diamond();
        const int saves = m_store->saves;
        match3::MatchSuccessParam success;
        success.Diamond = 30;
        success.LevelType = match3::ELevelType::Gold;
        Send(match3::EMatchActionType::GameSuccess, &success);
        EXPECT_EQ(collect.claims, (std::vector<std::pair<int32_t, int32_t>>{{11, 6}}));
        EXPECT_EQ(m_store->saves, saves + 1) << "the pieces' rewards join the win's save";
        ASSERT_TRUE(m_store->stored.has_value());
        EXPECT_EQ(m_store->stored->diamond(), m_player->Diamond());
        // Only a lower bound: the claim's 20 must be there, while this check leaves open how the
        // win's own diamonds are paid online and offline.
        EXPECT_GE(m_player->Diamond(), diamonds + 20);
        Send(match3::EMatchActionType::GameSuccess, &success);
        EXPECT_EQ(collect.claims.size(), 1u) << "a second report of the win claims nothing";
        LevelServices::SetNetwork(nullptr);
    }
}

// The win's uploads, each with the count of saves made when it went out.
class RecordingUploads final : public ILevelLiveOps {
public:
    explicit RecordingUploads(const ContentStore& store) : m_store(store) {}
    int32_t GuildCollectScore(match3::ELevelType, match3::ELevelMode) const override { return 4; }
    // Stores the save count at the moment of the upload, which turns the order of two calls into a
    // number. One more than before the win means the save came first; an equal number would mean
    // the upload ran ahead of it.
    void UploadGuildCollectScore(int32_t score) override { savesAtUpload.push_back(m_store.saves); }
    std::vector<int> savesAtUpload;

private:
    const ContentStore& m_store;
};

// A collect event whose claim fails: the win's claim throws before its save.
class FailingCollect final : public ILevelEvents {
public:
    bool IsCollectOpen() const override { return true; }
    bool CollectOpenLevel() const override { return true; }
    CollectClaim ClaimCollect(int32_t, int32_t, bool, match3::ELevelMode) override {
        throw std::runtime_error("a broken stage row");
    }
};

// The won panel and the win's uploads come once the win is saved; a win whose claim throws is put back and
// shows and sends nothing of it.
TEST_F(SettlementTest, AWinShowsAndUploadsAfterItsSaveAndNothingWhenItsClaimThrows) {
    RecordingUploads uploads(*m_store);
    LevelServices::SetLiveOps(&uploads);
    FailingCollect failing;
    struct Restore {
        ~Restore() {
            LevelPanelServices::SetEvents(nullptr);
            LevelServices::SetLiveOps(nullptr);
        }
    } restore;
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the claim throws" : "the claim stands");
        LevelPanelServices::SetEvents(fails ? &failing : nullptr);
        uploads.savesAtUpload.clear();
        // The two rounds use different levels, and the level is read back afterwards, so the
        // expected value in each round is relative to its own start.
        ASSERT_TRUE(Ready(fails ? 4 : 3));
        // The failing round needs pieces to claim, or the throwing claim might not be reached. The
        // other round has no event installed and leaves the count at 0.
        Screen()->CollectNum = fails ? 6 : 0;
        const int32_t level = m_player->Level();
        const int saves = m_store->saves;
        match3::MatchSuccessParam success;
        success.Diamond = 40;
        success.LevelType = match3::ELevelType::Main;
        if (fails) {
            // The exception has to reach the caller and not be swallowed by the screen. The checks
            // after it show that the level, the save count, the uploads, the panel and the mask
            // are as they were before the win.
            EXPECT_THROW(Send(match3::EMatchActionType::GameSuccess, &success), std::runtime_error);
            EXPECT_EQ(m_player->Level(), level) << "the win is put back";
            EXPECT_EQ(m_store->saves, saves);
            EXPECT_EQ(uploads.savesAtUpload, std::vector<int>{});
            EXPECT_FALSE(m_manager->IsLoading("UI_WelldonePanel") || m_manager->IsLoaded("UI_WelldonePanel"));
            EXPECT_FALSE(Child("MaskPanel")->IsActiveSelf());
        } else {
            Send(match3::EMatchActionType::GameSuccess, &success);
            EXPECT_EQ(m_player->Level(), level + 1);
            EXPECT_EQ(uploads.savesAtUpload, std::vector<int>{saves + 1}) << "sent after the win's one save";
            EXPECT_TRUE(m_manager->IsLoading("UI_WelldonePanel") || m_manager->IsLoaded("UI_WelldonePanel"));
            EXPECT_TRUE(Child("MaskPanel")->IsActiveSelf());
            // The panel must be fully gone before the next round, which expects it neither loading
            // nor loaded. Left open, it would make that round fail for the wrong reason.
            m_manager->Close("UI_WelldonePanel");
            m_engine.RunFrames(30);
        }
    }
}

TEST_F(SettlementTest, AFailedLevelCostsLivesShowsTheBannerAndReportsOnce) {
    RecordingBI bi;
    match3::Match3::BIProvider = &bi;
    struct Case {
        bool unlimited;
        int32_t cost;
    };
    // The ordinary case has to come first: the item granted in the second one stays with the
    // player, and lives would then no longer be taken.
    for (const Case& c : std::vector<Case>{{false, UIMatch3::LevelLifeCost}, {true, 0}}) {
        if (c.unlimited) {
            player::Grants(*m_player).AddItem(130, 1, player::EItemReason::Mail);
        }
        ASSERT_TRUE(Ready(2));
        // Cleared after the level has started, so the events of entering it and of the previous
        // case are not counted with this failure.
        bi.events.clear();
        m_offers.fails = 0;
        const int32_t lives = m_player->Life();
        match3::MatchFailParam fail;
        fail.LevelType = match3::ELevelType::Main;
        Send(match3::EMatchActionType::GameFail, &fail);
        // Lets the engine tick again once the failure has been handled. The lives, the failure
        // mark and the banner are checked before any further frame, so they must be in place when
        // the message returns.
        Screen()->GameRunner()->IsUpdate = true;
        EXPECT_EQ(m_player->Life(), lives - c.cost) << "unlimited " << c.unlimited;
        EXPECT_EQ(m_offers.fails, 1);
        EXPECT_TRUE(Child("OutOfMoves")->IsActiveSelf());
        m_engine.RunFrames(120);
        EXPECT_FALSE(Child("OutOfMoves")->IsActiveSelf());
        UIMatch3::SendLevelEvent(match3::ELevelEventType::FailEnd); // a give-up afterwards
        m_engine.RunFrames(3);
        EXPECT_EQ(std::count(bi.events.begin(), bi.events.end(), match3::ELevelEventType::FailEnd), 1);
    }
    match3::Match3::BIProvider = nullptr;
}

} // namespace
} // namespace orvel::ui::level::test

namespace orvel::ui::level::test {
namespace {

TEST_F(LevelScreenTest, SavedMovesGaugeFillsBySavedMoves) {
    struct Case {
        int32_t saved;
        float fill;
    };
    const int32_t max = m_player->MaxSurplusSteps();
    // The middle case uses the divided integer for both the saved moves and the expected fill, so
    // rounding cannot set them apart. If the maximum were 12, 12 / 5 gives 2 and the fill is 2 /
    // 12, not 0.2.
    for (const Case& c : std::vector<Case>{{max, 1.0f}, {max / 5, static_cast<float>(max / 5) / max}, {0, 0.0f}}) {
        m_player->Data()->set_surplus_steps(c.saved);
        ASSERT_TRUE(m_manager->Open("UI_Explanation").IsValid());
        m_engine.RunFrames(30); // opened: touches are taken
        platform::GameObject* bar = m_canvas->Find("UI_Explanation/Root/progressFrame/progressBar");
        ASSERT_NE(bar, nullptr);
        EXPECT_FLOAT_EQ(bar->GetComponent<platform::ui::Image>()->GetFillAmount(), c.fill) << c.saved;
        ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_Explanation/Root/CloseButton"));
        m_engine.RunFrames(30);
        // The panel must be closed before the next case, so that each value is shown by a freshly
        // opened panel.
        EXPECT_FALSE(m_manager->IsLoaded("UI_Explanation"));
    }
}

TEST_F(LevelScreenTest, BonusLevelInfoPlaysOnInTheLevelScreen) {
    m_player->SetLevel(2);
    ASSERT_TRUE(EnterAndStart());
    // The address of the current run. After the button is tapped the screen must still be there
    // but with another runner, which tells a new level from simply closing the panel.
    match3::GameRunner* first = Screen()->GameRunner();
    ASSERT_TRUE(m_manager->Open("UI_BonusLevel_Explanation").IsValid());
    m_engine.RunFrames(30);
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_BonusLevel_Explanation/Root/goldBtn"));
    m_engine.RunFrames(3);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_NE(Screen()->GameRunner(), first) << "the next level entered at once";
    m_engine.RunFrames(30);
    ASSERT_TRUE(m_manager->Open("UI_BonusLevel_Explanation").IsValid());
    m_engine.RunFrames(30);
    // The same panel's other way out: this button leaves the level, so the level screen itself
    // must be gone.
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_BonusLevel_Explanation/Root/closeBtn"));
    m_engine.RunFrames(30);
    EXPECT_EQ(Screen(), nullptr) << "back to the meta game";
}

} // namespace
} // namespace orvel::ui::level::test

namespace orvel::ui::level::test {
namespace {

TEST_F(LevelScreenTest, InfoPanelPictures) {
    // Set before the panels open, so the gauge shows a fixed part of its range in the picture.
    // Multiplying first keeps more of the value: with a maximum of 12, 12 * 3 / 5 is 7, while 12 /
    // 5 * 3 would be 6.
    m_player->Data()->set_surplus_steps(m_player->MaxSurplusSteps() * 3 / 5);
    for (const char* name : {"UI_Explanation", "UI_BonusLevel_Explanation"}) {
        ASSERT_TRUE(m_manager->Open(name).IsValid());
        m_engine.RunFrames(30);
        // One name serves as the panel's id, the file name of the stored picture and the label of
        // the comparison, so renaming a panel means renaming its picture too.
        ExpectMatchesGolden(
            Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png"),
            name);
        m_manager->Close(name);
        m_engine.RunFrames(30);
    }
}

} // namespace
} // namespace orvel::ui::level::test

namespace orvel::ui::level::test {
namespace {

class CollectEvent final : public ILevelLiveOps {
public:
    int32_t CollectId() const override { return 2; }
};

TEST_F(LevelScreenTest, ReactionDialoguesAdvanceTheirCountersInOrder) {
    // The content's combination lines: times 1 from level 1, times 2 from level 5, times 3 from level 15.
    using Type = match3::ELevelReactDialogType;
    // A line is reached only when its turn has come and the level is high enough. At level 6 with
    // 1 stored, the second line starts at level 5 and the counter goes to 2; with 2 stored, the
    // third needs level 15 and the counter stays.
    struct Case {
        Type type;
        int32_t level;
        int32_t stored;
        int32_t after;
    };
    const std::vector<Case> cases = {
        {Type::Combination, 3, 0, 1},     {Type::Combination, 3, 1, 1}, // the second line starts at level 5
        {Type::Combination, 6, 1, 2},     {Type::Combination, 6, 2, 2}, // the third at level 15
        {Type::Combination, 20, 2, 3},    {Type::ContinueTrigger, 3, 0, 1},
        {Type::ContinueTrigger, 9, 1, 2}, {Type::ContinueTrigger, 9, 2, 2},
    };
    ASSERT_TRUE(EnterAndStart());
    for (const Case& c : cases) {
        const char* key =
            c.type == Type::Combination ? "LevelReactDialog_Combination" : "LevelReactDialog_ContinueTrigger";
        m_prefs->SetInt(key, c.stored);
        // Written straight into the player's data, so the level changes without a new run and the
        // one screen serves all cases.
        m_player->Data()->set_level(c.level);
        match3::MatchReactDialogParam dialog;
        dialog.Type = c.type;
        match3::MatchActionParam action;
        action.MatchActionType = match3::EMatchActionType::ReactDialog;
        action.Param = &dialog;
        Screen()->Execute(action);
        action.Param = nullptr;
        EXPECT_EQ(m_prefs->GetInt(key, 0), c.after) << static_cast<int>(c.type) << " level " << c.level;
    }
}

TEST_F(LevelScreenTest, CollectEventChipsAreCounted) {
    CollectEvent collect;
    // Installed before the level is entered, because the screen holds the event's id as its own
    // CollectId. The assertion below confirms that it arrived, as every count depends on it.
    LevelServices::SetLiveOps(&collect);
    ASSERT_TRUE(EnterAndStart());
    ASSERT_EQ(Screen()->CollectId, 2);
    struct Case {
        match3::EMatchActionType kind;
        uint32_t chip;
        match3::EBonusType bonus;
        int32_t counted;
    };
    using K = match3::EMatchActionType;
    const std::vector<Case> cases = {
        {K::DestroyChip, 2, match3::config::EBonusType_None, 1}, // a plain piece of the event's kind
        {K::DestroyChip, 3, match3::config::EBonusType_None, 0}, // another kind
        {K::DestroyChip, 2, match3::config::EBonusType_Bomb, 0}, // a bonus piece destroyed: not counted
        {K::SpawnChip, 2, match3::config::EBonusType_Bomb, 1},   // a bonus piece made of it
        {K::SpawnChip, 2, match3::config::EBonusType_None, 0},
    };
    for (const Case& c : cases) {
        // The screen's count keeps growing over the cases, so each one checks only its own change.
        // By the end the five messages have added 2.
        const int32_t before = Screen()->CollectNum;
        match3::MatchChipParam chip;
        chip.ChipId = c.chip;
        chip.BonusType = c.bonus;
        match3::MatchActionParam action;
        action.MatchActionType = c.kind;
        action.Param = &chip;
        Screen()->Execute(action);
        action.Param = nullptr;
        EXPECT_EQ(Screen()->CollectNum - before, c.counted) << static_cast<int>(c.kind) << " chip " << c.chip;
    }
    LevelServices::SetLiveOps(nullptr);
}

} // namespace
} // namespace orvel::ui::level::test
