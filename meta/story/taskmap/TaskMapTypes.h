#pragma once
// Registers the task map's component types, and the few view steps its widgets share: a label's key, a
// picture by sprite key, an object shown or hidden. Null arguments are skipped.
//
//   RegisterTaskMapTypes();                        // once, before the task map's assets load
//   view::SetKey(title, group.grouptitle());

#include <string_view>

namespace orvel::platform {
class Component;
class GameObject;
} // namespace orvel::platform
namespace orvel::platform::ui {
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui {
class UIWidget;
}

namespace orvel::meta::story::taskmap {

void RegisterTaskMapTypes();

namespace view {
// The object listed under `name`, whether the list names the object or one of its components; null when
// there is none.
platform::GameObject* RefObject(ui::UIWidget& widget, std::string_view name);
// The label shows the "Match3" entry `key`.
void SetKey(platform::ui::Text* label, std::string_view key);
// The image shows the sprite `key`; an empty key hides the image's object.
void SetPicture(platform::ui::Image* image, std::string_view key);
void SetActive(platform::GameObject* object, bool active);
void SetActive(platform::Component* component, bool active);
// Every child of the object goes at the frame's end.
void DestroyChildren(platform::GameObject* root);
} // namespace view

} // namespace orvel::meta::story::taskmap
