/*
 * Searches recursively and stops at the first match, so a parent wins over its descendants and an
 * earlier child's whole subtree over a later sibling.
 */
#include "ui/framework/FindDescendant.h"

#include "platform/core/GameObject.h"

namespace orvel::ui {

platform::GameObject* FindDescendant(platform::GameObject* root, std::string_view name) {
    if (root == nullptr) {
        return nullptr;
    }
    if (root->GetName() == name) {
        return root;
    }
    for (size_t i = 0; i < root->GetChildCount(); ++i) {
        if (platform::GameObject* found = FindDescendant(root->GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace orvel::ui
