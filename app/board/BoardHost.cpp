/*
 * Plays one main level on a board with its own camera, plus a status line, goal row and tool bar
 * when a canvas is given. BoardHost::Open fills the engine's provider slots, reads the level and
 * builds the host, whose driver component ticks it from the scene. A tick steps the runner's init
 * until it is done; later ticks update the runner, then read its actions to log swaps, hints and
 * tool strikes. Match actions come back through Execute, which sets the status and the end. A
 * click after the end closes runner and board and starts the same level again.
 */
#include "app/board/BoardHost.h"

#include "match3/engine/board/chessboard/Chessboard.h"
#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/engine/core/runtime/ToolRequest.h"
#include "match3/view/core/ViewController.h"
#include "match3/view/hints/ViewSwapTips.h"
#include "match3/view/props/ViewPropBowlingConfig.h"
#include "match3/view/props/ViewPropConfig.h"
#include "match3/view/props/ViewPropDartConfig.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/scene/Camera.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "shell/sound/HapticManager.h"
#include "shell/sound/SoundSystem.h"
#include "ui/level/providers/Match3EngineServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace orvel::app {

namespace log = platform::log;
using match3::EMatchActionType;

namespace {

// The board fades in over this many seconds once the level's first match action arrives.
constexpr float kFadeInSeconds = 0.5f;
// A goal's slot in the row under the text line: its picture is kGoalHeight square, its count beside it.
constexpr float kGoalWidth = 240.0f;
constexpr float kGoalHeight = 112.0f;

// The tool buttons along the bottom: each asks the engine for its tool as the level screen's booster bar does.
struct ToolButtonSpec {
    match3::EPropId id;
    const char* name;   // in log lines
    const char* object; // the button object's name
    const char* icon;
};
// The order here is the order of the buttons from left to right, and a row's index is also the
// button's index in m_ToolObjects. The bar's width follows from the number of rows.
constexpr std::array<ToolButtonSpec, 4> kToolButtons{{
    {match3::EPropId::Hammer, "hammer", "HammerButton", "Match3Boosters/prop_hammer_190"},
    {match3::EPropId::Refresh, "refresh", "RefreshButton", "Match3Boosters/prop_refresh_190"},
    {match3::EPropId::Dart, "dart", "DartButton", "Match3Boosters/prop_dart_190"},
    {match3::EPropId::Bowling, "bowling", "BowlingButton", "Match3Boosters/prop_bowling_190"},
}};
constexpr float kToolSize = 160.0f;
constexpr float kToolGap = 36.0f;
// A selected tool's button stands this much larger.
constexpr float kSelectedScale = 1.2f;

// An id with no row in the table gets the general word, so a log line about such a tool still has
// a name in it.
const char* ToolName(match3::EPropId id) {
    for (const ToolButtonSpec& tool : kToolButtons) {
        if (tool.id == id) {
            return tool.name;
        }
    }
    return "booster";
}

// A player with nothing: no boosters, no streaks.
class PlainPlayer final : public match3::IPlayerProvider {
public:
    int32_t GetPropCount(match3::EPropId) override { return 0; }
    int32_t GetLevel() override { return 1; }
    match3::EPlayerState GetState(int32_t, int32_t& levelRate) override {
        // The rate is an out parameter, so it gets a value even though there is no state to
        // report.
        levelRate = 0;
        return match3::EPlayerState::None;
    }
    int32_t GetWinningStreakTimes(bool) override { return 0; }
    int32_t GetConsecutiveFailureTimes(bool) override { return 0; }
    void ResetWinningStreakTimes() override {}
    void ResetConsecutiveFailureTimes() override {}
    void AddWinningStreakTimes(bool) override {}
    void AddConsecutiveFailureTimes() override {}
};

// One object fills two provider slots in Open, hence the two bases. The events and rates it is
// given are dropped.
class PlainAnalytics final : public match3::IBIProvider, public match3::ILevelRateProvider {
public:
    void Newbie(std::string_view) override {}
    void Level(match3::ELevelEventType, const match3::Match3EditorEventData&) override {}
    void Level(match3::ELevelEventType, const match3::LevelEventData&) override {}
    void Adjust(match3::ELevelAdjustType, int32_t) override {}
    void UpdateLevelRate(match3::ELevelEventType, const match3::LevelRateData&) override {}
};

// The shell's sound events and haptic patterns.
class ShellSound final : public match3::ISoundSystem, public match3::IHapticSystem {
public:
    void Preload(std::string_view) override {}
    void PlaySound(std::string_view eventName) override {
        // An event that comes before the shell's sound system is up is dropped, not kept for
        // later.
        if (!eventName.empty() && shell::SoundSystem::IsInitialized()) {
            shell::SoundSystem::Post(eventName);
        }
    }
    void PlaySound(std::string_view eventName, platform::GameObject* go) override {
        if (!eventName.empty() && shell::SoundSystem::IsInitialized()) {
            shell::SoundSystem::Post(eventName, platform::ObjectRef<platform::GameObject>(go));
        }
    }
    void Play(std::string_view ahap) override {
        if (!ahap.empty()) {
            shell::HapticManager::Instance().Play(ahap);
        }
    }
};

struct Services {
    PlainPlayer player;
    PlainAnalytics analytics;
    ShellSound sound;
};

// Built on first use and kept until the program ends. The engine's static provider slots are given
// raw pointers into it, and those stay set after a host is gone.
Services& SharedServices() {
    static Services services;
    return services;
}

class BoardHostImpl;

// Runs the host in the frame's update, after the input phase.
class BoardHostDriver final : public platform::Component {
public:
    // Set by the host's constructor right after AddComponent; Update does nothing while it is
    // null.
    BoardHostImpl* Host = nullptr;

protected:
    void Update() override;
};

// Owns the level definition and the runner, and keeps plain pointers to the scene objects it
// creates and destroys. m_Runner is null once a start has failed or the level is closed, and Tick,
// UpdateStatus and the tool handlers then do nothing. The definition is kept across restarts, so a
// new runner can use it again.
class BoardHostImpl final : public BoardHost, public match3::IViewAction {
public:
    BoardHostImpl(const BoardHostOptions& options, std::unique_ptr<match3::PBLevelDef> level, std::string levelName)
        : m_Engine(options.engine), m_Level(std::move(level)), m_LevelName(std::move(levelName)),
          m_Number(options.level) {
        platform::Scene& scene = m_Engine.GetScene();
        m_CameraObject = scene.CreateObject("BoardCamera");
        m_CameraObject->AddComponent<platform::ui::Transform>()->SetLocalPosition({0.0f, 0.0f, -10.0f});
        m_Camera = m_CameraObject->AddComponent<platform::ui::Camera>();
        m_Camera->SetBackgroundColor({0.36f, 0.24f, 0.38f, 1.0f});
        m_Camera->SetDepth(-1.0f);
        FitCamera();
        m_Driver = scene.CreateObject("BoardHost");
        m_Driver->AddComponent<BoardHostDriver>()->Host = this;
        if (options.canvas != nullptr) {
            platform::GameObject* line = options.canvas->CreateChild("BoardStatus");
            auto* rect = line->AddComponent<platform::ui::RectTransform>();
            rect->SetAnchorMin({0.0f, 1.0f});
            rect->SetAnchorMax({1.0f, 1.0f});
            rect->SetPivot({0.5f, 1.0f});
            rect->SetSizeDelta({-40.0f, 100.0f});
            rect->SetAnchoredPosition({0.0f, -30.0f});
            m_Text = line->AddComponent<platform::ui::Text>();
            m_Text->SetFontSize(52);
            m_Text->SetAlignment(platform::ui::TextAnchor::MiddleCenter);
            m_TextObject = line;
            // Below it, each goal as its piece's picture and the count still to collect.
            m_GoalRow = options.canvas->CreateChild("BoardGoals");
            auto* row = m_GoalRow->AddComponent<platform::ui::RectTransform>();
            row->SetAnchorMin({0.5f, 1.0f});
            row->SetAnchorMax({0.5f, 1.0f});
            row->SetPivot({0.5f, 1.0f});
            // The row has no width of its own, as BuildGoals places the slots around its centre.
            // The text line covers 30 to 130 units below the canvas top, so a row starting at 150
            // leaves 20 between them.
            row->SetSizeDelta({0.0f, kGoalHeight});
            row->SetAnchoredPosition({0.0f, -150.0f});
            BuildToolButtons(*options.canvas);
        }
        // Comes last because the runner is handed the camera object and the first status is
        // written to the text line at once.
        StartLevel();
    }

