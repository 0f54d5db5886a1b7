// The lightning rush counter on a level with the LightningRust activity: where it stands, what it reports
// to the level screen, and how the count-up after a swap of two rainbows ends.

#include "ViewFixture.h"

#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/view/specials/LightningRushParam.h"
#include "match3/view/specials/ViewLightningRushConfig.h"
#include "platform/ui/effects/WorldText.h"
#include "platform/ui/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orvel::match3::view::test {
namespace {

// The level screen's end: the scores of the LightningRust match actions.
class ScoreRecorder final : public IViewAction {
public:
    // The payload is probed with dynamic_cast, so a LightningRust action without a
    // LightningRushParam is recorded as -1 and fails the score comparison instead of going
    // unnoticed. Other match actions leave no entry.
    void Execute(IActionParam& param) override {
        auto& action = static_cast<MatchActionParam&>(param);
        if (action.MatchActionType == EMatchActionType::LightningRust) {
            const auto* rush = dynamic_cast<const LightningRushParam*>(action.Param);
            Scores.push_back(rush != nullptr ? rush->Score : -1);
        }
    }
    std::vector<int32_t> Scores;
};

class LightningRushCounterTest : public ViewFixture {
protected:
    // The activity is an argument of Init, so the controller built by the fixture is torn down and
    // a new one is made with LightningRust. The prefab's asset is added first because Board loads
    // it later through this controller's spawner.
    LightningRushCounterTest() {
        AddContentAsset(*m_Assets, "lightning_rush");
        m_Controller->OnDestroy();
        m_Controller = std::make_unique<ViewController>();
        m_Controller->Init(*m_Config, nullptr, &m_LevelActions, &m_Sounds, &m_Haptics, m_Root, m_CameraObject,
                           EMatchActivity::LightningRust);
        auto recorder = std::make_unique<ScoreRecorder>();
        // Taken before the move, after which the handler belongs to the controller. The pointer is
        // only good while that controller keeps the handler.
        m_Scores = recorder.get();
        m_Controller->SetHandler(EActionType::MatchAction, std::move(recorder));
    }

    // Must run before Spawn: it lays out the board and then waits until the counter's prefab is
    // loaded.
    void Board(int width, int height, const std::vector<int2>& cells = {}) {
        InitBoard(width, height, cells);
        m_Controller->ViewSpawner()->Load(std::string(ViewLightningRushConfig::Key));
        while (!m_Controller->ViewSpawner()->IsPreloadCompleted()) {
        }
    }

    // The check here is non-fatal because a function that returns a value cannot use ASSERT. The
    // caller receives a reference and has to release it unless the counter has already given it
    // back.
    Handle<View> Spawn(ViewLightningRushConfig*& counter) {
        Handle<View> view = ViewLightningRushConfig::Spawn(*m_Controller, counter);
        EXPECT_NE(counter, nullptr);
        return view;
    }

    // The cell the counter stands on.
    int2 CellOf(const Handle<View>& view) const {
        const platform::ui::Vector3 p = platform::ui::Transform::Of(view.Item->GetGameObject())->GetPosition();
        // Undoes the centring of the board on the origin: with 9 columns the offset is 4, so x =
        // -CellSize gives cell 3. The cast comes before the division so that an even width keeps
        // its half, 3.5 for 8 columns.
        const float cx = p.x / ViewController::CellSize + (static_cast<float>(m_Controller->Width()) - 1) / 2;
        const float cy = p.y / ViewController::CellSize + (static_cast<float>(m_Controller->Height()) - 1) / 2;
        return {static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy))};
    }

    static std::string Shown(ViewLightningRushConfig& counter) {
        auto* text = counter.GetGameObject()->Find("Count")->GetComponent<platform::ui::WorldText>();
        return text != nullptr ? text->GetText() : "?";
    }

    ScoreRecorder* m_Scores = nullptr;
};

