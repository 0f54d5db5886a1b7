/*
 * Runs the main screen from creation to destruction and switches it between the story scene and a
 * level. Awake prepares it hidden, OnOpen refreshes and registers it, and the Active routine makes
 * it visible a frame later. OnMainUpdate then adjusts the HUD, blur and room view as panels cover
 * or uncover the screen. LateUpdate waits until the screen takes touches before it logs positions
 * and counters, and afterwards logs only changes. Services are read from MainScreenServices at
 * each use, and most are optional.
 */
#include "meta/main_screen/main/UIKxMain.h"

#include "meta/main_screen/hud/UILifeWidget.h"
#include "meta/story/seams/MainScreenServices.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/input/GraphicRaycaster.h"
#include "platform/ui/layout/LayoutElement.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/canvas/UICanvasData.h"
#include "ui/framework/counters/UIHUDWidget.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/framework/reddot/RedDotManager.h"
#include "ui/framework/touch/InputEffectProfile.h"
#include "ui/framework/widgets/ExpandableUIController.h"
#include "ui/framework/widgets/SmallWidgets.h"

#include "PBKxTask.pb.h"

#include <fmt/format.h>

#include <cstdio>
#include <ctime>

namespace orvel::meta::main_screen {

// Set by Awake, or by Instance when it has to ask UIServices, and cleared by OnDestroy if it still
// points at the screen being destroyed.
platform::ObjectRef<UIKxMain> UIKxMain::_instance;
std::shared_ptr<const ::Orvel::Match3::Config::PBKxTask> UIKxMain::hintTask;

namespace {

// The local date of a time point as "YYYY-MM-DD".
std::string ShortDate(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// Accepts only text that ends right after the day: a further character fills the %c, which makes
// the result 4 instead of 3, and a missing part makes it less than 3. The result is local
// midnight. Out-of-range days are not refused, since mktime carries them over: day 31 of a 30-day
// month becomes day 1 of the next.
std::optional<std::chrono::system_clock::time_point> ParseShortDate(const std::string& text) {
    std::tm local{};
    char end = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &local.tm_year, &local.tm_mon, &local.tm_mday, &end) != 3) {
        return std::nullopt;
    }
    // The tm structure counts years from 1900 and months from 0, so year 2000 is stored as 100 and
    // January as 0.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // A negative value lets mktime work out whether daylight saving applies on that day; the zero
    // from the initialisation would claim that it does not.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return std::chrono::system_clock::from_time_t(seconds);
}

int YearOf(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local.tm_year + 1900;
}

// Entries that are empty or not of type T are skipped, so one list may mix component types.
template <class T> void ForEach(const platform::ui::ObjectRefList& list, const auto& action) {
    for (const auto& ref : list) {
        if (T* item = dynamic_cast<T*>(ref.Get())) {
            action(*item);
        }
    }
}

} // namespace

void UIKxMain::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxMain>("UIKxMain", "UIMainBase")
        .ObjectRefs("flyTargets", &UIKxMain::flyTargets)
        .ObjectRefs("hudWidgets", &UIKxMain::hudWidgets)
        .ObjectRefs("UnlockViewWidgets", &UIKxMain::UnlockViewWidgets)
        .Field("DefaultMoneySprite", &UIKxMain::DefaultMoneySprite)
        .Field("_4ItemSpace", &UIKxMain::_4ItemSpace)
        .Field("_5ItemSpace", &UIKxMain::_5ItemSpace)
        .Field("sceneBackdrop", &UIKxMain::sceneBackdrop);
}

// A cached screen that is already waiting for destruction is not returned; UIServices is asked for
// the present one and the answer is cached. The result is null when that screen is not a UIKxMain,
// so callers check it.
UIKxMain* UIKxMain::Instance() {
    if (UIKxMain* main = _instance.Get(); main != nullptr && !main->IsDestroyPending()) {
        return main;
    }
    _instance = dynamic_cast<UIKxMain*>(&ui::UIServices::MainScreen());
    return _instance.Get();
}