    ~BoardHostImpl() override {
        // The level is closed before the objects around it go. The driver and the button listeners
        // hold plain pointers to this host, so they are destroyed with it and not left to the
        // scene or the canvas.
        CloseLevel();
        platform::Destroy(m_Driver);
        platform::Destroy(m_CameraObject);
        platform::Destroy(m_TextObject);
        platform::Destroy(m_GoalRow);
        platform::Destroy(m_ToolBar);
    }

    const std::string& StatusText() const override { return m_Status; }
    int MovesLeft() const override { return m_Moves; }
    // A finished init is not enough: the view must also report that it has started, so this stays
    // false between the two.
    bool IsStarted() const override {
        return m_Runner != nullptr && m_Runner->IsInit && View() != nullptr && View()->IsStart();
    }
    bool IsEnded() const override { return m_Ended; }

    void Tick() {
        if (m_Runner == nullptr) {
            return;
        }
        if (!m_Runner->IsInit) {
            // Init advances one step a frame. When Step reports the end and IsInit is still unset,
            // the start has failed. Dropping the runner makes later ticks return at the top, so
            // the message stays and a click does not try again.
            if (m_Init.Step() && !m_Runner->IsInit) {
                log::Error("[Board] level {} could not start: {}", m_Number, m_Runner->InitError());
                m_Status = "Level " + std::to_string(m_Number) + " could not start";
                ShowStatus();
                m_Runner.reset();
            }
            return;
        }
        // m_EndFrames is counted after the update, so it is 1 at the end of the tick that ended
        // the level. The test needs at least 31, which keeps a click meant for the last move from
        // starting the level again at once.
        if (m_Ended && m_EndFrames > 30 && platform::ui::Input::GetMouseButtonDown(0)) {
            log::Info("[Board] level {} starts again", m_Number);
            CloseLevel();
            StartLevel();
            return;
        }
        // The update runs first, because ReportSwaps and WatchTools below read the actions and the
        // board as this frame leaves them.
        m_Runner->OnUpdate(false);
        if (m_Ended) {
            ++m_EndFrames;
        }
        ReportSwaps();
        WatchTools();
        // Goals counted by the engine show without waiting for the next match action.
        if (++m_Frames % 15 == 0) {
            UpdateStatus();
        }
    }