TEST_F(LightningRushCounterTest, PlacedBesideTheRainbowOrBetweenTheTwo) {
    Board(9, 9);
    struct Case {
        int2 pos1, pos2;
        bool pair;
        int2 expected;
    };
    // All five expectations equal pos1 moved up one row, or down one row when a position lies on
    // row 8: (2,4) gives (2,5), (5,1) gives (5,2), and (4,7) paired with (4,8) gives (4,6).
    const Case cases[] = {
        {{3, 2}, {}, false, {3, 3}},    {{3, 8}, {}, false, {3, 7}}, // top row: one row below
        {{2, 4}, {3, 4}, true, {2, 5}}, {{5, 1}, {5, 2}, true, {5, 2}},
        {{4, 7}, {4, 8}, true, {4, 6}}, // either on the top row: one row below
    };
    for (const Case& test : cases) {
        ViewLightningRushConfig* counter = nullptr;
        Handle<View> view = Spawn(counter);
        ASSERT_NE(counter, nullptr);
        view.AddReference(); // kept for the check even if the counter lets go of it
        if (test.pair) {
            counter->InitRainbowRainbow(test.pos1, test.pos2);
        } else {
            counter->InitRainbow(test.pos1);
        }
        EXPECT_EQ(CellOf(view), test.expected) << test.pos1.x << "," << test.pos1.y;
        view.RemoveReference();
        // Still valid means the counter kept its own reference and two were held, so the second
        // one is dropped here as well.
        if (view.IsVaild()) {
            view.RemoveReference();
        }
    }
}

TEST_F(LightningRushCounterTest, EachLightningScoresOneAndTheCounterStays) {
    Board(9, 9);
    ViewLightningRushConfig* counter = nullptr;
    Handle<View> view = Spawn(counter);
    counter->InitRainbow({4, 4});
    EXPECT_EQ(Shown(*counter), "0");
    for (int i = 0; i < 3; ++i) {
        counter->AddNumber();
    }
    // A long step must neither change the text nor release the view, so the test itself drops the
    // reference at the end.
    counter->Step(10.0f);
    EXPECT_EQ(m_Scores->Scores, (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(Shown(*counter), "3");
    EXPECT_TRUE(view.IsVaild()) << "a single rainbow's counter is removed by its owner";
    view.RemoveReference();
}

TEST_F(LightningRushCounterTest, TwoRainbowsScoreTheCellsOnceAndCountUp) {
    // A board with three cells missing: the score is the cells, not the width x height.
    std::vector<int2> cells;
    // Leaves out (0,0), (1,0) and (2,0): 49 - 3 = 46 cells.
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 7; ++x) {
            if (!(y == 0 && x < 3)) {
                cells.push_back({x, y});
            }
        }
    }
    Board(7, 7, cells);
    struct Case {
        float duration;
        std::vector<std::string> shownAfterSteps; // after each 0.25 s step
    };
    // The shown number is cut, not rounded: 46 * 0.25 = 11.5 shows "11" and 46 * 0.75 = 34.5 shows
    // "34".
    const Case cases[] = {
        {1.0f, {"11", "23", "34", "46"}},
        {0.0f, {}}, // no count-up: the target at once
        {-1.0f, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.duration);
        m_Scores->Scores.clear();
        ViewLightningRushConfig* counter = nullptr;
        Handle<View> view = Spawn(counter);
        // Set before the init call, because a zero or negative duration has to finish inside it:
        // those cases run no step at all.
        counter->m_RRDuration = test.duration;
        counter->InitRainbowRainbow({3, 3}, {4, 3});
        EXPECT_EQ(m_Scores->Scores, (std::vector<int32_t>{46}));
        std::vector<std::string> shown;
        for (size_t i = 0; i < test.shownAfterSteps.size(); ++i) {
            EXPECT_TRUE(view.IsVaild()) << "released before the count-up ended";
            counter->Step(0.25f);
            shown.push_back(Shown(*counter)); // the parked counter keeps its text
        }
        EXPECT_EQ(shown, test.shownAfterSteps);
        EXPECT_FALSE(view.IsVaild()) << "the counter gives its reference back at the target";
        EXPECT_EQ(Shown(*counter), "46");
        EXPECT_EQ(m_Scores->Scores, (std::vector<int32_t>{46})) << "the score is sent once";
    }
}

TEST_F(LightningRushCounterTest, NoCounterWithoutTheActivity) {
    m_Controller->OnDestroy();
    m_Controller = std::make_unique<ViewController>();
    m_Controller->Init(*m_Config, nullptr, &m_LevelActions, &m_Sounds, &m_Haptics, m_Root, m_CameraObject,
                       EMatchActivity::None);
    // The prefab is loaded here too, so the invalid handle below cannot be put down to a missing
    // load.
    Board(9, 9);
    ViewLightningRushConfig* counter = nullptr;
    EXPECT_FALSE(ViewLightningRushConfig::Spawn(*m_Controller, counter).IsVaild());
    EXPECT_EQ(counter, nullptr);
}

} // namespace
} // namespace orvel::match3::view::test
