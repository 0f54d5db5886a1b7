/*
 * Ties the life of the panel to the events of its video player. Awake adds the listeners: a
 * prepared clip brings up the skip button and the start cue, while the clip's end or an error
 * closes the panel. OnClose is the common end, where playback pauses and the closing cues are
 * posted. InitUIRefs must have run before Awake uses the player.
 */
#include "meta/story/gameplot/UIKxVideo.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/media/VideoPlayer.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/canvas/UICanvasData.h"

namespace orvel::meta::story::gameplot {

void UIKxVideo::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIKxVideo>("UIKxVideo", "UIKxGamePlot");
}

void UIKxVideo::InitUIRefs() {
    m_VideoPlayer = GetUIRef<platform::ui::VideoPlayer>("VideoPlayer");
    m_SkipButton = GetUIRef<platform::GameObject>("SkipButton");
    // The prefab may list the button as an object or as a component; the second case is resolved
    // to the component's object.
    if (m_SkipButton.Get() == nullptr) {
        if (auto* button = GetUIRef<platform::Component>("SkipButton")) {
            m_SkipButton = button->GetGameObject();
        }
    }
    BindButton("SkipButton", [this] { OnSkipButtonClick(); });
}

void UIKxVideo::Awake() {
    UIKxGamePlot::Awake();
    ShowSkip(false);
    platform::ui::VideoPlayer* player = m_VideoPlayer.Get();
    if (player == nullptr) {
        platform::log::Error("[Plot] {}: no VideoPlayer", GetGameObject()->GetName());
        return;
    }
    // The listeners check IsShowing because the player can report at any time. Without the check,
    // a clip prepared late would start the music on a panel that is already closing.
    player->LoopPointReached().AddListener([this] {
        if (IsShowing()) {
            Close();
        }
    });
    player->Prepared().AddListener([this] {
        if (IsShowing()) {
            ShowSkip(true);
            shell::SoundSystem::Post(kStartSound);
        }
    });
    player->ErrorReceived().AddListener([this](const std::string& message) {
        platform::log::Error("[Plot] the video of {} cannot be played: {}", UIName(), message);
        if (IsShowing()) {
            Close();
        }
    });
}

// Opening counts too, since the clip may be prepared before the opening is finished.
bool UIKxVideo::IsShowing() const {
    return GetUIState() == EUIState::Opening || GetUIState() == EUIState::Opened;
}

void UIKxVideo::ShowSkip(bool shown) {
    if (platform::GameObject* skip = m_SkipButton.Get()) {
        skip->SetActive(shown);
    }
}

void UIKxVideo::OnOpen() {
    UIKxGamePlot::OnOpen();
    if (ui::UICanvasData* canvas = ui::UICanvasData::Instance()) {
        canvas->ToggleUIBlurBackground(false);
    }
}

void UIKxVideo::OnSkipButtonClick() {
    if (platform::ui::VideoPlayer* player = m_VideoPlayer.Get()) {
        player->Pause();
    }
    Close();
    ShowSkip(false);
}

void UIKxVideo::OnClose() {
    UIKxGamePlot::OnClose();
    if (platform::ui::VideoPlayer* player = m_VideoPlayer.Get()) {
        // Needed for closes that do not come from the skip button, which pauses the player itself.
        player->Pause();
    }
    shell::SoundSystem::Post(kEndSound);
    shell::SoundSystem::Post(kSceneSound);
    ShowSkip(false);
}

} // namespace orvel::meta::story::gameplot
