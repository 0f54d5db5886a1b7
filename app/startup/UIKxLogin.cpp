/*
 * Drives the login screen's widgets: buttons, version label, loading bar, tips, error and update
 * prompts, and the hand-over to the main screen. What it needs from outside comes from one
 * installed LoginServices object, looked up anew on each use, and empty seams are tested before
 * they are called. Loading code sets a target progress, Update moves the slider towards it, and
 * the slider's listener writes the percentage. On closing, the screen starts the first story task
 * or the scene music, then opens the main screen.
 */
#include "app/startup/UIKxLogin.h"

#include "meta/registry/OrvelGame.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/CompositeFormat.h"
#include "platform/ui/input/WindowPosition.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "shell/common/IListExtensions.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/prompts/PromptPanelBase.h"

#include "PBGameSetting.pb.h"

#include <algorithm>
#include <random>

namespace orvel::app {

using meta::registry::OrvelGame;

namespace log = platform::log;
namespace cfg = ::Orvel::Match3::Config;
using platform::ui::Button;
using platform::ui::Slider;
using platform::ui::Text;

namespace {

// A type of its own gives the login services their own context slot.
struct UIKxLoginServicesSeam {
    LoginServices services;
};

LoginServices& InstalledServices() {
    return platform::ContextSlot<UIKxLoginServicesSeam>().services;
}

// The screen's own tip order when no generator is installed.
class ScreenRandom final : public schema::config::ITableRandom {
public:
    // The standard distribution includes both ends, hence the minus one: Range(0, 5) yields 0 to
    // 4. maxExclusive must be greater than minInclusive, since an empty range is undefined for the
    // distribution.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
        return std::uniform_int_distribution<int32_t>(minInclusive, maxExclusive - 1)(m_random);
    }
    double RangeReal(double min, double max) override {
        return std::uniform_real_distribution<double>(min, max)(m_random);
    }

private:
    std::mt19937 m_random{std::random_device{}()};
};

// Gives the still valid handles back to the panel manager's catalog.
void ReleaseAll(std::vector<platform::assets::AssetHandle>& handles) {
    // Without a game, panel manager or catalog nothing is released, but the list is emptied all
    // the same.
    OrvelGame* game = UIKxLogin::Services().game;
    ui::UIManager* ui = game != nullptr ? game->GetUIManager() : nullptr;
    for (const auto& handle : handles) {
        if (ui != nullptr && ui->Catalog() != nullptr && handle.IsValid()) {
            ui->Catalog()->Release(handle);
        }
    }
    handles.clear();
}

void SetShown(platform::Object* target, bool shown) {
    // A game object is switched directly, a component through the object that owns it. A null
    // target fails both casts, so callers can pass unresolved references unchecked.
    if (auto* object = dynamic_cast<platform::GameObject*>(target)) {
        object->SetActive(shown);
    } else if (auto* component = dynamic_cast<platform::Component*>(target)) {
        component->GetGameObject()->SetActive(shown);
    }
}

} // namespace

void UIKxLogin::Install(LoginServices services) {
    // The whole set is replaced, so a seam left out of the new set is empty afterwards even if the
    // earlier set had filled it.
    InstalledServices() = std::move(services);
}

LoginServices& UIKxLogin::Services() {
    return InstalledServices();
}

void UIKxLogin::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxLogin>("UIKxLogin", "UIBase");
}

std::string UIKxLogin::Localize(std::string_view key) const {
    const LoginServices& s = Services();
    // Without a localizer the key itself is shown, so the label is never blank for want of one.
    return s.localize ? s.localize(key) : std::string(key);
}

double UIKxLogin::SinceTimestamp() const {
    const LoginServices& s = Services();
    return (s.realtime ? s.realtime() : 0.0) - _timestamp;
}

