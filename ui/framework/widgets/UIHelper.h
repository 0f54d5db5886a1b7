#pragma once
// Sibling copies of a template, as lists built in place use them.
//
//   UIHelper::HideAllChild(*list);                       // every row hidden
//   for (...) GameObject* row = UIHelper::ElemGenerator(*rowTemplate);   // hidden rows reused first
//
// ElemGenerator reuses the last inactive sibling of the template (the template itself excluded), or copies
// the template under the same parent; the object is activated and, by default, moved to the end of the
// siblings. Main thread only.

namespace orvel::platform {
class GameObject;
}

namespace orvel::ui {

class UIHelper {
public:
    static platform::GameObject* ElemGenerator(platform::GameObject& proto, bool setAsLastSibling = true);
    static void HideAllChild(platform::GameObject& parent);
};

} // namespace orvel::ui
