#pragma once
// A story character standing in a room: it fades in and out, and a tap on it shows a speech bubble with
// its next line from the "Meta" table. Every line is shown once, in a new random order each cycle, before
// any repeats. It cannot be tapped while it fades in (its collider is off until the fade has ended).
//
//   character->Dialogues({"Meta_visitor_1", "Meta_visitor_2"});   // shuffled, from the first
//   character->Appear();                                          // one-second fade in
//
// The object needs a SpriteRenderer and a BoxCollider2D (the tap area, hit by the camera's
// Physics2DRaycaster), a "Canvas" child for bubbles and a bubble template (`dialogPrefab`, else the child
// "Canvas/MainCity_Dialoge"). Destroying the object gives its instance back to the catalog.

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/input/EventHandlers.h"

#include <string>
#include <vector>

namespace orvel::platform::ui {
class BoxCollider2D;
class SpriteRenderer;
} // namespace orvel::platform::ui

namespace orvel::meta::rooms {

class CharacterRoomAction : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    static constexpr const char* kLineTable = "Meta";
    static constexpr const char* kBubbleOpen = "MainCity_Dialoge_open";
    static constexpr const char* kBubbleClose = "MainCity_Dialoge_close";
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kBubbleSeconds = 5.0f;
    static constexpr float kBubbleCloseSeconds = 0.5f;

    static void RegisterType();

    platform::assets::InstantiateHandle Handler;
    platform::ObjectRef<platform::GameObject> dialogPrefab;

    const std::vector<std::string>& Dialogues() const { return _dialogues; }
    void Dialogues(std::vector<std::string> lines);
    int Index() const { return _index; }
    platform::GameObject* ShownBubble() const { return _dialogText.Get(); }

    void Init();
    void Appear();
    void Disappear();
    virtual void Act();
    void OnPointerClick(platform::ui::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::ObjectRef<platform::GameObject> _dialogText;
    std::vector<std::string> _dialogues;
    int _index = 0;
    platform::ObjectRef<platform::GameObject> _canvasRoot;
    platform::ObjectRef<platform::ui::SpriteRenderer> _spriteRenderer;
    platform::ObjectRef<platform::ui::BoxCollider2D> _boxCollider;
};

} // namespace orvel::meta::rooms
