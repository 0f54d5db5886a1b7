/*
 * Shows one reaction bubble and answers how long it should live and stay on top. Show activates
 * the object, picks the animation and portrait side from the style in _data, and sets two
 * deadlines that IsAlive and IsStickTop later compare with the same clock. ChangePlayer swaps new
 * content into a bubble that is already up, while Fade and Close take it away. The deadlines hide
 * nothing by themselves; the caller has to ask and act.
 */
#include "meta/story/react/UIReactDialog.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/scene/Transform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/loaders/SpriteLoader.h"

namespace orvel::meta::story {

namespace cfg = ::Orvel::Match3::Config;

void UIReactDialog::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIReactDialog>("UIReactDialog")
        .Field("portrait", &UIReactDialog::portrait)
        .Field("portraitRight", &UIReactDialog::portraitRight)
        .Field("text", &UIReactDialog::text)
        .Field("mStringTable", &UIReactDialog::mStringTable)
        .Field("animPlayer", &UIReactDialog::animPlayer)
        .Field("changeObject", &UIReactDialog::changeObject);
}

void UIReactDialog::Show() {
    GetGameObject()->SetActive(true);
    platform::ui::Animator* animator = animPlayer.Get();
    switch (_data.Style) {
    case cfg::EKxPlotType_pop_dialog_2:
        if (animator != nullptr) {
            animator->Play("ui_StrongGuide_R", 0, 0.0f);
        }
        SetTexture(portraitRight.Get());
        break;
    case cfg::EKxPlotType_pop_dialog:
        if (animator != nullptr) {
            animator->Play("ui_StrongGuide_L", 0, 0.0f);
        }
        SetTexture(portrait.Get());
        break;
    case cfg::EKxPlotType_pop_text:
        if (animator != nullptr) {
            animator->Play("ui_StrongGuide_open", 0, 0.0f);
        }
        break;
    default:
        break;
    }
    // Durations become points on the realtime clock: shown at 100 with a stick time of 2 and a
    // show time of 7, the bubble is on top until 102 and alive until 107. At the exact deadline
    // the answer is already false.
    const double now = GetTime().RealtimeSinceStartup();
    _timer = now + _data.ShowDuration;
    _stickTopTimer = now + _data.StickDuration;
    ShowText();
    shell::SoundSystem::Post(kShowSound, platform::ObjectRef<platform::GameObject>(GetGameObject()));
}

void UIReactDialog::ShowText() {
    if (platform::ui::Text* label = text.Get()) {
        label->SetLocalizedString(platform::l10n::LocalizedString(mStringTable, _data.Text));
    }
}

void UIReactDialog::SetTexture(ui::SpriteLoader* aim) {
    if (aim == nullptr) {
        return;
    }
    // A bubble without an icon hides the portrait object and unloads its picture; a key equal to
    // the one the loader holds skips the load.
    aim->GetGameObject()->SetActive(!_data.Icon.empty());
    const std::string address = _data.Icon.empty() ? std::string() : std::string(kPortraitFolder) + _data.Icon;
    if (aim->Key() == address) {
        return;
    }
    if (address.empty()) {
        aim->Unload();
    } else {
        aim->Load(address);
    }
}

void UIReactDialog::ChangePlayer(DialogData data) {
    ui::SpriteLoader* right = portraitRight.Get();
    platform::GameObject* change = changeObject.Get();
    if (right == nullptr || change == nullptr) {
        Show();
        return;
    }
    // The two pictures and their colors trade places only if changeObject is already active;
    // otherwise the left one stays as it is. A missing left loader or image skips the exchange,
    // yet the text and the right portrait still change.
    if (change->IsActiveSelf()) {
        ui::SpriteLoader* left = portrait.Get();
        platform::ui::Image* leftImage = left != nullptr ? left->Img() : nullptr;
        platform::ui::Image* rightImage = right->Img();
        if (leftImage != nullptr && rightImage != nullptr) {
            auto sprite = leftImage->GetSprite();
            leftImage->SetSprite(rightImage->GetSprite());
            rightImage->SetSprite(std::move(sprite));
            const platform::ui::Color color = leftImage->GetColor();
            leftImage->SetColor(rightImage->GetColor());
            rightImage->SetColor(color);
        }
    }
    _data = std::move(data);
    SetTexture(right);
    ShowText();
    if (platform::ui::Animator* animator = animPlayer.Get()) {
        animator->SetTrigger("ChangePlayer");
    }
}

void UIReactDialog::Fade() {
    // A pop text disappears at once; the other looks slide down and stay active until something
    // else hides them.
    if (_data.Style == cfg::EKxPlotType_pop_text) {
        GetGameObject()->SetActive(false);
        return;
    }
    auto* transform = GetGameObject()->GetComponent<platform::ui::Transform>();
    if (transform == nullptr) {
        return;
    }
    // A second call may come while the first move is still running, so it starts from the stored
    // target and not from the current position. Two calls from height y therefore end at y - 2 *
    // kFadeDistance, however far the first move had got.
    const float from = m_HasFadeTarget ? m_FadeTargetY : transform->GetPosition().y;
    m_FadeTargetY = from - kFadeDistance;
    m_HasFadeTarget = true;
    platform::ui::Tweens::DOMoveY(transform, m_FadeTargetY, kFadeSeconds).SetEase(platform::ui::Ease::InSine);
}

void UIReactDialog::Close() {
    GetGameObject()->SetActive(false);
    // Hidden along with the bubble, so that the next ChangePlayer does not take changeObject as
    // already active and exchange the pictures.
    if (platform::GameObject* change = changeObject.Get()) {
        change->SetActive(false);
    }
}

bool UIReactDialog::IsAlive() const {
    return GetTime().RealtimeSinceStartup() < _timer;
}

bool UIReactDialog::IsStickTop() const {
    return GetTime().RealtimeSinceStartup() < _stickTopTimer;
}

} // namespace orvel::meta::story