void UIKxLogin::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_VersionLabel = GetUIRef<Text>("VersionLabel");
    m_StartButton = GetUIRef<Button>("StartButton");
    m_GoogleLoginButton = GetUIRef<Button>("GoogleLoginButton");
    m_FacebookLoginButton = GetUIRef<Button>("FacebookLoginButton");
    m_signin = GetUIRef<Text>("signin");
    m_PercentSlider = GetUIRef<Slider>("PercentSlider");
    m_progressText = GetUIRef<Text>("progressText");
    m_GameTipText = GetUIRef<Text>("GameTipText");
    m_errPanel = GetUIRef<ui::PromptPanelBase>("errPanel");
    m_gameLogo = GetUIRef<platform::GameObject>("gameLogo");
    m_updatePanel = GetUIRef<platform::GameObject>("updatePanel");
    m_localizCtrl = GetUIRef<platform::GameObject>("localizCtrl");
    BindButton("StartButton", [this] { OnStartButtonClick(); });
    BindButton("GoogleLoginButton", [this] { OnGoogleLoginButtonClick(); });
    BindButton("FacebookLoginButton", [this] { OnFacebookLoginButtonClick(); });
    BindButton("sureBtn", [this] { OnsureBtnClick(); });
    BindButton("localizBtn", [this] { OnlocalizBtnClick(); });
    // The percentage hangs on the slider's own change event, so it follows both the gradual fill
    // and the reset to zero.
    if (Slider* slider = m_PercentSlider.Get()) {
        slider->OnValueChanged().AddListener([this](float) { OnValueUpdate(); });
    }
}

void UIKxLogin::Awake() {
    UIBase::Awake();
    SetShown(m_GameTipText.Get(), false);
    ShowLoadingBar(false);
    SetShown(m_updatePanel.Get(), false);
    ShowVersions();
    if (Text* label = m_signin.Get()) {
        label->SetText(Localize("ui_signin_google"));
    }
}

void UIKxLogin::OnDestroy() {
    m_lifetime.Reset();
    UIBase::OnDestroy();
}

// Without withLogo the logo keeps its present state: after HideButtons, Show brings the buttons
// back but not the logo, while ShowButtons restores both.
void UIKxLogin::SetButtonsShown(bool shown, bool withLogo) {
    SetShown(m_StartButton.Get(), shown);
    SetShown(m_GoogleLoginButton.Get(), shown);
    SetShown(m_FacebookLoginButton.Get(), shown);
    if (withLogo) {
        SetShown(m_gameLogo.Get(), shown);
    }
}

void UIKxLogin::ShowVersions() {
    if (Text* label = m_VersionLabel.Get()) {
        const LoginServices& s = Services();
        label->SetText(platform::l10n::Format(Localize("UI_AppVersion"), s.appVersion ? s.appVersion() : std::string(),
                                              s.resVersion ? s.resVersion() : std::string()));
    }
}

void UIKxLogin::Show() {
    SetButtonsShown(true, false);
    ShowVersions();
}

void UIKxLogin::HideButtons() {
    SetButtonsShown(false, true);
}

void UIKxLogin::HideStartButtons() {
    SetButtonsShown(false, false);
}

void UIKxLogin::ShowButtons() {
    SetButtonsShown(true, true);
}

// This changes interactivity only; a hidden button stays hidden.
void UIKxLogin::EnableButtons() {
    for (Button* button : {m_StartButton.Get(), m_GoogleLoginButton.Get(), m_FacebookLoginButton.Get()}) {
        if (button != nullptr) {
            button->SetInteractable(true);
        }
    }
}

void UIKxLogin::ReStart() {
    ShowButtons();
    // A target of zero empties the bar at once and also keeps Update from moving it until a new
    // target is set.
    SetLoadingProgress(0.0f);
    ShowLoadingBar(false);
}

void UIKxLogin::OnShowErrTips(const std::string& text) {
    ui::PromptPanelBase* prompt = m_errPanel.Get();
    if (prompt == nullptr) {
        log::Warning("[UIKxLogin] no error prompt for: {}", text);
        return;
    }
    prompt->GetGameObject()->SetActive(true);
    // The prompt keeps the callback beyond this call, so it holds an object reference instead of a
    // raw pointer; if the screen is gone by then, the answer does nothing.
    const platform::ObjectRef<UIKxLogin> self = this;
    prompt->UpdateText(text, [self] {
        if (UIKxLogin* login = self.Get()) {
            login->ReStart();
            if (ui::PromptPanelBase* shown = login->m_errPanel.Get()) {
                shown->GetGameObject()->SetActive(false);
            }
        }
    });
}

