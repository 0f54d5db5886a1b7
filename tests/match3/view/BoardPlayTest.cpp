// Sample levels played to an end through the whole board view and the real input path: the engine's runner
// drives the view every frame, and a test player turns the engine's move hints into pointer drags on the
// screen, which the view reads as touches through the board camera. Every frame the view's chip table must
// hold the engine's chips (keys, and their cells once the board rests), and at the end every chip view the
// view let go is back in its pool.

#include "ViewFixture.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/support/FakeProviders.h"
#include "match3/view/core/Match3ViewModule.h"
#include "platform/core/Component.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/Camera.h"
#include "tools/m3sim/HintPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace orvel::match3::view::test {
namespace {

using match3::test::FakeBIProvider;
using match3::test::FakeHostRandom;
using match3::test::FakeLevelRateProvider;
using match3::test::FakePlayerProvider;

// The level screen: hides the board at the level's first match action and fades it in; notes the end.
class LevelScreen final : public IViewAction {
public:
    void Execute(IActionParam& param) override {
        if (param.ActionType() != EActionType::MatchAction) {
            return;
        }
        switch (static_cast<MatchActionParam&>(param).MatchActionType) {
        case EMatchActionType::Init:
            if (View != nullptr) {
                View->SetAlpha(0.0f);
                View->FadeIn(0.3f);
            }
            break;
        case EMatchActionType::GameSuccess:
            End = "success";
            break;
        case EMatchActionType::GameFail:
            End = "fail";
            break;
        case EMatchActionType::ReshuffleFail:
            End = "reshuffle fail";
            break;
        case EMatchActionType::UseStep:
            ++UseSteps;
            break;
        default:
            break;
        }
    }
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

class BoardPlayTest : public ViewFixture, public ::testing::WithParamInterface<std::string> {
protected:
    BoardPlayTest() {
        GameRunner::ResetSharedConfigs();
        Match3::HostRandom = &m_Random;
        Match3::PlayerProvider = &m_Player;
        Match3::BIProvider = &m_BI;
        Match3::LevelRateProvider = &m_Rate;
        Match3::ViewModule = &m_Module;
        m_Driver = m_Engine.GetScene().CreateObject("Runner")->AddComponent<RunnerDriver>();
    }
    ~BoardPlayTest() override {
        m_Driver->OnFrame = {};
        m_Runner.reset();
        GameRunner::ResetSharedConfigs();
    }

    bool Start(const std::string& name) {
        m_LevelData = match3::test::LoadLevel(name);
        m_Board = m_Engine.GetScene().CreateObject("PlayBoard");
        m_Board->AddComponent<platform::ui::Transform>();
        m_Runner = std::make_unique<GameRunner>();
        GameParams params;
        params.configProvider = m_Provider.get();
        params.matchAction = &m_Screen;
        params.soundSystem = &m_Sounds;
        params.hapticSystem = &m_Haptics;
        params.levelPosId = 1;
        params.challengeTimes = 1;
        params.levelName = name;
        params.level = &m_LevelData;
        params.abTest = "main";
        params.root = m_Board;
        params.camera = m_CameraObject;
        StepTask init = m_Runner->InitAsync(std::move(params));
        for (int step = 0; step < 100 && !init.Step(); ++step) {
        }
        if (!m_Runner->IsInit) {
            return false;
        }
        m_View = dynamic_cast<ViewController*>(m_Runner->ViewController());
        m_Screen.View = m_View;
        m_Driver->OnFrame = [this] { m_Runner->OnUpdate(false); };
        return m_View != nullptr;
    }

    Chessboard& Board() { return m_Runner->GetContext()->GetChessboard(); }

    bool IsReady() {
        Chessboard& board = Board();
        return m_View->IsStart() && board.IsState(Chessboard::EState::Stable) && board.IsStable() &&
               !board.IsSwaping() && !board.IsNeedIgnoreInput();
    }