void UIKxMain::Awake() {
    UIMainBase::Awake();
    // Taken before ShowPanel and Initilize, because both work on this canvas and skip their canvas
    // step while the reference is empty.
    m_MainCanvas = GetComponent<platform::ui::Canvas>();
    // Nothing shows or ticks until the open step's Active routine.
    ShowPanel(false);
    _instance = this;
    _inputEffectProfile = GetComponent<ui::InputEffectProfile>();
    Initilize();
    PreloadReactDialogs();
}

// Switches the component together with its animator and canvas. While it is off, Update and
// LateUpdate do not run, so the request timer stands still and nothing is reported.
void UIKxMain::ShowPanel(bool visible) {
    SetEnabled(visible);
    if (platform::ui::Animator* animator = MainAnimator()) {
        animator->SetEnabled(visible);
    }
    if (platform::ui::Canvas* canvas = m_MainCanvas.Get()) {
        canvas->SetEnabled(visible);
    }
}

void UIKxMain::Initilize() {
    SetupSafaArea();
    SetupCamera();
    ui::RedDot::RedDotManager::Instance().Initilize();
    if (auto* left = leftExpandController.Get()) {
        left->Init();
    }
    if (auto* right = rightExpandController.Get()) {
        right->Init();
    }
    SaveLoginTimestamp();
    // The catalogue is asked first, so an asset it does not hold is never requested.
    if (platform::assets::AssetCatalog* catalog = ui::UIServices::Catalog();
        catalog != nullptr && catalog->Find(kReactionAsset) != nullptr) {
        platform::assets::AssetHandle reaction = catalog->LoadAssetAsync(kReactionAsset);
        (void)reaction;
    }
    if (const auto& initializeMakeUpTools = story::MainScreenServices::Current().initializeMakeUpTools) {
        initializeMakeUpTools();
    }
    // The store's purchase event joins with its subsystem.
}

void UIKxMain::SetupSafaArea() {
    platform::ui::RectTransform* anchor = LeftAnchor.Get();
    if (anchor == nullptr) {
        return;
    }
    const auto& safeArea = story::MainScreenServices::Current().safeArea;
    const float left = safeArea ? safeArea().x : 0.0f;
    platform::ui::Vector2 position = anchor->GetAnchoredPosition();
    // An inset of exactly 0, which is also what a missing hook gives, is replaced by the default;
    // an inset of 44 is used as 44. Only x changes, so the anchor keeps its vertical place.
    position.x = left == 0.0f ? kDefaultLeftInset : left;
    anchor->SetAnchoredPosition(position);
}

// Memory keeps the full time while the preferences keep only the local day. Without preferences
// the time lives only as long as _lastLogin does.
void UIKxMain::SaveLoginTimestamp() {
    _lastLogin = std::chrono::system_clock::from_time_t(platform::RunClockUnixSeconds());
    if (platform::prefs::Preferences* prefs = story::MainScreenServices::Current().prefs) {
        prefs->SetString(kLastLoginKey, ShortDate(_lastLogin));
        prefs->Save();
    }
}

std::chrono::system_clock::time_point UIKxMain::LastLogin() {
    // A time point that was never set is the epoch, which falls in 1970 or, west of Greenwich, in
    // 1969. Only such an early value makes the stored date be read; after SaveLoginTimestamp the
    // value in memory is returned. A stored text that does not parse is logged and leaves the
    // value unchanged.
    if (YearOf(_lastLogin) <= 1979) {
        if (platform::prefs::Preferences* prefs = story::MainScreenServices::Current().prefs) {
            const std::string text = prefs->GetString(kLastLoginKey);
            if (!text.empty()) {
                if (const auto parsed = ParseShortDate(text)) {
                    _lastLogin = *parsed;
                } else {
                    platform::log::Error("[UIKxMain] {} is not a date: '{}'", kLastLoginKey, text);
                }
            }
        }
    }
    return _lastLogin;
}