    // The level screen's receiver of match actions.
    void Execute(match3::IActionParam& param) override {
        if (param.ActionType() != match3::EActionType::MatchAction) {
            return;
        }
        // The static cast rests on the ActionType test above; other kinds of action must not get
        // this far.
        const auto& action = static_cast<const match3::MatchActionParam&>(param);
        switch (action.MatchActionType) {
        case EMatchActionType::Init:
            if (match3::view::ViewController* view = View()) {
                // Alpha goes to zero before the fade starts, so the board does not show at full
                // strength first.
                view->SetAlpha(0.0f);
                view->FadeIn(kFadeInSeconds);
            }
            break;
        case EMatchActionType::GameSuccess:
            // The end and its text are set before UpdateStatus runs below, which appends them to
            // both status strings.
            m_Ended = true;
            m_Result = "Level complete";
            break;
        case EMatchActionType::GameFail:
            m_Ended = true;
            m_Result = "Out of moves";
            break;
        case EMatchActionType::BeginUseProp:
        case EMatchActionType::ChangeUseProp:
        case EMatchActionType::EndUseProp:
            OnToolAction(action);
            break;
        default:
            break;
        }
        UpdateStatus();
    }

private:
    // Looked up again on each call, since a restart replaces the runner. Null without a runner or
    // when its view controller is of another type, so callers test the result or run after such a
    // test.
    match3::view::ViewController* View() const {
        return m_Runner != nullptr ? dynamic_cast<match3::view::ViewController*>(m_Runner->ViewController()) : nullptr;
    }

    // Picks the half height of the view so that the board fits both ways. For a board measuring
    // 9.6 x 9.6 with its margin, the height asks for 4.8 + 1.8 = 6.6. At aspect 0.5 the width asks
    // for 4.8 / 0.5 = 9.6, which wins; at aspect 1 it asks for 4.8, so 6.6 is used.
    void FitCamera() {
        const auto& board = m_Level->chessboard();
        const float width = static_cast<float>(board.width()) * match3::view::ViewController::CellSize + 0.6f;
        const float height = static_cast<float>(board.height()) * match3::view::ViewController::CellSize + 0.6f;
        // The floor of 0.1 keeps the division below from running to infinity on a zero aspect.
        const float aspect = std::max(m_Camera->GetAspect(), 0.1f);
        // Room above the board for the text line.
        m_Camera->SetOrthographicSize(std::max(height / 2.0f + 1.8f, width / 2.0f / aspect));
    }

