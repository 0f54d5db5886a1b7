#pragma once
// A sample level played through the whole board view and the real input path: the engine's runner drives
// the view every frame, and a test player turns the engine's move hints into pointer drags on the screen,
// which the view reads as touches through the board camera. Every frame the view's chip table is compared
// with the engine's chips (keys, collect points, and their cells once the board rests); the first mismatch
// is kept in m_TableError. Chips a magic hat threw or a collection creator sent off count as the view's alone until the
// engine places them.
//
//   ASSERT_TRUE(Start("PBLevelDef_main_5"));
//   while (m_Screen.End.empty()) { Play(); }    // one move of the player, or a frame of waiting
//   EXPECT_EQ(m_TableError, "");

#include "ViewFixture.h"

#include "match3/engine/core/interface/Providers.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/support/FakeProviders.h"
#include "match3/view/core/Match3ViewModule.h"
#include "platform/core/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orvel::match3 {
class Chessboard;
}

namespace orvel::match3::view::test {

// The level screen: hides the board at the level's first match action and fades it in; notes the end.
class LevelScreen final : public IViewAction {
public:
    void Execute(IActionParam& param) override;
    ViewController* View = nullptr;
    std::string End;
    int UseSteps = 0;
};

class RunnerDriver final : public platform::Component {
public:
    std::function<void()> OnFrame;

protected:
    void Update() override {
        if (OnFrame) {
            OnFrame();
        }
    }
};

class BoardPlayFixture : public ViewFixture {
protected:
    BoardPlayFixture();
    ~BoardPlayFixture() override;

    // Builds the level's runner and view (through m_ViewModule) and waits for its preload; false when either
    // did not start.
    bool Start(const std::string& name);
    // The controller behind the runner's view.
    virtual ViewController* ViewOf(IBoardView* view) { return dynamic_cast<ViewController*>(view); }
    Chessboard& Board();
    // The board rests and takes a move.
    bool IsReady();

    // The engine's single chips (group members are the groups' own) by key, at their anchor cells.
    std::map<int32_t, int2> EngineChips();
    // The view's chips, without the markers of collect points: the engine sends those at set-up under keys
    // of their own and keeps no chip for them.
    std::map<int32_t, int2> ViewChips();
    // The collect points the engine's cells mark, and the cells of the view's markers.
    std::multiset<std::pair<int, int>> EngineCollectPoints();
    std::multiset<std::pair<int, int>> ViewCollectPoints();

    // One frame of the program (StepFrame); then the chip tables are compared.
    void Frame();
    // The chips the frame's hat throws and collection spawns sent off (the engine places them when they land).
    void NoteThrownChips();
    // The program's frame itself; m_HintFrame is set while the player's hint request runs.
    virtual void StepFrame() { RunFrame(); }
    platform::ui::Vector2 ScreenOfBoardCell(int2 cell);
    // A finger on `from`, sliding to `to` over a few frames (to == from: a tap).
    void Drag(int2 from, int2 to);
    // One move of the test player, or a frame of waiting.
    void Play();

    // What the level plays its sounds and haptics through (the fixture's recording fakes unless set before Start).
    ISoundSystem* m_SoundSystem = &m_Sounds;
    IHapticSystem* m_HapticSystem = &m_Haptics;
    match3::test::FakeHostRandom m_Random;
    match3::test::FakePlayerProvider m_Player;
    match3::test::FakeBIProvider m_BI;
    match3::test::FakeLevelRateProvider m_Rate;
    Match3ViewModule m_Module;
    IBoardViewModule* m_ViewModule = &m_Module;
    LevelScreen m_Screen;
    // The level starts on this winning streak with these free boosters (set before Start).
    int32_t m_WinningStreak = 0;
    std::vector<EPropId> m_WinningStreakProps;
    RunnerDriver* m_Driver = nullptr;
    platform::GameObject* m_Board = nullptr;
    PBLevelDef m_LevelData;
    std::unique_ptr<GameRunner> m_Runner;
    ViewController* m_View = nullptr;
    std::string m_TableError;
    std::set<int32_t> m_ThrownChips;
    int m_Frames = 0;
    int m_Stuck = 0;
    bool m_HintFrame = false;
};

} // namespace orvel::match3::view::test