void UIKxMain::OnOpen() {
    m_Reported = false;
    UIMainBase::OnOpen();
    // An exception from the refresh is logged and goes no further, so Setup still registers the
    // activities and resumes a purchase when part of the view could not be filled.
    try {
        RefreshView();
    } catch (const std::exception& e) {
        platform::log::Error("Main RefreshView Error:{}", e.what());
    }
    Setup();
}

void UIKxMain::Setup() {
    // OnDestroy undoes this registration.
    RegisterActivitysActions();
    InitUnlockWidget();
    TryResumePurchasedOrder();
}

void UIKxMain::StartActive() {
    StartRoutine(Active());
}

// The first wait leaves one frame between the start of the routine and the moment the screen
// becomes visible. The hook is looked up after the second wait, so the one installed at that time
// is called.
platform::Routine UIKxMain::Active() {
    co_await platform::NextFrame{};
    ShowPanel(true);
    co_await platform::Seconds{0.1};
    if (const auto& preGet = story::MainScreenServices::Current().preGetSimpleUser) {
        preGet();
    }
}

// Called with true when the main screen is alone on top and with false when something covers it.
// The HUD part runs in either case before the check for a running task; hint, connection sign,
// blur and room view are left as they are while a task runs.
void UIKxMain::OnMainUpdate(bool isInMain) {
    if (m_Reported) {
        // What a press or a pop-up opened over it, and when it is alone again (roads that tap entries wait for
        // these lines).
        if (isInMain) {
            platform::log::Info("[UI] main screen on top");
        } else {
            platform::log::Info("[UI] main screen under {}", GetLastOpenUIName());
        }
    }
    if (ui::InputEffectProfile* effect = _inputEffectProfile.Get()) {
        effect->SetEnabled(isInMain);
    }
    ui::UICanvasData* canvasData = ui::UICanvasData::Instance();
    if (isInMain) {
        EnableHUDInteractive(true);
        // The life counter is not a UIHUDWidget, so EnableHUDInteractive does not reach it and it
        // is enabled on its own.
        if (auto* life = dynamic_cast<UILifeWidget*>(lifeWidget.Get())) {
            life->EnableLifeWidget(true, true);
        }
        if (canvasData != nullptr) {
            canvasData->ToggleUIBlurBackground(false);
        }
        PlayUnlockSystem(1.0f);
    }
    if (story::MainScreenServices::HasTaskRunning()) {
        return;
    }
    PlayTaskHint(isInMain);
    UpdateConnectSign(isInMain);
    // A screen that stands over the room as its scene (the limited room) keeps the room in view.
    const bool sceneShown = isInMain || TopPanelShowsMetaScene();
    if (canvasData != nullptr) {
        // A full-screen panel under the root (a plot step, the level screen) lies below the blurred
        // backdrop, which would hide it.
        canvasData->ToggleUIBlurBackground(!sceneShown && !ui::UIManager::IsRootPanel(GetLastOpenUIName()));
        canvasData->EnableSceneBlur(sceneShown);
    }
    UpdateRoomView(sceneShown);
}

// False when there is no panel manager or the name matches no panel, in which case OnMainUpdate
// hides the room unless the main screen itself is on top.
bool UIKxMain::TopPanelShowsMetaScene() const {
    const ui::UIManager* panels = story::MainScreenServices::Current().panels;
    const ui::UIBase* top = panels != nullptr ? panels->GetPanel(GetLastOpenUIName()) : nullptr;
    return top != nullptr && top->ShowsMetaScene();
}

