/*
 * Builds the debug console: a canvas with a row of buttons along the bottom, a tabbed panel
 * created when first opened, and separate pages for tips and replay uploads. Init creates the
 * canvas and registers the tab contents, which Open later hands to the panel. Entering and leaving
 * a level flips a flag, and UpdateButtons rebuilds the row from the flags. The level cheats look
 * up the current level screen at each click, and OnUpdate shows the board cell under the first
 * touch.
 */
#include "debug/shell/UICheatController.h"

#include "debug/content/UICheatEmptyContent.h"
#include "debug/pages/UICheatFunctionSetting.h"
#include "debug/pages/UICheatKxTaskContent.h"
#include "debug/pages/UICheatMatchPropContent.h"
#include "debug/pages/UICheatPlayerContent.h"
#include "debug/pages/UICheatPropContent.h"
#include "debug/pages/UICheatSDKTestContent.h"
#include "debug/pages/UICheatTimerContent.h"
#include "debug/pages/UICheatTipsContent.h"
#include "debug/replay/UICheatReplayContent.h"
#include "debug/shell/UICheatFrameEvents.h"
#include "debug/shell/UICheatMobileTrigger.h"
#include "debug/shell/UICheatUtility.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "match3/view/core/ViewController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "ui/framework/UIManager.h"
#include "ui/level/screen/UIMatch3.h"

#include <array>
#include <string_view>