    // Serves the first start and each restart, so state that belongs to one run must be reset
    // here. The goal row is left as it is: UpdateStatus writes new numbers into it, and rebuilds
    // it if the number of goals differs.
    void StartLevel() {
        m_Started = false;
        m_HintAsked = false;
        m_HintLogged = false;
        m_HintShown = false;
        m_Struck = {};
        m_WatchedTool = match3::EPropId::None;
        m_ToolViewShown = false;
        m_Ended = false;
        m_EndFrames = 0;
        m_Result.clear();
        // The level's own limit stands in until UpdateStatus reads the board. If the board then
        // has the same number left, no "moves" line is logged.
        m_Moves = static_cast<int>(m_Level->level_goal().limit_steps());
        m_Board = m_Engine.GetScene().CreateObject("Board");
        m_Board->AddComponent<platform::ui::Transform>();
        m_Runner = std::make_unique<match3::GameRunner>();
        match3::GameParams params;
        params.configProvider = ui::level::Match3EngineServices::TableConfigProvider();
        params.matchAction = this;
        params.soundSystem = &SharedServices().sound;
        params.hapticSystem = &SharedServices().sound;
        params.levelPosId = m_Number;
        params.challengeTimes = 1;
        params.levelName = m_LevelName;
        params.levelType = match3::ELevelType::Main;
        // A borrowed pointer: the host keeps ownership, so m_Level must not be replaced while the
        // runner lives.
        params.level = m_Level.get();
        params.abTest = "main";
        params.root = m_Board;
        params.camera = m_CameraObject;
        m_Init = m_Runner->InitAsync(std::move(params));
        m_Status = "Level " + std::to_string(m_Number);
        // With m_Shown empty, ShowStatus falls back to m_Status, so the line reads "Level 12" for
        // level 12 until UpdateStatus fills in the moves.
        m_Shown.clear();
        ShowStatus();
    }

    void CloseLevel() {
        // The pending init task and the runner are dropped before the board object, which the
        // runner was given as its root. An init cut short halfway is thus not stepped again.
        m_Init = match3::StepTask();
        m_Runner.reset();
        if (m_Board != nullptr) {
            platform::Destroy(m_Board);
            m_Board = nullptr;
        }
    }

    // Where a player's swap would go, for scripted and window tests: the tutorial's swap when a step shows
    // one, else the engine's first move hint once play has started.
    void ReportSwaps() {
        match3::view::ViewController* view = View();
        if (view == nullptr || !view->IsStart()) {
            return;
        }
        // True once per run, at the first tick on which the view has started. A restart clears the
        // flag, so the new runner is told about the tool buttons too.
        if (!m_Started) {
            m_Started = true;
            log::Info("[Board] play started");
            ShowToolButtons();
        }
        for (match3::IActionParam* param : m_Runner->Actions()) {
            if (param->ActionType() == match3::EActionType::TutorialAction) {
                const auto& step = static_cast<const match3::TutorialActionParam&>(*param);
                // A swap needs two cells, so steps that point at fewer are passed over. Tutorial
                // swaps have no flag like m_HintLogged and are logged as often as they come.
                if (step.SwapTipPoses.size() >= 2) {
                    LogSwap("tutorial swap", step.SwapTipPoses[0], step.SwapTipPoses[1]);
                }
            } else if (param->ActionType() == match3::EActionType::SwapTips && !m_HintLogged) {
                const auto& tips = static_cast<const match3::SwapTipsParam&>(*param);
                if (tips.State == match3::ESwapTipsState::Update && !tips.SwapTipPosesList.empty()) {
                    LogSwap("hint", tips.SwapTipPosesList.front().Pos1, tips.SwapTipPosesList.front().Pos2);
                    m_HintLogged = true;
                }
            }
        }
        // The board's own hint, once the idle delay has passed.
        if (const auto* tips =
                dynamic_cast<const match3::view::ViewSwapTips*>(view->GetHandler(match3::EActionType::SwapTips));
            tips != nullptr && !m_HintShown && !tips->SwapTipViews().empty()) {
            // Three separate flags follow a hint: m_HintAsked when the data is requested,
            // m_HintLogged when the engine's answer is logged, and m_HintShown when the view has
            // hint cells on the board. Each is set at most once per run.
            m_HintShown = true;
            log::Info("[Board] hint shown on {} cells", tips->SwapTipViews().size());
        }
        const match3::Chessboard& board = m_Runner->GetContext()->GetChessboard();
        if (!m_HintAsked && !board.HasTutorial() && board.IsState(match3::Chessboard::EState::Stable) &&
            board.IsStable()) {
            // The request goes out after this frame's actions have been read, so the loop above
            // finds the answer on a later tick at the earliest. It waits for a board at rest,
            // where the moves on offer no longer shift.
            m_HintAsked = true;
            m_Runner->GetContext()->NeedSwapTipsData = true;
        }
    }

    void LogSwap(const char* what, match3::int2 from, match3::int2 to) {
        const auto window = [this](match3::int2 cell) {
            const platform::ui::Vector3 screen = m_Camera->WorldToScreenPoint(View()->GetPos(cell));
            // Screen y is turned over to count from the top of the window: with a pixel height of
            // 1920, a point at y 500 is logged as 1420.
            return platform::ui::Vector2{screen.x, static_cast<float>(m_Camera->GetPixelHeight()) - screen.y};
        };
        const platform::ui::Vector2 a = window(from);
        const platform::ui::Vector2 b = window(to);
        log::Info("[Board] {} ({}, {})-({}, {}) at window {} {} {} {}", what, from.x, from.y, to.x, to.y,
                  static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y));
    }

    // --- tool buttons ---