void UIKxLogin::OnForceUpdateTip() {
    SetShown(m_updatePanel.Get(), true);
    // HideButtons takes the logo away as well, and leaves no way to start a login while the update
    // panel is up.
    HideButtons();
}

void UIKxLogin::OnsureBtnClick() {
    const LoginServices& s = Services();
    // With a store link the panel stays open after the click, so the player who returns from the
    // store still faces it.
    if (s.openStoreLink) {
        s.openStoreLink();
    } else {
        SetShown(m_updatePanel.Get(), false);
    }
}

void UIKxLogin::OnlocalizBtnClick() {
    // The language choice panel belongs to the profile screens; without it the button does nothing.
    platform::GameObject* ctrl = m_localizCtrl.Get();
    if (ctrl == nullptr || ctrl->GetComponentInChildren<ui::UIBase>(true) == nullptr) {
        log::Info("[UIKxLogin] no language panel");
        return;
    }
    ctrl->SetActive(true);
}

void UIKxLogin::HideLocalizaPanel() {
    SetShown(m_localizCtrl.Get(), false);
}

void UIKxLogin::ShowLoadingBar(bool shown) {
    SetShown(m_PercentSlider.Get(), shown);
}

bool UIKxLogin::IsLoadingBarShown() const {
    const Slider* slider = m_PercentSlider.Get();
    // This reads the bar's own flag, so the result can be true while a parent object is hidden.
    return slider != nullptr && slider->GetGameObject()->IsActiveSelf();
}

// A value other than zero is only a target, which the bar approaches frame by frame in Update;
// zero is the one value that also moves the slider immediately.
void UIKxLogin::SetLoadingProgress(float value) {
    _loadingProgress = value;
    if (value == 0.0f) {
        if (Slider* slider = m_PercentSlider.Get()) {
            slider->SetValue(0.0f);
        }
    }
}

void UIKxLogin::Update() {
    Slider* slider = m_PercentSlider.Get();
    // This check also keeps the clamp below valid, since its upper bound must not be under its
    // lower bound of zero.
    if (_loadingProgress <= 0.0f || slider == nullptr) {
        return;
    }
    const platform::Engine* engine = platform::Engine::Current();
    const auto frame = static_cast<float>(engine != nullptr ? engine->GetTime().DeltaTime() : 0.0);
    // The step is speed times frame time, so the fill rate does not depend on the frame rate;
    // without an engine the step is zero. The target is a hard ceiling: a bar at 0.8 given a
    // target of 0.5 drops to 0.5 on the next update.
    slider->SetValue(std::clamp(slider->GetValue() + kBarSpeed * frame, 0.0f, _loadingProgress));
}

void UIKxLogin::LateUpdate() {
    const Button* start = m_StartButton.Get();
    // Activity in the hierarchy counts here, so no positions are reported while a parent still
    // hides the start button.
    if (start == nullptr || !start->GetGameObject()->IsActiveInHierarchy()) {
        return;
    }
    if (!m_startReported) {
        m_startReported = true;
        const auto at = [](const platform::ObjectRef<Button>& button) {
            const Button* found = button.Get();
            return found != nullptr ? platform::ui::WindowPosition(*found->GetGameObject()) : std::string("off screen");
        };
        log::Info("[UI] login screen shown, start {}, google {}, facebook {}",
                  platform::ui::WindowPosition(*start->GetGameObject()), at(m_GoogleLoginButton),
                  at(m_FacebookLoginButton));
    }
}

void UIKxLogin::OnValueUpdate() {
    if (Text* text = m_progressText.Get(); text != nullptr && m_PercentSlider.Get() != nullptr) {
        // P0 is the percent format without decimals: a slider value of 0.42 is shown as 42
        // percent.
        text->SetText(platform::l10n::Format("{0:P0}", static_cast<double>(m_PercentSlider.Get()->GetValue())));
    }
}

void UIKxLogin::StartTips() {
    // Two routines running together would overwrite each other's tip in the same label, so the old
    // one is stopped first.
    if (m_tipRoutine.IsRunning()) {
        StopRoutine(m_tipRoutine);
    }
    m_tipRoutine = StartRoutine(PlayGameTip());
}