void UIKxMain::UpdateConnectSign(bool show) {
    if (show) {
        if (ui::UICanvasData* canvasData = ui::UICanvasData::Instance()) {
            canvasData->EnableSceneBlur(true);
        }
    }
    // The sign is refreshed and the login hook called whether the screen is shown or covered; only
    // the scene blur depends on the argument.
    RefreshConnectStatus();
    if (const auto& ensureLogin = story::MainScreenServices::Current().ensureLogin) {
        ensureLogin();
    }
}

void UIKxMain::RefreshConnectStatus() {
    if (ui::UIKxConnectSign* sign = connectSign.Get()) {
        sign->SetOnline(!story::MainScreenServices::IsOffline());
    }
}

void UIKxMain::UpdateRoomView(bool status) {
    if (const auto& setRoomVisible = story::MainScreenServices::Current().setRoomVisible) {
        setRoomVisible(status);
    }
}

// Brings back the counters, blur and room but leaves the canvas mode alone; SetupCamera is the
// call that reverses SetMatch3Mode.
void UIKxMain::DisplayMetaScene() {
    for (const auto& widget : {diamondWidget, moneyWidget, makeUpMoneyWidget}) {
        if (auto* hud = dynamic_cast<ui::UIHUDWidget*>(widget.Get())) {
            hud->Refresh();
        }
    }
    if (ui::UICanvasData* canvasData = ui::UICanvasData::Instance()) {
        canvasData->ToggleUIBlurBackground(false);
        canvasData->EnableSceneBlur(true);
    }
    UpdateRoomView(true);
}

