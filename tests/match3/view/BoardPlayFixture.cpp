/*
 * Plays a level to its end with simulated drags and checks the view against the engine after each
 * frame. Start builds the runner and hooks it to the scene's driver component; until it has
 * returned true, m_Runner and m_View are not usable and the other methods must not be called. Play
 * picks one move and hands it to Drag, which feeds the pointer input and steps through Frame.
 * Frame lets the program run, notes chips in flight, then compares the two chip tables. The runner
 * reports back through m_Screen, whose End and UseSteps tell the player and the tests how the
 * level is going.
 */
#include "BoardPlayFixture.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/scene/Camera.h"
#include "tools/m3sim/HintPlayer.h"

#include <cmath>

namespace orvel::match3::view::test {

void LevelScreen::Execute(IActionParam& param) {
    // The cast to MatchActionParam below is valid only for this action type, so everything else
    // leaves first.
    if (param.ActionType() != EActionType::MatchAction) {
        return;
    }
    switch (static_cast<MatchActionParam&>(param).MatchActionType) {
    case EMatchActionType::Init:
        // View stays null until Start has finished stepping the runner, so an Init arriving
        // earlier is skipped.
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
        // Play reads this before and after a drag to learn whether the drag made a move.
        ++UseSteps;
        break;
    default:
        break;
    }
}

BoardPlayFixture::BoardPlayFixture() {
    GameRunner::ResetSharedConfigs();
    // Match3 holds pointers to this fixture's own fakes, so they are set before Start creates a
    // runner.
    Match3::HostRandom = &m_Random;
    Match3::PlayerProvider = &m_Player;
    Match3::BIProvider = &m_BI;
    Match3::LevelRateProvider = &m_Rate;
    AddContentFolder(*m_Assets, "Match3Effects");
    AddContentAsset(*m_Assets, "tutorial");
    AddContentAsset(*m_Assets, "grid_tutorial");
    // OnFrame is empty until Start fills it, so frames run before that do not touch the runner.
    m_Driver = m_Engine.GetScene().CreateObject("Runner")->AddComponent<RunnerDriver>();
}

BoardPlayFixture::~BoardPlayFixture() {
    // The driver belongs to the scene, which outlives this destructor, and its callback uses
    // m_Runner. It is cleared first so that no later update reaches a destroyed runner.
    m_Driver->OnFrame = {};
    m_Runner.reset();
    GameRunner::ResetSharedConfigs();
}

bool BoardPlayFixture::Start(const std::string& name) {
    m_LevelData = match3::test::LoadLevel(name);
    m_Board = m_Engine.GetScene().CreateObject("PlayBoard");
    m_Board->AddComponent<platform::ui::Transform>();
    // Set here and not in the constructor, so a test can replace m_ViewModule before it calls
    // Start.
    Match3::ViewModule = m_ViewModule;
    m_Runner = std::make_unique<GameRunner>();
    GameParams params;
    params.configProvider = m_Provider.get();
    params.matchAction = &m_Screen;
    params.soundSystem = m_SoundSystem;
    params.hapticSystem = m_HapticSystem;
    params.levelPosId = 1;
    params.challengeTimes = 1;
    params.levelName = name;
    // Passed by address: the level data is a member so that it lives on after Start returns.
    params.level = &m_LevelData;
    params.abTest = "main";
    params.root = m_Board;
    params.camera = m_CameraObject;
    params.winningStreak = m_WinningStreak;
    params.winningStreakProps = m_WinningStreakProps;
    StepTask init = m_Runner->InitAsync(std::move(params));
    // Steps the preload by hand until it reports completion. The cap of 100 steps keeps a preload
    // that never completes from hanging the test; IsInit then decides the result.
    for (int step = 0; step < 100 && !init.Step(); ++step) {
    }
    if (!m_Runner->IsInit) {
        return false;
    }
    // ViewOf gives null when the runner's view is not a ViewController, and Start then returns
    // false.
    m_View = ViewOf(m_Runner->ViewController());
    m_Screen.View = m_View;
    m_Driver->OnFrame = [this] { m_Runner->OnUpdate(false); };
    return m_View != nullptr;
}

Chessboard& BoardPlayFixture::Board() {
    return m_Runner->GetContext()->GetChessboard();
}

bool BoardPlayFixture::IsReady() {
    Chessboard& board = Board();
    // Play asks this before it moves and Frame before it checks positions, so both wait for the
    // same state of rest.
    return m_View->IsStart() && board.IsState(Chessboard::EState::Stable) && board.IsStable() && !board.IsSwaping() &&
           !board.IsNeedIgnoreInput();
}

std::map<int32_t, int2> BoardPlayFixture::EngineChips() {
    std::map<int32_t, int2> chips;
    for (const Cell* cell : Board().Cells()) {
        for (const ChipHandle& chip : cell->Chips()) {
            // A music man that reached the box is the box's until the engine lets him go.
            const bool inBox = chip->ChipType() == config::EChipType_RoadBegin &&
                               m_View->GetChip(chip->Key) == nullptr &&
                               m_View->Chips().find(chip->Key) == m_View->Chips().end();
            // Only the entry in the owning cell counts, so a chip that several cells list gets one
            // position, its owner's.
            if (chip->Owner == cell && chip->Group() == nullptr && !inBox) {
                chips[chip->Key] = cell->Pos();
            }
        }
    }
    return chips;
}

std::map<int32_t, int2> BoardPlayFixture::ViewChips() {
    std::map<int32_t, int2> chips;
    for (const auto& [key, handle] : m_View->Chips()) {
        // An entry with an invalid handle is left out, so a chip the engine still holds under that
        // key is reported as having no view.
        if (key > 0 && handle.IsVaild() && handle.ViewChip()->ChipType != config::EChipType_CollectionEntry) {
            chips[key] = handle.ViewChip()->Pos;
        }
    }
    return chips;
}

std::multiset<std::pair<int, int>> BoardPlayFixture::EngineCollectPoints() {
    // A multiset keeps duplicates: two markers on cell (2, 3) differ from the engine's single mark
    // there, which a plain set would hide.
    std::multiset<std::pair<int, int>> cells;
    for (const Cell* cell : Board().Cells()) {
        if (cell->IsCollectPoint) {
            cells.insert({cell->Pos().x, cell->Pos().y});
        }
    }
    return cells;
}

std::multiset<std::pair<int, int>> BoardPlayFixture::ViewCollectPoints() {
    std::multiset<std::pair<int, int>> cells;
    for (const auto& [key, handle] : m_View->Chips()) {
        if (handle.IsVaild() && handle.ViewChip()->ChipType == config::EChipType_CollectionEntry) {
            cells.insert({handle.ViewChip()->Pos.x, handle.ViewChip()->Pos.y});
        }
    }
    return cells;
}

void BoardPlayFixture::Frame() {
    StepFrame();
    ++m_Frames;
    // After a mismatch the level plays on without comparing, and m_Frames keeps counting, so loops
    // with a frame cap still end.
    if (!m_TableError.empty()) {
        return;
    }
    // Must come before the comparison, or a chip thrown in this very frame would count as a view
    // without an engine chip.
    NoteThrownChips();
    const auto engine = EngineChips();
    auto view = ViewChips();
    // A thrown or sent-off chip is the view's from its throw and the engine's from its landing.
    for (auto thrown = m_ThrownChips.begin(); thrown != m_ThrownChips.end();) {
        // A key leaves the set when the engine has placed the chip or the view has dropped it.
        // While key 57 is in flight it is taken out of the local view table; from the frame it
        // lands, it is compared like the rest.
        if (engine.count(*thrown) != 0 || m_View->GetChip(*thrown) == nullptr) {
            thrown = m_ThrownChips.erase(thrown);
        } else {
            view.erase(*thrown);
            ++thrown;
        }
    }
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
        // Names at most one key from each side, the lowest. With engine keys 3, 4, 9 and view keys
        // 3, 9, 12 both counts are 3, and the message names engine chip 4 and view 12.
        for (int32_t key : engineKeys) {
            if (!viewKeys.count(key)) {
                m_TableError +=
                    fmt::format("; engine chip {} at ({}, {}) has no view", key, engine.at(key).x, engine.at(key).y);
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
            // The key sets matched above, so each engine key has a valid entry in the view's table
            // here.
            const ViewChip* chip = m_View->GetChip(key);
            const platform::ui::Vector3 at = chip->GetTransform()->GetPosition();
            const platform::ui::Vector3 expected =
                m_View->GetPos(static_cast<float>(pos.x), static_cast<float>(pos.y), chip->ChipId, chip->PatternId);
            // Allows for float rounding: an offset of 0.0004 passes, 0.002 fails. Depth is not
            // compared.
            if (std::abs(at.x - expected.x) > 1e-3f || std::abs(at.y - expected.y) > 1e-3f) {
                m_TableError = fmt::format("frame {}: chip {} rests on ({}, {}) but its view stands at ({}, {})",
                                           m_Frames, key, pos.x, pos.y, at.x, at.y);
                return;
            }
        }
    }
}

void BoardPlayFixture::NoteThrownChips() {
    for (const IActionParam* param : m_Runner->Actions()) {
        const auto* action =
            param->ActionType() == EActionType::ChipAction ? static_cast<const ChipActionParam*>(param) : nullptr;
        if (action == nullptr) {
            continue;
        }
        // The action type is checked before the cast, and a parameter of another class gives null
        // and is ignored.
        if (const auto* spawn = action->ChipActionType == EChipActionType::CollectionCreator_SpawnCollection
                                    ? dynamic_cast<const CollectionCreatorSpawnCollection*>(action->ChipParam)
                                    : nullptr) {
            m_ThrownChips.insert(spawn->ChipKey);
        }
        if (const auto* fire = action->ChipActionType == EChipActionType::FireMagicHatSpawnChip
                                   ? dynamic_cast<const MagicHatSpawnChipParam*>(action->ChipParam)
                                   : nullptr) {
            for (int32_t key : {fire->ChipKey1, fire->ChipKey2, fire->ChipKey3}) {
                // Slots below 1 carry no chip: keys 41, 42 and 0 add only 41 and 42.
                if (key >= 1) {
                    m_ThrownChips.insert(key);
                }
            }
        }
    }
}

platform::ui::Vector2 BoardPlayFixture::ScreenOfBoardCell(int2 cell) {
    const platform::ui::Vector3 world = m_View->GetPos(cell);
    const platform::ui::Vector3 screen =
        m_CameraObject->GetComponent<platform::ui::Camera>()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

void BoardPlayFixture::Drag(int2 from, int2 to) {
    auto& input = m_UI.GetTestInput();
    const platform::ui::Vector2 a = ScreenOfBoardCell(from);
    const platform::ui::Vector2 b = ScreenOfBoardCell(to);
    input.PointerDown(a);
    Frame();
    // Moves at one third, two thirds and the full way: from x 100 to 160 the pointer passes 120,
    // 140 and 160. With the press and the release a drag takes five frames, each of them compared.
    for (int step = 1; step <= 3; ++step) {
        const float t = static_cast<float>(step) / 3.0f;
        input.PointerMove({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        Frame();
    }
    input.PointerUp(b);
    Frame();
}

void BoardPlayFixture::Play() {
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
            // No tutorial move to make: carries on with the ordinary hint below.
            break;
        }
    }
    // The engine's hint: asked for, then read from the frame's messages.
    if (m_Stuck < 120) {
        // The request must be set before the frame and the answer read right after it, since
        // Actions() is read for that frame. m_HintFrame is set for this one frame only, so an
        // overriding StepFrame can tell it apart.
        m_Runner->GetContext()->NeedSwapTipsData = true;
        m_HintFrame = true;
        Frame();
        m_HintFrame = false;
        if (const auto hint = tools::m3sim::FirstHintSwap(m_Runner->Actions())) {
            // The hint frame also moves the game on, so the board may no longer take a move; the
            // hint is then dropped and the next call asks again.
            if (IsReady()) {
                const int before = m_Screen.UseSteps;
                Drag(hint->first, hint->second);
                // Counts tries in a row that used no step: UseSteps going from 7 to 8 resets it,
                // staying at 7 adds one. From 120 on no hint is asked for until a special has been
                // tapped.
                m_Stuck = m_Screen.UseSteps == before ? m_Stuck + 1 : 0;
            }
            return;
        }
    }
    if (const std::optional<int2> special = tools::m3sim::FindTappableSpecial(Board())) {
        Drag(*special, *special);
        m_Stuck = 0;
        return;
    }
    // Neither a hint nor a special was found: this counts as a failed try too, and the board gets
    // one more frame.
    ++m_Stuck;
    Frame();
}

} // namespace orvel::match3::view::test