platform::Routine UIKxLogin::PlayGameTip() {
    SetShown(m_GameTipText.Get(), true);
    OrvelGame* game = Services().game;
    const cfg::GameTips* table = game != nullptr ? game->GetConfigManager().Get<cfg::GameTips>() : nullptr;
    if (table == nullptr) {
        co_return;
    }
    // The tips are copied because the shuffle works in place and the shared config table must keep
    // its order.
    std::vector<cfg::GameTip> tips(table->tips().begin(), table->tips().end());
    // A local of a coroutine lives in its frame, so this generator remains valid for the reference
    // below as long as the routine exists.
    ScreenRandom own;
    schema::config::ITableRandom& random = Services().random != nullptr ? *Services().random : own;
    shell::IListExtensions::Shuffle(tips, random);
    for (const cfg::GameTip& tip : tips) {
        // The label is fetched again for each tip, since it may have been destroyed during the
        // wait. Every tip is shown once; after the last the routine ends and that text stays.
        if (Text* text = m_GameTipText.Get()) {
            text->SetText(Localize(tip.tip()));
        }
        co_await platform::Seconds{kTipSeconds};
    }
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

std::vector<UIKxLogin::ServerData> UIKxLogin::ParseServerInfo(std::string_view content, std::string_view currentHost) {
    std::vector<ServerData> servers;
    // Empty content gives one entry for the current host. Content that is not empty but holds no
    // valid line gives an empty list, so callers must expect that.
    if (content.empty()) {
        servers.push_back({.name = "測試服", .url = std::string(currentHost), .info = {}});
        return servers;
    }
    size_t start = 0;
    while (start <= content.size()) {
        size_t end = content.find_first_of("\r\n", start);
        // Without this, the end plus one would wrap to zero and the loop would begin again at the
        // first line.
        if (end == std::string_view::npos) {
            end = content.size();
        }
        const std::string_view line = content.substr(start, end - start);
        // For "a,b,c" the end is 5 and the next start 6, past the size, so the loop stops. A
        // "\r\n" pair is cut twice, and the empty piece between is dropped below.
        start = end + 1;
        if (line.empty()) {
            continue;
        }
        // Name, url and info; a line with fewer than three fields is skipped.
        const size_t first = line.find(',');
        // Only the first two commas separate fields, so "A,host,x,y" gives the info "x,y". When
        // the first comma is missing, the search is skipped, because npos plus one would start it
        // over at zero.
        const size_t second = first == std::string_view::npos ? first : line.find(',', first + 1);
        if (second == std::string_view::npos) {
            log::Warning("[UIKxLogin] not a server line \"name,url,info\": '{}'", line);
            continue;
        }
        servers.push_back({.name = std::string(line.substr(0, first)),
                           .url = std::string(line.substr(first + 1, second - first - 1)),
                           .info = std::string(line.substr(second + 1))});
    }
    return servers;
}

bool UIKxLogin::NeedPlayStartPlot() const {
    const LoginServices& s = Services();
    // An empty seam counts as no, so the closing screen then goes the way of the scene music.
    return s.needPlayStartPlot && s.needPlayStartPlot();
}

void UIKxLogin::OnClose() {
    // The screen closes without an animation of its own: the hand-over runs before the close ends.
    OnCloseAnimationEvent();
    UIBase::OnClose();
}

void UIKxLogin::OnCloseAnimationEvent() {
    const LoginServices& s = Services();
    // The story task and the scene music exclude each other: when the task is due, the music is
    // not posted here, even if the task seam is empty. Opening the main screen and showing the
    // room follow in both cases.
    if (NeedPlayStartPlot()) {
        if (s.executeStartTask) {
            // The screen is gone by the time the task ends: the handles move to the callback.
            s.executeStartTask([handles = _preloadList]() mutable { ReleaseAll(handles); });
        }
    } else if (s.postSound) {
        s.postSound("BGM_Scene");
    }
    OrvelGame* game = s.game;
    if (ui::UIManager* ui = game != nullptr ? game->GetUIManager() : nullptr) {
        ui->Open(kMainScreen);
    }
    if (s.setRoomVisible) {
        s.setRoomVisible(true);
    }
    // Orders paid but not granted before (a stop or a lost answer) are checked by the main screen's set-up.
}

void UIKxLogin::OnPvComplete() {
    ReleaseAll(_preloadList);
}

} // namespace orvel::app