// The canvas and the fly targets must get the same camera, as both describe positions on this
// screen. SetMatch3Mode is the counterpart: it draws the canvas as an overlay, clears the targets'
// camera and hides the backdrop. Changing one of the two calls for the matching change in the
// other.
void UIKxMain::SetupCamera() {
    ui::UICanvasData* canvasData = ui::UICanvasData::Instance();
    platform::ui::Camera* camera = canvasData != nullptr ? canvasData->UICamera.Get() : nullptr;
    if (platform::ui::Canvas* canvas = m_MainCanvas.Get()) {
        canvas->SetRenderMode(platform::ui::Canvas::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
    }
    ForEach<ui::FlyTarget>(flyTargets, [camera](ui::FlyTarget& target) { target.targetCamera = camera; });
    ShowSceneBackdrop(true);
}

void UIKxMain::ShowSceneBackdrop(bool show) {
    if (platform::GameObject* backdrop = sceneBackdrop.Get()) {
        backdrop->SetActive(show);
    }
}

void UIKxMain::SetMatch3Mode() {
    if (platform::ui::Canvas* canvas = m_MainCanvas.Get()) {
        canvas->SetRenderMode(platform::ui::Canvas::RenderMode::ScreenSpaceOverlay);
    }
    ForEach<ui::FlyTarget>(flyTargets, [](ui::FlyTarget& target) { target.targetCamera = nullptr; });
    ShowSceneBackdrop(false);
}

void UIKxMain::EnableHUDInteractive(bool interactive) {
    // moneyWidget is not named here, so it is switched only if hudWidgets lists it.
    for (const auto& widget : {diamondWidget, makeUpMoneyWidget}) {
        if (auto* hud = dynamic_cast<ui::UIHUDWidget*>(widget.Get())) {
            hud->EnableWidget(interactive, interactive);
        }
    }
    ForEach<ui::UIHUDWidget>(hudWidgets,
                             [interactive](ui::UIHUDWidget& hud) { hud.EnableWidget(interactive, interactive); });
}

void UIKxMain::EnablePlayButton(bool enable) {
    EnableIcon(EUIMainIcon::Play, enable);
    // The raycaster serves the whole screen, not just the Play button. Turning it off also makes
    // LateUpdate treat the screen as not taking touches, which restarts its count of ready frames.
    EnableRaycaster(enable);
}

void UIKxMain::EnableRaycaster(bool enable) {
    if (platform::ui::GraphicRaycaster* raycaster = Raycaster()) {
        raycaster->SetEnabled(enable);
    }
}

void UIKxMain::Update() {
    UIMainBase::Update();
    _requestUserCaculateResultTimer += static_cast<float>(GetTime().DeltaTime());
}

void UIKxMain::OnApplicationPause(bool pause) {
    // Only the return from a pause matters here: the resolution hook is called again then.
    if (pause) {
        return;
    }
    platform::log::Info("重新获得焦点");
    if (const auto& setResolution = story::MainScreenServices::Current().setResolution) {
        setResolution();
    }
}

// Opens a panel only when its class has a name entry and the catalogue holds its asset. Otherwise
// it logs a warning and returns false, and the parameter goes nowhere. A missing panel manager
// ends the same way, because the catalogue is reached through it.
bool UIKxMain::PushPanel(std::string_view className, std::any param) {
    const ui::PanelNames* names = ui::PanelNameTable::Find(className);
    ui::UIManager* panels = story::MainScreenServices::Current().panels;
    platform::assets::AssetCatalog* catalog = panels != nullptr ? panels->Catalog() : nullptr;
    const std::string address = names != nullptr ? std::string(ui::UIManager::kAssetFolder) + names->Name : "";
    // The null test on names has to come first, since the next test reads through it. A catalogue
    // that is not null also proves that panels is set, which the Push below relies on.
    if (names == nullptr || names->Name.empty() || catalog == nullptr || catalog->Find(address) == nullptr) {
        platform::log::Warning("[UIKxMain] {} is not in the game yet: its panel does not open", className);
        return false;
    }
    panels->Push(names->Name, std::move(param));
    return true;
}

void UIKxMain::LateUpdate() {
    UIMainBase::LateUpdate();
    // Reported once the screen takes touches (alone on top, its hit-testing on) and a frame has drawn it so: the
    // scripts that click by the log line never tap a screen that is still coming up.
    platform::ui::GraphicRaycaster* raycaster = Raycaster();
    const bool takesTouches =
        GetUIState() == EUIState::Opened && IsOnlyMain() && (raycaster == nullptr || raycaster->IsEnabled());
    // A single frame that fails the test starts the count at 0 again. The first passing frame
    // makes it 1 and is then drawn; the second makes it 2 and triggers the report.
    m_ReadyFrames = takesTouches ? m_ReadyFrames + 1 : 0;
    if (!m_Reported && m_ReadyFrames >= 2) {
        ReportShown();
    }
    // ReportShown has just set the flag on the reporting frame, so the first counters and entries
    // are logged in that same frame, after the main line.
    if (m_Reported && takesTouches) {
        ReportStarCounter();
        ReportEntries();
    }
}

// m_ReportedEntries maps an entry's name to its last logged place, with an empty text for one
// logged as hidden. An entry shown at a place is logged once, again when it moves, and once when
// it hides; shown again, it differs from the empty text and is logged anew. An entry that was
// never shown causes no line. Names have to differ, also between the two columns, since both share
// the map.
void UIKxMain::ReportEntries() {
    const auto& position = story::MainScreenServices::Current().windowPosition;
    if (!position) {
        return;
    }
    const auto report = [&](platform::GameObject* column) {
        if (column == nullptr) {
            return;
        }
        // An entry shown or hidden this frame moves the others, and the column lays out only before drawing: lay
        // it out now, so no entry is reported where it never stands.
        for (size_t i = 0; i < column->GetChildCount(); ++i) {
            const platform::GameObject* entry = column->GetChild(i);
            const auto it = m_ReportedEntries.find(entry->GetName());
            const bool reportedShown = it != m_ReportedEntries.end() && !it->second.empty();
            if (!platform::ui::LayoutUtility::IsIgnored(*entry) && entry->IsActiveInHierarchy() != reportedShown) {
                platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(
                    column->GetComponent<platform::ui::RectTransform>());
                // One rebuild lays out the whole column, so the search ends at the first entry
                // whose visibility differs from the last report.
                break;
            }
        }
        for (size_t i = 0; i < column->GetChildCount(); ++i) {
            platform::GameObject* entry = column->GetChild(i);
            if (platform::ui::LayoutUtility::IsIgnored(*entry)) {
                continue;
            }
            if (!entry->IsActiveInHierarchy()) {
                // A place once reported and gone (folded into its group or its feature ended) is said so.
                if (auto it = m_ReportedEntries.find(entry->GetName());
                    it != m_ReportedEntries.end() && !it->second.empty()) {
                    it->second.clear();
                    platform::log::Info("[UI] main screen entry {} hidden", entry->GetName());
                }
                continue;
            }
            std::string at = position(*entry);
            auto [it, added] = m_ReportedEntries.try_emplace(entry->GetName(), at);
            // try_emplace leaves an existing place untouched, so the old text is still there to
            // compare with the new one.
            if (added || it->second != at) {
                it->second = std::move(at);
                platform::log::Info("[UI] main screen entry {} {}", entry->GetName(), it->second);
            }
        }
    };
    report(LeftAnchor.Get() != nullptr ? LeftAnchor.Get()->GetGameObject() : nullptr);
    report(rightExpandController.Get() != nullptr ? rightExpandController.Get()->GetGameObject() : nullptr);
}

// Called each frame while the screen takes touches, but logs a counter only when its displayed
// text differs from the last one logged. It compares the widget's text, not the player's balance,
// so a counting animation can log its steps.
void UIKxMain::ReportStarCounter() {
    const auto* stars = dynamic_cast<const ui::UIHUDWidget*>(moneyWidget.Get());
    const platform::ui::Text* text = stars != nullptr ? stars->Text.Get() : nullptr;
    if (text != nullptr && text->GetText() != m_ReportedStars) {
        m_ReportedStars = text->GetText();
        platform::log::Info("[UI] main screen star counter: {}", m_ReportedStars);
    }
    const auto* gems = dynamic_cast<const ui::UIHUDWidget*>(diamondWidget.Get());
    const platform::ui::Text* gemText = gems != nullptr ? gems->Text.Get() : nullptr;
    if (gemText != nullptr && gemText->GetText() != m_ReportedDiamonds) {
        m_ReportedDiamonds = gemText->GetText();
        platform::log::Info("[UI] main screen diamond counter: {}", m_ReportedDiamonds);
    }
}

void UIKxMain::ReportShown() {
    const auto& position = story::MainScreenServices::Current().windowPosition;
    platform::ui::Button* play = PlayButton.Get();
    platform::ui::Button* settings = SettingButton.Get();
    // Set before the checks below, so that a missing hook or button drops this one line without a
    // new attempt each frame, and the later reports still start.
    m_Reported = true;
    if (!position || play == nullptr || settings == nullptr) {
        return;
    }
    const player::PlayerData* player = ui::UIServices::Player();
    platform::ui::Button* diamonds = GoldButton.Get();
    // Without player data the level is logged as 0, and without a diamond button its place reads
    // "off screen".
    platform::log::Info("[UI] main screen shown: level {}, restart {}, play {}, diamonds {}",
                        player != nullptr ? player->Level() : 0, position(*settings->GetGameObject()),
                        position(*play->GetGameObject()),
                        diamonds != nullptr ? position(*diamonds->GetGameObject()) : std::string("off screen"));
}

void UIKxMain::OnDestroy() {
    UnRegisterActivitysActions();
    // An empty key means there is no avatar subscription to end.
    if (!m_AvatarKey.empty()) {
        ui::UIServices::AvatarCache().Unsubscribe(m_AvatarKey, true, m_AvatarSubscription);
    }
    // Another screen may have put itself here in its own Awake, so the reference is cleared only
    // if it still names this one.
    if (_instance.Get() == this) {
        _instance.Reset();
    }
    UIMainBase::OnDestroy();
}

} // namespace orvel::meta::main_screen