    // The engine's single chips (group members are the groups' own) by key, at their anchor cells.
    std::map<int32_t, int2> EngineChips() {
        std::map<int32_t, int2> chips;
        for (const Cell* cell : Board().Cells()) {
            for (const ChipHandle& chip : cell->Chips()) {
                if (chip->Owner == cell && chip->Group() == nullptr) {
                    chips[chip->Key] = cell->Pos();
                }
            }
        }
        return chips;
    }
    // The view's chips, without the markers of collect points: the engine sends those at set-up under keys of
    // their own and keeps no chip for them.
    std::map<int32_t, int2> ViewChips() {
        std::map<int32_t, int2> chips;
        for (const auto& [key, handle] : m_View->Chips()) {
            if (key > 0 && handle.IsVaild() && handle.ViewChip()->ChipType != config::EChipType_CollectionEntry) {
                chips[key] = handle.ViewChip()->Pos;
            }
        }
        return chips;
    }
    // The collect points the engine's cells mark, and the cells of the view's markers.
    std::multiset<std::pair<int, int>> EngineCollectPoints() {
        std::multiset<std::pair<int, int>> cells;
        for (const Cell* cell : Board().Cells()) {
            if (cell->IsCollectPoint) {
                cells.insert({cell->Pos().x, cell->Pos().y});
            }
        }
        return cells;
    }
    std::multiset<std::pair<int, int>> ViewCollectPoints() {
        std::multiset<std::pair<int, int>> cells;
        for (const auto& [key, handle] : m_View->Chips()) {
            if (handle.IsVaild() && handle.ViewChip()->ChipType == config::EChipType_CollectionEntry) {
                cells.insert({handle.ViewChip()->Pos.x, handle.ViewChip()->Pos.y});
            }
        }
        return cells;
    }
    std::string m_Trace;

    // One frame of the program; then the chip tables are compared.
    void Frame() {
        RunFrame();
        ++m_Frames;
        if (!m_TableError.empty()) {
            return;
        }
        const auto engine = EngineChips();
        const auto view = ViewChips();
        std::set<int32_t> engineKeys, viewKeys;
        for (const auto& [key, pos] : engine) {
            engineKeys.insert(key);
        }
        for (const auto& [key, pos] : view) {
            viewKeys.insert(key);
        }
        if (engineKeys != viewKeys) {
            m_TableError = fmt::format("frame {}: the view holds {} chips, the engine {}", m_Frames, viewKeys.size(),
                                       engineKeys.size());
            for (int32_t key : engineKeys) {
                if (!viewKeys.count(key)) {
                    m_TableError += fmt::format("; engine chip {} has no view", key);
                    break;
                }
            }
            for (int32_t key : viewKeys) {
                if (!engineKeys.count(key)) {
                    m_TableError += fmt::format("; view {} has no engine chip", key);
                    break;
                }
            }
            return;
        }
        if (EngineCollectPoints() != ViewCollectPoints()) {
            m_TableError = fmt::format("frame {}: the view marks {} collect points, the engine {}", m_Frames,
                                       ViewCollectPoints().size(), EngineCollectPoints().size());
            return;
        }
        // At rest, with no animation left (landing clips move the picture), every chip's picture stands on its
        // engine cell.
        if (IsReady() && m_View->AnimationStateCount() == 0) {
            for (const auto& [key, pos] : engine) {
                const ViewChip* chip = m_View->GetChip(key);
                const platform::ui::Vector3 at = chip->GetTransform()->GetPosition();
                const platform::ui::Vector3 expected =
                    m_View->GetPos(static_cast<float>(pos.x), static_cast<float>(pos.y), chip->ChipId);
                if (std::abs(at.x - expected.x) > 1e-3f || std::abs(at.y - expected.y) > 1e-3f) {
                    m_TableError = fmt::format("frame {}: chip {} rests on ({}, {}) but its view stands at ({}, {})",
                                               m_Frames, key, pos.x, pos.y, at.x, at.y);
                    return;
                }
            }
        }
    }

    platform::ui::Vector2 ScreenOfBoardCell(int2 cell) {
        const platform::ui::Vector3 world = m_View->GetPos(cell);
        const platform::ui::Vector3 screen =
            m_CameraObject->GetComponent<platform::ui::Camera>()->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }

    // A finger on `from`, sliding to `to` over a few frames (to == from: a tap).
    void Drag(int2 from, int2 to) {
        auto& input = m_UI.GetTestInput();
        const platform::ui::Vector2 a = ScreenOfBoardCell(from);
        const platform::ui::Vector2 b = ScreenOfBoardCell(to);
        input.PointerDown(a);
        Frame();
        for (int step = 1; step <= 3; ++step) {
            const float t = static_cast<float>(step) / 3.0f;
            input.PointerMove({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
            Frame();
        }
        input.PointerUp(b);
        Frame();
    }

    // One move of the test player, or a frame of waiting.
    void Play() {
        if (!IsReady()) {
            Frame();
            return;
        }
        if (Board().HasTutorial()) {
            using tools::m3sim::TutorialMove;
            const TutorialMove step = tools::m3sim::GetTutorialMove(Board());
            switch (step.Kind) {
            case TutorialMove::EKind::Swipe:
                Drag(step.From, step.To);
                return;
            case TutorialMove::EKind::Tap:
                Drag(step.From, step.From);
                return;
            case TutorialMove::EKind::AnyTouch:
                // Beside the board: a touch all the same.
                m_UI.GetTestInput().PointerDown({5.0f, 5.0f});
                Frame();
                m_UI.GetTestInput().PointerUp({5.0f, 5.0f});
                Frame();
                return;
            case TutorialMove::EKind::Skip:
                m_View->Inputs().IsSkipTutorialThisFrame = true;
                Frame();
                return;
            case TutorialMove::EKind::None:
                break;
            }
        }
        // The engine's hint: asked for, then read from the frame's messages.
        if (m_Stuck < 120) {
            m_Runner->GetContext()->NeedSwapTipsData = true;
            Frame();
            for (IActionParam* param : m_Runner->Actions()) {
                if (param->ActionType() != EActionType::SwapTips) {
                    continue;
                }
                const auto* tips = static_cast<const SwapTipsParam*>(param);
                if (tips->State == ESwapTipsState::Update && !tips->SwapTipPosesList.empty()) {
                    const int2 from = tips->SwapTipPosesList.front().Pos1;
                    const int2 to = tips->SwapTipPosesList.front().Pos2;
                    if (IsReady()) {
                        const int before = m_Screen.UseSteps;
                        Drag(from, to);
                        m_Stuck = m_Screen.UseSteps == before ? m_Stuck + 1 : 0;
                    }
                    return;
                }
            }
        }
        if (const std::optional<int2> special = tools::m3sim::FindTappableSpecial(Board())) {
            Drag(*special, *special);
            m_Stuck = 0;
            return;
        }
        ++m_Stuck;
        Frame();
    }

    FakeHostRandom m_Random;
    FakePlayerProvider m_Player;
    FakeBIProvider m_BI;
    FakeLevelRateProvider m_Rate;
    Match3ViewModule m_Module;
    LevelScreen m_Screen;
    RunnerDriver* m_Driver = nullptr;
    platform::GameObject* m_Board = nullptr;
    PBLevelDef m_LevelData;
    std::unique_ptr<GameRunner> m_Runner;
    ViewController* m_View = nullptr;
    std::string m_TableError;
    int m_Frames = 0;
    int m_Stuck = 0;
};

// Chip views alive that the view does not hold: leaked references.
size_t LiveChipViews(Pool& pool) {
    size_t owned = 0;
    pool.ForEachKind([&](const char* name, size_t count) {
        if (std::string_view(name).find("T = orvel::match3::view::ViewChip;") != std::string_view::npos) {
            owned = count;
        }
    });
    return owned - pool.FreeCount<ViewChip>();
}

TEST_P(BoardPlayTest, PlaysToAnEndThroughTheBoardView) {
    ASSERT_TRUE(Start(GetParam()));
    constexpr int kFrameCap = 60000;
    while (m_Screen.End.empty() && m_Frames < kFrameCap) {
        Play();
    }
    EXPECT_FALSE(m_Screen.End.empty()) << "no end after " << m_Frames << " frames";
    EXPECT_GT(m_Screen.UseSteps, 1) << "the player's drags made moves";
    // The settlement and the last animations play out.
    for (int i = 0; i < 600; ++i) {
        Frame();
    }
    EXPECT_EQ(m_TableError, "");
    size_t held = 0;
    for (const auto& [key, handle] : m_View->Chips()) {
        held += handle.IsVaild() ? 1 : 0;
    }
    for (const auto& [id, group] : m_View->ChipGroups) {
        for (const auto& [key, handle] : group->Views()) {
            held += handle.IsVaild() ? 1 : 0;
        }
    }
    EXPECT_EQ(LiveChipViews(m_View->GetPool()), held) << "every chip view let go is back in the view's pool";
    EXPECT_EQ(m_View->AnimationStateCount(), 0u);
}

std::vector<std::string> PlainLevels() {
    // The sample levels: plain pieces, blockers, ice, chains, collections and carpets.
    std::vector<std::string> names;
    for (int level = 1; level <= 30; ++level) {
        names.push_back("PBLevelDef_main_" + std::to_string(level));
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Content, BoardPlayTest, ::testing::ValuesIn(PlainLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace orvel::match3::view::test
