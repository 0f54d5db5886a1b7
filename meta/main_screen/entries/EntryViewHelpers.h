#pragma once
// Showing and hiding the main screen's entries: a plain entry's object is shown or hidden; an expandable one
// (an object carrying an ExpandableUIWidget) only gets its control flag, and its button group lays it out.
// Null objects are skipped (the plain show and hide is ui::SetActive). Main thread only.

namespace orvel::platform {
class GameObject;
}

namespace orvel::meta::main_screen::entryview {

// The member's control flag when the object is an expandable member; else the object's active flag.
void SetControl(platform::GameObject* object, bool control);
// Whether the entry is in use: an expandable member's control flag (a folded member is hidden but in use);
// else the object's active flag. False for a null object.
bool IsInUse(const platform::GameObject* object);
// A folded member's wish for attention (its group's toggle shows a badge); nothing for a plain entry.
void SetBadge(platform::GameObject* object, bool show);

} // namespace orvel::meta::main_screen::entryview