    void BuildToolButtons(platform::GameObject& canvas) {
        m_ToolBar = canvas.CreateChild("BoardTools");
        auto* bar = m_ToolBar->AddComponent<platform::ui::RectTransform>();
        bar->SetAnchorMin({0.5f, 0.0f});
        bar->SetAnchorMax({0.5f, 0.0f});
        bar->SetPivot({0.5f, 0.0f});
        // With four tools of 160 and gaps of 36 the bar is 4 * 196 + 36 = 820 wide and 196 high,
        // which leaves one gap at either end.
        bar->SetSizeDelta({kToolButtons.size() * (kToolSize + kToolGap) + kToolGap, kToolSize + kToolGap});
        bar->SetAnchoredPosition({0.0f, 24.0f});
        auto* back = m_ToolBar->AddComponent<platform::ui::Image>();
        back->SetType(platform::ui::Image::Type::Sliced);
        // Needs a current UISystem, so one must be running when a host is opened with a canvas.
        back->SetSprite(platform::ui::UISystem::Current()->ResolveSprite("Match3Level/BoosterBar"));
        // The index of the bar's centre, 1.5 for four tools. The buttons then stand at -294, -98,
        // 98 and 294, which is 196 apart.
        const float middle = (static_cast<float>(kToolButtons.size()) - 1.0f) / 2.0f;
        for (size_t i = 0; i < kToolButtons.size(); ++i) {
            const ToolButtonSpec& tool = kToolButtons[i];
            platform::GameObject* object = m_ToolBar->CreateChild(tool.object);
            auto* rect = object->AddComponent<platform::ui::RectTransform>();
            rect->SetAnchorMin({0.5f, 0.5f});
            rect->SetAnchorMax({0.5f, 0.5f});
            rect->SetSizeDelta({kToolSize, kToolSize});
            rect->SetAnchoredPosition({(static_cast<float>(i) - middle) * (kToolSize + kToolGap), 0.0f});
            // The button is its slot on the bar, with the tool's icon on it.
            auto* slot = object->AddComponent<platform::ui::Image>();
            slot->SetType(platform::ui::Image::Type::Sliced);
            slot->SetSprite(platform::ui::UISystem::Current()->ResolveSprite("Match3Level/GoalSlot"));
            platform::GameObject* icon = object->CreateChild("Icon");
            auto* iconRect = icon->AddComponent<platform::ui::RectTransform>();
            iconRect->SetAnchorMin({0.0f, 0.0f});
            iconRect->SetAnchorMax({1.0f, 1.0f});
            // Stretched over the slot and 16 smaller in both directions, so the icon gets 144 x
            // 144 inside 160 x 160.
            iconRect->SetSizeDelta({-16.0f, -16.0f});
            auto* image = icon->AddComponent<platform::ui::Image>();
            image->SetPreserveAspect(true);
            // The icon lies over the slot, so it is taken out of hit testing to let the click
            // reach the button beneath.
            image->SetRaycastTarget(false);
            image->SetSprite(platform::ui::UISystem::Current()->ResolveSprite(tool.icon));
            auto* button = object->AddComponent<platform::ui::Button>();
            // The id is copied into the listener, while the host is held by plain pointer and must
            // outlive the button.
            button->OnClick().AddListener([this, id = tool.id] { OnToolButton(id); });
            m_ToolObjects[i] = object;
        }
    }

    // The engine learns where the buttons are (booster effects start there); the window test learns too.
    void ShowToolButtons() {
        std::string places;
        for (size_t i = 0; i < kToolButtons.size(); ++i) {
            platform::GameObject* object = m_ToolObjects[i];
            // The entries stay null when the host was opened without a canvas. Then nothing is
            // passed to the engine and no line is logged.
            if (object == nullptr) {
                continue;
            }
            m_Runner->SetPropTransform(kToolButtons[i].id, object);
            const auto corners = object->GetComponent<platform::ui::RectTransform>()->GetWorldCorners();
            // Corners 0 and 2 lie opposite each other, so half their sum is the middle of the
            // button.
            const platform::ui::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
            const platform::ui::Vector2 screen =
                platform::ui::RectTransformUtility::WorldToScreenPoint(nullptr, centre);
            places += fmt::format("{}{} at window {} {}", places.empty() ? "" : ", ", kToolButtons[i].name,
                                  static_cast<int>(screen.x),
                                  static_cast<int>(static_cast<float>(m_Camera->GetPixelHeight()) - screen.y));
        }
        if (!places.empty()) {
            log::Info("[Board] tool buttons: {}", places);
        }
    }