namespace orvel::debug {

using platform::GameObject;
using platform::ui::RectTransform;
using platform::ui::Vector2;

namespace {

// The tabs, in order (the first name keeps its leading blank).
constexpr std::array<std::string_view, 7> kTabNames = {" 玩家数据", "消除道具", "任务工具", "SDK测试",
                                                       "活动时间",  "添加道具", "功能设置"};
// These are positions in kTabNames. Moving or inserting a name means changing them too, or a page
// lands under another tab's name; a position without a constant gets an empty page.
constexpr size_t kPlayerTab = 0;
constexpr size_t kMatchPropTab = 1;
constexpr size_t kTaskTab = 2;
constexpr size_t kSdkTestTab = 3;
constexpr size_t kTimerTab = 4;
constexpr size_t kPropTab = 5;
constexpr size_t kFunctionTab = 6;
// The board-cell readout left of the level cheats.
constexpr float kTouchTextWidth = 120.0f;

} // namespace

UICheatController::UICheatController(ui::UIManager* panels) : m_Panels(panels) {}

// Unsubscribes while the object is still whole, as the listener calls Toggle through a bare this.
UICheatController::~UICheatController() {
    m_ToggleListener.Reset();
}

// Flags are bit masks and combine: inside a level both Main and Match3 are on, and clearing one
// leaves the other alone.
bool UICheatController::HasFlag(EFlags flag) const {
    return (m_Flags & static_cast<uint8_t>(flag)) != 0;
}

void UICheatController::SetFlag(EFlags flag, bool on) {
    m_Flags = on ? (m_Flags | static_cast<uint8_t>(flag)) : (m_Flags & ~static_cast<uint8_t>(flag));
}

// Main doubles as the "already built" mark, so a second call does nothing. Without an engine no
// flag is set and Init can be called again later.
void UICheatController::Init() {
    platform::Engine* engine = platform::Engine::Current();
    if (engine == nullptr || HasFlag(EFlags::Main)) {
        return;
    }
    platform::ui::Canvas* canvas = UICheatUtility::CreateCanvas(engine->GetScene());
    m_CheatCanvas = canvas;
    GameObject* canvasObject = canvas->GetGameObject();
    canvasObject->AddComponent<UICheatFrameEvents>()->Follow(*this, m_Lifetime.Watch());

    GameObject* row = UICheatUtility::CreateGameObject("layout", canvasObject);
    // Anchored to both ends of the bottom edge: a width delta of 0 means the full canvas width,
    // and the bottom pivot makes the row extend kRowHeight upwards from the edge.
    auto* rowRect = row->GetComponent<RectTransform>();
    rowRect->SetAnchors({0, 0}, {1, 0});
    rowRect->SetAnchoredPosition({0, 0});
    rowRect->SetSizeDelta({0, kRowHeight});
    rowRect->SetPivot({0.5f, 0});
    // With size control and expansion off, children keep the sizes that Button and Space give
    // them, and the row packs them at the lower right.
    auto* layout = row->AddComponent<platform::ui::HorizontalLayoutGroup>();
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    layout->SetChildScaleWidth(false);
    layout->SetChildScaleHeight(false);
    layout->SetChildAlignment(platform::ui::TextAnchor::LowerRight);

    // Without a trigger the console is still built, but nothing subscribed here can show it.
    if (UICheatMobileTrigger* trigger = UICheatMobileTrigger::Instance()) {
        m_ToggleListener = trigger->OnToggle.Subscribe([this] { Toggle(); });
    }
    canvas->SetEnabled(false);
    // The flag and the row must both be set before UpdateButtons, which returns when there is no
    // row and adds the "作弊" button only under Main.
    SetFlag(EFlags::Main, true);
    m_ButtonLayout = row;
    UpdateButtons();
    // The tabs whose tools are not there yet are empty pages.
    for (size_t i = 0; i < kTabNames.size(); ++i) {
        std::shared_ptr<UICheatBaseContent> page;
        if (i == kPlayerTab) {
            page = std::make_shared<UICheatPlayerContent>();
        } else if (i == kSdkTestTab) {
            page = std::make_shared<UICheatSDKTestContent>(m_Panels);
        } else if (i == kTimerTab) {
            page = std::make_shared<UICheatTimerContent>();
        } else if (i == kFunctionTab) {
            // This page and the task page get a way to hide the panel without knowing the
            // controller; the lambda holds a bare this.
            page = std::make_shared<UICheatFunctionSetting>(m_Panels, [this] { Close(); });
        } else if (i == kMatchPropTab) {
            page = std::make_shared<UICheatMatchPropContent>();
        } else if (i == kTaskTab) {
            page = std::make_shared<UICheatKxTaskContent>([this] { Close(); });
        } else if (i == kPropTab) {
            page = std::make_shared<UICheatPropContent>();
        } else {
            page = std::make_shared<UICheatEmptyContent>();
        }
        Register(std::string(kTabNames[i]), std::move(page));
    }
    platform::log::Info("[Cheat] console ready: three quick taps on the left half show it");
}

// Keeps the order of the calls and does not look for duplicate names. A content added later
// reaches the panel at the next Open.
void UICheatController::Register(std::string name, std::shared_ptr<UICheatBaseContent> content) {
    m_Contents.emplace_back(std::move(name), std::move(content));
}

void UICheatController::Toggle() {
    platform::ui::Canvas* canvas = m_CheatCanvas.Get();
    if (canvas == nullptr) {
        return;
    }
    // Hiding switches off the canvas and leaves the panel's own active state alone, so a panel
    // that was open is open again when the console is next shown.
    if (canvas->IsEnabled()) {
        canvas->SetEnabled(false);
        platform::log::Info("[Cheat] console hidden");
        return;
    }
    canvas->SetEnabled(true);
    platform::log::Info("[Cheat] console shown");
    canvas->GetGameObject()->SetActive(false);
    canvas->GetGameObject()->SetActive(true);
}

void UICheatController::Open() {
    platform::ui::Canvas* canvas = m_CheatCanvas.Get();
    if (canvas == nullptr) {
        return;
    }
    // The panel is created once and reused, since Close merely deactivates it; a new one is made
    // if the old object is gone. Its Init runs at every opening with the current contents.
    if (m_Panel.Get() == nullptr) {
        m_Panel = UICheatUtility::CreatePanel(canvas->GetGameObject());
    }
    UICheatPanel* panel = m_Panel.Get();
    panel->GetGameObject()->SetActive(true);
    panel->Init(m_Contents);
    platform::log::Info("[Cheat] panel open with {} tabs", m_Contents.size());
}

// Puts a page directly on the canvas, independent of the tab panel. Returns null, and drops the
// content, when Init has not built the canvas.
RectTransform* UICheatController::OpenPage(const std::string& name, std::shared_ptr<UICheatBaseContent> content,
                                           bool transparent) {
    platform::ui::Canvas* canvas = m_CheatCanvas.Get();
    if (canvas == nullptr || content == nullptr) {
        return nullptr;
    }
    RectTransform* page = UICheatUtility::CreateContent(name, canvas->GetGameObject(), *content);
    page->GetGameObject()->GetComponent<platform::ui::Image>()->SetColor(
        transparent ? platform::ui::Color::Clear() : platform::ui::Color{1, 1, 1, 0.5f});
    page->GetGameObject()->GetComponent<platform::ui::VerticalLayoutGroup>()->SetChildAlignment(
        platform::ui::TextAnchor::MiddleCenter);
    // m_Pages keeps each content alive while its page exists, because the page's handlers point
    // into it. Closed pages are dropped here, at the next opening: a tip's content stays in the
    // list after the tip has faded, until another page opens. The new content is added after the
    // sweep, so it is not judged by it.
    std::erase_if(m_Pages, [](const std::shared_ptr<UICheatBaseContent>& p) { return p->GetContent() == nullptr; });
    m_Pages.push_back(std::move(content));
    return page;
}

void UICheatController::Close() {
    if (UICheatPanel* panel = m_Panel.Get()) {
        panel->GetGameObject()->SetActive(false);
    }
}

// Main stays on, so leaving the level brings the "作弊" button back.
void UICheatController::OnEnterMatch3() {
    SetFlag(EFlags::Match3, true);
    UpdateButtons();
}

void UICheatController::OnExitMatch3() {
    SetFlag(EFlags::Match3, false);
    UpdateButtons();
}

// The views belong to the caller, while the page lives on after this call, so both texts are
// copied.
void UICheatController::OnUpload(std::string_view name, std::string_view json) {
    platform::log::Info("[Cheat] replay of {} ready ({} bytes)", name, json.size());
    Open(std::make_shared<UICheatReplayContent>(std::string(name), std::string(json)));
}

void UICheatController::OnShowTips(std::string_view tips) {
    Open(std::make_shared<UICheatTipsContent>(std::string(tips)));
}

// Polls the first touch. Outside a level the readout is null, and with no finger down the function
// returns early, so the last cell stays visible after the finger is lifted.
void UICheatController::OnUpdate() {
    platform::ui::Text* readout = m_TouchText.Get();
    if (readout == nullptr || !HasFlag(EFlags::Match3) || platform::ui::Input::GetTouchCount() == 0) {
        return;
    }
    const ui::level::UIMatch3* screen = Match3Screen();
    const match3::view::ViewController* view = screen != nullptr ? screen->BoardView() : nullptr;
    if (view == nullptr) {
        return;
    }
    match3::int2 cell{};
    match3::float2 local{};
    std::string text;
    // Cell (3, 4) gives "3x4". A touch off the board leaves the text empty, which clears the
    // readout below.
    if (view->TryGetCellPos(platform::ui::Input::GetTouch(0).position, cell, local)) {
        text = fmt::format("{}x{}", cell.x, cell.y);
    }
    // Compared first, so a finger resting on one cell neither sets the text again nor repeats the
    // log line.
    if (text != readout->GetText()) {
        readout->SetText(text);
        if (!text.empty()) {
            platform::log::Info("[Cheat] touch on cell {}", text);
        }
    }
}

// Returns null while there is no row. The size can be set after creation because the row's layout
// does not control its children's sizes.
RectTransform* UICheatController::Button(const std::string& text, Vector2 size, std::function<void()> onClick) {
    GameObject* row = m_ButtonLayout.Get();
    if (row == nullptr) {
        return nullptr;
    }
    RectTransform* button = UICheatUtility::CreateButton(text, row, std::move(onClick));
    button->SetSizeDelta(size);
    return button;
}

GameObject* UICheatController::Space(Vector2 size) {
    GameObject* row = m_ButtonLayout.Get();
    if (row == nullptr) {
        return nullptr;
    }
    GameObject* space = UICheatUtility::CreateGameObject("", row);
    space->GetComponent<RectTransform>()->SetSizeDelta(size);
    return space;
}

// Rebuilds the whole row from the flags, so it must be called after each flag change that should
// be visible.
void UICheatController::UpdateButtons() {
    GameObject* row = m_ButtonLayout.Get();
    if (row == nullptr) {
        return;
    }
    // Cleared before the children go, as the readout is one of them; outside a level it stays
    // null, which also stops OnUpdate.
    m_TouchText = nullptr;
    UICheatUtility::RemoveChildren(row);
    const Vector2 size{kCheatButtonWidth, kRowHeight};
    if (HasFlag(EFlags::Match3)) {
        // The board-cell readout: a text on a plate like the buttons', left of them.
        RectTransform* plate = UICheatUtility::CreateImage(UICheatUtility::kControlColor, row);
        plate->SetSizeDelta({kTouchTextWidth, kRowHeight});
        plate->GetGameObject()->SetName("TouchText");
        // The plate is for display, so it must not catch touches meant for what lies beneath it.
        plate->GetGameObject()->GetComponent<platform::ui::Image>()->SetRaycastTarget(false);
        RectTransform* readout =
            UICheatUtility::CreateText("", UICheatBaseContent::kDefaultFontSize, plate->GetGameObject());
        // Anchors at opposite corners with a zero size delta make the text fill its plate.
        readout->SetAnchors({0, 0}, {1, 1});
        readout->SetSizeDelta({0, 0});
        m_TouchText = readout->GetGameObject()->GetComponent<platform::ui::Text>();
        m_TouchText.Get()->SetAlignment(platform::ui::TextAnchor::MiddleCenter);
        Button("收集1000", size, [this] { Collect1000(); });
        Button("剩1步", size, [this] { Set1Steps(); });
        Button("过关", size, [this] { Pass(); });
        Button("上传Replay", size, [this] { Upload(); });
        return;
    }
    if (HasFlag(EFlags::Main)) {
        Button("作弊", size, [this] { Open(); });
    }
    // Added last and therefore rightmost, so it holds the "作弊" button kRightGap away from the
    // edge. The level row returns above and has no such gap.
    Space({kRightGap, kRowHeight});
}

// Looked up at every use and not cached, since the screen comes and goes with the level. Null
// without a panel manager, and the callers then do nothing.
ui::level::UIMatch3* UICheatController::Match3Screen() const {
    return m_Panels != nullptr ? m_Panels->Get<ui::level::UIMatch3>() : nullptr;
}

match3::GameRunner* UICheatController::GetGameRunner() const {
    ui::level::UIMatch3* screen = Match3Screen();
    return screen != nullptr ? screen->GameRunner() : nullptr;
}

// Overwrites both counters with the same value instead of adding to them, so a second click
// changes nothing further.
void UICheatController::Collect1000() {
    if (ui::level::UIMatch3* screen = Match3Screen()) {
        screen->CollectNum = kCollectCheat;
        screen->GuildCollectScore = kCollectCheat;
    }
}

void UICheatController::Set1Steps() {
    if (match3::GameRunner* runner = GetGameRunner()) {
        runner->SetCheatState(kCheatOneStep);
    }
}

void UICheatController::Pass() {
    if (match3::GameRunner* runner = GetGameRunner()) {
        runner->SetCheatState(kCheatPass);
    }
}

// Just marks the request on the runner; the replay itself arrives separately through OnUpload,
// which opens the upload page.
void UICheatController::Upload() {
    if (match3::GameRunner* runner = GetGameRunner()) {
        runner->SetNeedUploadReplayData();
    }
}

} // namespace orvel::debug
