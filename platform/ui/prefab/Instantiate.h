#pragma once
// Copies an object tree, as templates and pooled list items need:
//
//   GameObject* cell = Instantiate(*cellTemplate, content);   // last child of `content`
//
// The copy gets the same names, layers, active flags and components with the same property values, for
// every component type the ComponentRegistry knows (others are left out, logged once per type).
// References inside the copied tree point to the copies; references to objects outside keep their target.
// The copy's components wake (Awake, OnEnable) once the whole tree is built, as if it had been loaded.

namespace orvel::platform {
class GameObject;
}

namespace orvel::platform::ui {

// Null when `parent` belongs to no scene of the running engine.
GameObject* Instantiate(const GameObject& original, GameObject* parent);

} // namespace orvel::platform::ui