    // Clicks are ignored without a runner and after the end. The button does not change size here,
    // even when the request is accepted: that follows from the engine's BeginUseProp action in
    // OnToolAction.
    void OnToolButton(match3::EPropId id) {
        if (m_Runner == nullptr || m_Ended) {
            return;
        }
        if (match3::RequestTool(*m_Runner, id)) {
            log::Info("[Board] {} asked for", ToolName(id));
        } else {
            log::Info("[Board] {} refused", ToolName(id));
        }
    }

    void OnToolAction(const match3::MatchActionParam& action) {
        // The pointer cast also covers an action without a parameter: it gives null, and the
        // buttons stay as they are.
        const auto* prop = dynamic_cast<const match3::MatchPropParam*>(action.Param);
        if (prop == nullptr) {
            return;
        }
        const bool selected = action.MatchActionType != EMatchActionType::EndUseProp;
        if (selected) {
            log::Info("[Board] {} selected", ToolName(prop->PropId));
        } else {
            log::Info("[Board] {} {}", ToolName(prop->PropId), prop->IsScueess ? "used" : "put back");
        }
        for (size_t i = 0; i < kToolButtons.size(); ++i) {
            if (m_ToolObjects[i] == nullptr) {
                continue;
            }
            // All buttons are set each time, so at most one stands out. On a change from hammer to
            // dart, the hammer goes back to 1.0 and the dart to 1.2; on EndUseProp no button
            // matches and all return to 1.0.
            const bool raised = selected && kToolButtons[i].id == prop->PropId;
            const float scale = raised ? kSelectedScale : 1.0f;
            m_ToolObjects[i]->GetComponent<platform::ui::RectTransform>()->SetLocalScale({scale, scale, 1.0f});
        }
    }

    // A tool's strike on the board: its view playing and going, and for the hammer the struck cell clearing.
    void WatchTools() {
        if (m_Runner == nullptr || View() == nullptr) {
            return;
        }
        const match3::Chessboard& board = m_Runner->GetContext()->GetChessboard();
        // If several strikes come in one frame, the last one is the one watched from here on,
        // though each gets its log line.
        for (match3::IActionParam* param : m_Runner->Actions()) {
            if (param->ActionType() != match3::EActionType::UseProp) {
                continue;
            }
            const auto& use = static_cast<const match3::UsePropParam&>(*param);
            log::Info("[Board] {} strikes ({}, {})", ToolName(use.PropId), use.Pos1.x, use.Pos1.y);
            m_WatchedTool = use.PropId;
            m_ToolViewShown = false;
            if (use.PropId == match3::EPropId::Hammer) {
                // The key is taken in the frame that reports the strike, as the mark to compare
                // against later. An empty cell gives 0, which stands for no cell being watched, so
                // no "cleared" line follows.
                m_Struck = {use.Pos1, ChipKeyAt(board, use.Pos1)};
            }
        }
        // Logs the two changes, not the state. For a view seen as no, yes, yes, no over four
        // ticks, "plays" comes on the second and "done" on the fourth, which also ends the watch.
        // A tool whose view is never seen stays watched until another strike or a restart.
        if (m_WatchedTool != match3::EPropId::None) {
            const bool shown = IsToolViewShown();
            if (shown && !m_ToolViewShown) {
                log::Info("[Board] {} view plays", ToolName(m_WatchedTool));
            } else if (!shown && m_ToolViewShown) {
                log::Info("[Board] {} view done", ToolName(m_WatchedTool));
                m_WatchedTool = match3::EPropId::None;
            }
            m_ToolViewShown = shown;
        }
        // Any other key counts as cleared, whether the cell is now empty or already holds a
        // different chip. Resetting m_Struck keeps the line to one per strike.
        if (m_Struck.key != 0 && ChipKeyAt(board, m_Struck.cell) != m_Struck.key) {
            log::Info("[Board] cell ({}, {}) cleared", m_Struck.cell.x, m_Struck.cell.y);
            m_Struck = {};
        }
    }

    // Searches the cells one by one and gives the key of the first chip at that position, or 0
    // when there is no such cell or chip.
    static int32_t ChipKeyAt(const match3::Chessboard& board, match3::int2 pos) {
        for (const match3::Cell* cell : board.Cells()) {
            if (cell->Pos() == pos) {
                for (const match3::ChipHandle& chip : cell->Chips()) {
                    // A cell's list can hold a chip whose Owner is another cell; such a chip is
                    // not counted as lying here.
                    if (chip->Owner == cell) {
                        return chip->Key;
                    }
                }
            }
        }
        return 0;
    }

    // Takes a tool view as playing while a config under the board object has a ViewOwner. Relies
    // on m_Board, which lives as long as the runner that WatchTools has already tested.
    bool IsToolViewShown() const {
        bool shown = false;
        const auto visit = [&shown](const match3::view::ViewConfig& config) {
            // The flag is carried along with "or", so a later config without an owner cannot undo
            // an earlier find.
            shown = shown || config.ViewOwner != nullptr;
        };
        m_Board->ForEachComponentInChildren<match3::view::ViewPropConfig>(visit);
        m_Board->ForEachComponentInChildren<match3::view::ViewPropDartConfig>(visit);
        m_Board->ForEachComponentInChildren<match3::view::ViewPropBowlingConfig>(visit);
        return shown;
    }

