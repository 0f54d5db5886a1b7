/*
 * Runs one room visitor: its fades, its tap area and its speech bubbles. Dialogues loads the
 * lines, Appear makes the character tappable once the fade ends, and each tap goes through Act,
 * which swaps the old bubble for the next line. The bubble, sprite and collider are held as
 * ObjectRefs and checked at each use, since they can be gone before a timer or tween ends.
 * Destroying the component hands its instance handle back to the catalog.
 */
#include "meta/rooms/CharacterRoomAction.h"

#include "meta/rooms/RoomServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/l10n/LocalizedString.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/WorldRenderer.h"
#include "platform/ui/widgets/Text.h"
#include "shell/common/IListExtensions.h"

namespace orvel::meta::rooms {
namespace {

void PlayState(platform::GameObject& bubble, const char* state) {
    if (auto* animator = bubble.GetComponent<platform::ui::Animator>()) {
        animator->Play(state);
    }
}

} // namespace

void CharacterRoomAction::RegisterType() {
    platform::ui::ComponentRegistry::Register<CharacterRoomAction>("CharacterRoomAction")
        .Field("dialogPrefab", &CharacterRoomAction::dialogPrefab);
}

void CharacterRoomAction::Awake() {
    // A template already set through the registered field wins; the child is only the fallback.
    if (dialogPrefab.Get() == nullptr) {
        dialogPrefab = GetGameObject()->Find("Canvas/MainCity_Dialoge");
    }
    _canvasRoot = GetGameObject()->Find("Canvas");
    Init();
}

void CharacterRoomAction::OnDestroy() {
    if (RoomServices::IsLive(Handler)) {
        if (platform::assets::AssetCatalog* catalog = RoomServices::Current().catalog) {
            catalog->Release(Handler);
        }
    }
}

// Fills only empty references, so Awake, Appear and Disappear can all call it, in whatever order
// they come.
void CharacterRoomAction::Init() {
    if (_spriteRenderer.Get() == nullptr) {
        _spriteRenderer = GetGameObject()->GetComponent<platform::ui::SpriteRenderer>();
    }
    if (_boxCollider.Get() == nullptr) {
        _boxCollider = GetGameObject()->GetComponent<platform::ui::BoxCollider2D>();
    }
}

void CharacterRoomAction::Dialogues(std::vector<std::string> lines) {
    _dialogues = std::move(lines);
    shell::IListExtensions::Shuffle(_dialogues, RoomServices::Random());
    // Act indexes the list without a range check, so a new list, perhaps shorter, must start from
    // 0.
    _index = 0;
}

void CharacterRoomAction::Appear() {
    Init();
    platform::ui::SpriteRenderer* sprite = _spriteRenderer.Get();
    if (platform::ui::BoxCollider2D* collider = _boxCollider.Get()) {
        collider->SetEnabled(false);
    }
    if (sprite == nullptr) {
        return;
    }
    sprite->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    // The callback runs a second later and keeps an ObjectRef, not a raw pointer, because the
    // collider may be destroyed during the fade.
    platform::ObjectRef<platform::ui::BoxCollider2D> collider = _boxCollider;
    platform::ui::Tweens::DOFade(sprite, 1.0f, kFadeSeconds).OnComplete([collider] {
        if (platform::ui::BoxCollider2D* c = collider.Get()) {
            c->SetEnabled(true);
        }
    });
}

void CharacterRoomAction::Disappear() {
    Init();
    if (platform::ui::BoxCollider2D* collider = _boxCollider.Get()) {
        collider->SetEnabled(false);
    }
    if (platform::ui::SpriteRenderer* sprite = _spriteRenderer.Get()) {
        // The fade out starts from full opacity, even when a fade in was only partly done.
        sprite->SetColor(platform::ui::Color::White());
        platform::ui::Tweens::DOFade(sprite, 0.0f, kFadeSeconds);
    }
    if (platform::GameObject* bubble = _dialogText.Get()) {
        platform::Destroy(bubble);
    }
    _dialogText = {};
}

void CharacterRoomAction::OnPointerClick(platform::ui::PointerEventData& /*data*/) {
    Act();
}

void CharacterRoomAction::Act() {
    // A bubble that has already timed out reads as null here, so only one still on show plays the
    // closing state. It stays for half a second so that the animation can be seen.
    if (platform::GameObject* shown = _dialogText.Get()) {
        PlayState(*shown, kBubbleClose);
        platform::Destroy(shown, kBubbleCloseSeconds);
        _dialogText = {};
    }
    // Checked after the old bubble is closed, so a character without lines still closes one.
    if (_dialogues.empty()) {
        return;
    }
    const platform::GameObject* original = dialogPrefab.Get();
    platform::GameObject* parent = _canvasRoot.Get();
    if (original == nullptr || parent == nullptr) {
        platform::log::Warning("[Room] '{}' has no speech bubble to show", GetGameObject()->GetName());
        return;
    }
    platform::GameObject* bubble = platform::ui::Instantiate(*original, parent);
    if (bubble == nullptr) {
        return;
    }
    // The line is set before the bubble is activated, so the template's own text does not show
    // first.
    if (auto* text = bubble->GetComponentInChildren<platform::ui::Text>(true)) {
        text->SetLocalizedString(platform::l10n::LocalizedString(kLineTable, _dialogues[static_cast<size_t>(_index)]));
    }
    bubble->SetActive(true);
    PlayState(*bubble, kBubbleOpen);
    platform::log::Info("[Room] {} says {}", GetGameObject()->GetName(), _dialogues[static_cast<size_t>(_index)]);
    platform::Destroy(bubble, kBubbleSeconds);
    _dialogText = bubble;
    // With three lines the index goes 0, 1, 2; the third tap raises it to 3, which resets it to 0
    // and reshuffles for the next cycle.
    if (++_index >= static_cast<int>(_dialogues.size())) {
        _index = 0;
        shell::IListExtensions::Shuffle(_dialogues, RoomServices::Random());
    }
}

} // namespace orvel::meta::rooms