    // Runs on match actions and on every fifteenth tick of a running level. Returns early while
    // the runner has no context, which leaves the "Level" text in place.
    void UpdateStatus() {
        if (m_Runner == nullptr || m_Runner->GetContext() == nullptr) {
            return;
        }
        const match3::Chessboard& board = m_Runner->GetContext()->GetChessboard();
        const auto& levelGoals = board.LevelGoals();
        // A difference in number is the sign that the slots must be built, as on the first call.
        // Without a goal row BuildGoals makes none, the list stays empty, and the index test below
        // keeps the loop inside it.
        if (m_GoalCounts.size() != levelGoals.size()) {
            BuildGoals(levelGoals);
        }
        std::string goals;
        for (size_t i = 0; i < levelGoals.size(); ++i) {
            const match3::LevelGoal& goal = levelGoals[i];
            const match3::PBChip* chip = m_Runner->EngineConfig()->GetChip(goal.ChipId);
            goals +=
                fmt::format("{}{} {}", goals.empty() ? "" : ", ", chip != nullptr ? chip->name() : "?", goal.Number);
            if (i < m_GoalCounts.size() && m_GoalCounts[i] != nullptr) {
                m_GoalCounts[i]->SetText(std::to_string(goal.Number));
            }
        }
        const int before = m_Moves;
        m_Moves = static_cast<int>(board.LeftSteps());
        // The line is logged on a change alone, as this method runs far more often than moves are
        // made.
        if (m_Moves != before) {
            log::Info("[Board] moves {}", m_Moves);
        }
        // m_Status carries the goals as text for StatusText, as in "Moves 20 | red 12, blue 8",
        // while m_Shown keeps to "Moves 20" because the row already shows them.
        m_Status = fmt::format("Moves {} | {}", m_Moves, goals);
        m_Shown = fmt::format("Moves {}", m_Moves);
        if (m_Ended) {
            m_Status += " | " + m_Result + ": click to play again";
            m_Shown += " | " + m_Result + ": click to play again";
        }
        ShowStatus();
    }

    // One slot per goal in the row: the goal's piece picture ("Match3Chips/<goal_res>") and its count.
    void BuildGoals(const std::vector<match3::LevelGoal>& goals) {
        if (m_GoalRow == nullptr) {
            return;
        }
        while (m_GoalRow->GetChildCount() > 0) {
            platform::Destroy(m_GoalRow->GetChild(0));
            // Taking the slot out of the row is what lets the loop end. Destroy is expected to
            // leave the child in place until then, so that both calls reach the same slot.
            m_GoalRow->GetChild(0)->SetParent(nullptr);
        }
        m_GoalCounts.clear();
        const float middle = (static_cast<float>(goals.size()) - 1.0f) / 2.0f;
        for (size_t i = 0; i < goals.size(); ++i) {
            const match3::PBChip* chip = m_Runner->EngineConfig()->GetChip(goals[i].ChipId);
            platform::GameObject* slot = m_GoalRow->CreateChild(fmt::format("Goal{}", i + 1));
            auto* rect = slot->AddComponent<platform::ui::RectTransform>();
            rect->SetAnchorMin({0.5f, 0.5f});
            rect->SetAnchorMax({0.5f, 0.5f});
            rect->SetSizeDelta({kGoalWidth, kGoalHeight});
            // Slots stand 240 + 16 = 256 apart around the centre: two goals sit at -128 and 128,
            // three at -256, 0 and 256.
            rect->SetAnchoredPosition({(static_cast<float>(i) - middle) * (kGoalWidth + 16.0f), 0.0f});

            platform::GameObject* icon = slot->CreateChild("Icon");
            auto* iconRect = icon->AddComponent<platform::ui::RectTransform>();
            iconRect->SetAnchorMin({0.0f, 0.5f});
            iconRect->SetAnchorMax({0.0f, 0.5f});
            iconRect->SetPivot({0.0f, 0.5f});
            iconRect->SetSizeDelta({kGoalHeight, kGoalHeight});
            auto* image = icon->AddComponent<platform::ui::Image>();
            image->SetPreserveAspect(true);
            // A goal whose chip is unknown or names no picture still gets its slot and count, so
            // the indexes keep matching.
            if (chip != nullptr && !chip->goal_res().empty()) {
                image->SetSprite(platform::ui::UISystem::Current()->ResolveSprite("Match3Chips/" + chip->goal_res()));
            }

            platform::GameObject* count = slot->CreateChild("Count");
            auto* countRect = count->AddComponent<platform::ui::RectTransform>();
            countRect->SetAnchorMin({0.0f, 0.0f});
            countRect->SetAnchorMax({1.0f, 1.0f});
            // Makes room for the picture and a gap of 8: the count is 240 - 120 = 120 wide and
            // moved right by 60, so it covers 120 to 240 of the slot.
            countRect->SetSizeDelta({-(kGoalHeight + 8.0f), 0.0f});
            countRect->SetAnchoredPosition({(kGoalHeight + 8.0f) / 2.0f, 0.0f});
            auto* text = count->AddComponent<platform::ui::Text>();
            text->SetFontSize(60);
            text->SetAlignment(platform::ui::TextAnchor::MiddleLeft);
            m_GoalCounts.push_back(text);
        }
    }

    void ShowStatus() {
        // Null without a canvas; the status is then still there to read through StatusText.
        if (m_Text != nullptr) {
            m_Text->SetText(m_Shown.empty() ? m_Status : m_Shown);
        }
    }

    platform::Engine& m_Engine;
    std::unique_ptr<match3::PBLevelDef> m_Level;
    std::string m_LevelName;
    int m_Number = 1;
    platform::GameObject* m_CameraObject = nullptr;
    platform::ui::Camera* m_Camera = nullptr;
    platform::GameObject* m_Driver = nullptr;
    platform::GameObject* m_TextObject = nullptr;
    platform::ui::Text* m_Text = nullptr;
    platform::GameObject* m_GoalRow = nullptr;
    // One text per goal, in goal order. The texts belong to the slots in the row, so the list is
    // cleared whenever those are destroyed.
    std::vector<platform::ui::Text*> m_GoalCounts;
    platform::GameObject* m_Board = nullptr;
    std::unique_ptr<match3::GameRunner> m_Runner;
    // The init still under way. Tick steps it, and CloseLevel replaces it with an empty task.
    match3::StepTask m_Init;
    std::string m_Status;
    // What the text line shows: the moves (and the end); the goals are the row's pictures and counts.
    std::string m_Shown;
    std::string m_Result;
    int m_Moves = 0;
    bool m_Ended = false;
    int m_EndFrames = 0;
    // Counts on across restarts; just its remainder by 15 is used, to space out the status
    // updates.
    int64_t m_Frames = 0;
    bool m_Started = false;
    bool m_HintAsked = false;
    bool m_HintLogged = false;
    bool m_HintShown = false;
    platform::GameObject* m_ToolBar = nullptr;
    std::array<platform::GameObject*, kToolButtons.size()> m_ToolObjects{};
    // The hammer's cell and the chip it struck, until that chip is gone.
    struct Struck {
        match3::int2 cell;
        int32_t key = 0;
    } m_Struck;
    match3::EPropId m_WatchedTool = match3::EPropId::None;
    bool m_ToolViewShown = false;
};

// Defined down here because it calls into BoardHostImpl, which is only declared where the driver
// class stands.
void BoardHostDriver::Update() {
    if (Host != nullptr) {
        Host->Tick();
    }
}

} // namespace

std::unique_ptr<BoardHost> BoardHost::Open(const BoardHostOptions& options) {
    // Comes before the host is built, since StartLevel asks these services for the table config
    // provider.
    ui::level::Match3EngineServices::Install(options.catalog, options.configs);
    // The plain player and analytics stand-ins; the level screen's providers, when installed, stay.
    Services& services = SharedServices();
    // Takes the slot by reference and fills it just when it is null. A second Open thus finds the
    // slots set and leaves them alone.
    const auto fill = [](auto*& slot, auto* provider) {
        if (slot == nullptr) {
            slot = provider;
        }
    };
    fill(match3::Match3::PlayerProvider, &services.player);
    fill(match3::Match3::BIProvider, &services.analytics);
    fill(match3::Match3::LevelRateProvider, &services.analytics);
    std::string levelSetName;
    std::unique_ptr<match3::PBLevelDef> level =
        options.configs.GetLevel(match3::ELevelType::Main, options.level, levelSetName);
    // Without a level no host is made and the scene is untouched, but the services and providers
    // set above remain in place.
    if (level == nullptr) {
        log::Error("[Board] main level {} cannot be read: no board", options.level);
        return nullptr;
    }
    // Level 12 of a set named "A" becomes "PBLevelDef_A_12", the name the runner is given in its
    // parameters.
    const std::string levelName = fmt::format("PBLevelDef_{}_{}", levelSetName, options.level);
    log::Info("[Board] main level {} ({})", options.level, levelName);
    return std::make_unique<BoardHostImpl>(options, std::move(level), levelName);
}

} // namespace orvel::app
